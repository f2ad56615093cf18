#pragma once
// Whole PDF files written from an object table the way the file writer writes them, and
// the real tools (qpdf, mutool, pdftoppm) that check them, run through argument vectors.
#include <cstdint>
#include <string>
#include <vector>

class TObjects;

// What a program printed and how it ended; code -1 when it could not start or was killed.
struct SToolRun {
  int code = -1;
  std::string out;
  std::string err;
};
// Runs the program (searched on PATH) with the argument vector, never through a shell.
SToolRun runTool(const std::vector<std::string>& argv);

// The file of a filled table: "%PDF-" header, every object of `order` at the offset
// recorded in it just before it is written, the cross-reference section and the trailer
// (/Size from the table, /Root, /Info when info is not 0).
std::string assemblePdf(TObjects& table, std::uint64_t root, std::uint64_t info = 0,
                        const std::string& version = "1.5");

// One page of w x h points whose content fills the rectangle (x, y, rw, rh) in black,
// measured from the page's top-left corner as the page drawing does: the page (the first
// automatic object), its content stream, the page tree (1), the resource dictionary (2)
// and the catalog, added last. Returns the catalog's number.
std::uint64_t addRectanglePage(TObjects& table, float w, float h, float x, float y, float rw, float rh);

// A grey-scale picture of one page, one byte per pixel, rows from the top.
struct SGrayImage {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> pixels;
  unsigned char at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};
// pdftoppm's rendering of the page at the resolution; an empty picture on failure
// (err tells why).
SGrayImage renderPage(const std::string& pdf, int page, int dpi, std::string* err = nullptr);

// qpdf --check: true when it exits 0 and reports neither warnings nor errors; the
// report holds everything it printed.
bool qpdfCheckClean(const std::string& pdf, std::string* report = nullptr);

// A word of a page as pdftotext -bbox gives it: its text (entities left as written) and its
// box in points from the page's top left.
struct SPdfWord {
  std::string text;
  float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};
// The words of a page (from 1) in drawing order.
std::vector<SPdfWord> pdfWords(const std::string& pdf, int page);
