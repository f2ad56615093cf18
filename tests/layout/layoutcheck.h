#pragma once
// A check that holds for every document: the words of a formatted PDF, read back with
// poppler, are all there once, in the order written, inside their page and body, and
// drawn over no other word; and the file passes qpdf and renders with MuPDF unwarned.
#include <string>
#include <vector>

// One word as pdftotext -bbox reads it, in points from the page's top-left corner.
struct SWordBox {
  std::string text;
  int page = 0;  // from 1
  float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

struct SPageSize {
  float width = 0, height = 0;
};

// What the PDF must show.
struct SLayoutExpect {
  // A stretch of body words that reads in order: a paragraph, a list item, a table cell.
  struct SRun {
    std::vector<std::string> words;
    bool follows = true;  // its first word comes after the last word of the last anchor run
    bool anchor = true;   // the runs after it are read after its last word
    bool repeats = false; // a table header or footer, drawn again on every page it spans
  };
  std::vector<SRun> body;
  // Words of the side regions: on some page, any number of times, drawn over no word.
  std::vector<std::string> sides;
  // The body region of every page, in points from the top-left corner, and its columns.
  bool hasBody = false;
  float bodyLeft = 0, bodyTop = 0, bodyRight = 0, bodyBottom = 0;
  int columns = 1;
  float columnGap = 0;
  bool overlapsAllowed = false;  // the document draws words over words on purpose
};

// Every word of every page, and the pages' sizes. False (with err) when pdftotext failed.
bool g_readWordBoxes(const std::string& pdf, std::vector<SWordBox>& words, std::vector<SPageSize>& pages,
                     std::string* err = nullptr);

// The faults of the file, one line each; none for a right layout.
std::vector<std::string> g_checkLayout(const std::string& pdf, const SLayoutExpect& expect);

// The same checks on words already read (no tools run): for tests of the checker itself.
std::vector<std::string> g_checkWords(const std::vector<SWordBox>& words, const std::vector<SPageSize>& pages,
                                      const SLayoutExpect& expect);
