// Pages of justified, kerned text drawn through the paper and written as one file: the
// cost per page must stay flat from 100 to 1,000 pages. The baseline writes the same
// content streams, already made, so that what drawing adds shows beside it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "commons/core/buffer.h"
#include "commons/indirectobj.h"
#include "commons/objects.h"
#include "fnt/fontcustom.h"
#include "pdf/docfonts/docfont.h"
#include "pdf/graphics/paper.h"
#include "pdf/production/page.h"
#include "pdf/words/wordspace.h"
#include "tests/support/drawdoc.h"

namespace {

// Draws pages of text into content streams and wraps them, with the fonts, in PDF objects held in
// memory. SBook supplies the face, drawPages registers it with the document and runs drawPage once
// per page, and writeFile turns the collected streams into the file's bytes. The key from
// toSubsets links these steps: the canvas font is created from it, and writeFile finds the fonts
// by counting keys. The drawing benchmark times all of this per iteration, the baseline only a
// small registration and writeFile.
const char* const kWords[] = {"Lorem", "ipsum", "dolor", "sit", "amet,", "AVATAR", "consectetur", "adipiscing",
                              "Wave", "elit,", "sed", "do", "eiusmod", "tempor", "To", "incididunt", "ut", "labore"};
constexpr float kLineWidth = 480;
constexpr int kLinesPerPage = 50;

std::string fontBytes() {
  std::unique_ptr<TBuffer> b = TBuffer::loadFromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  return b ? b->to_string() : std::string();
}

struct SBook {
  SBook() {
    auto font = std::make_unique<TFontCustom>();
    const std::string bytes = fontBytes();
    font->parse(TBuffer(bytes.data(), bytes.size()));
    font->initialize("dejavu sans-normal-normal");
    // The library takes over the font and face only borrows it, so face is valid no longer than
    // this SBook.
    face = fonts.proxy->add(std::move(font));
  }
  SFontsLibGuard fonts;
  TFont* face = nullptr;
};

// One justified page: lines of words whose spaces fill the line.
void drawPage(TPaper& paper, TPDFDocument& doc, std::int32_t key, std::size_t seed) {
  graphics::TCanvas* c = paper.beginPaint();
  c->font(SFont::create(key, 10));
  std::vector<std::unique_ptr<TWord>> owned;
  // Holds bare pointers into owned and spaces, which are renewed for each line, so it is cleared
  // before it is filled again.
  std::vector<TWord*> line;
  for (int l = 0; l < kLinesPerPage; ++l) {
    owned.clear();
    float used = 0;
    std::size_t w = seed + static_cast<std::size_t>(l) * 7;
    std::vector<TWordText*> texts;
    while (true) {
      auto word = std::make_unique<TWordText>(&doc, kWords[w++ % std::size(kWords)], c->structFont(), "", "");
      const float width = word->width();
      // texts.size() is the number of gaps the line would have with this word added, and each gap
      // is reserved 3 units. The word that does not fit is dropped.
      if (used + width + 3 * static_cast<float>(texts.size()) > kLineWidth) break;
      used += width;
      texts.push_back(word.get());
      owned.push_back(std::move(word));
    }
    // Shares the rest of the line among the gaps: 11 words using 420 of 480 leave 60 for 10 gaps,
    // so 6 each. The reserve above keeps this at 3 or more, and a single word has no gap to divide
    // by.
    const float space = texts.size() > 1 ? (kLineWidth - used) / static_cast<float>(texts.size() - 1) : 0;
    line.clear();
    std::vector<std::unique_ptr<TWord>> spaces;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      if (i > 0) {
        spaces.push_back(std::make_unique<TWordSpace>(&doc, c->structFont(), false));
        spaces.back()->width(space);
        line.push_back(spaces.back().get());
      }
      line.push_back(texts[i]);
    }
    *c += std::make_unique<TBeginTextOp>();
    *c += std::make_unique<TTransform2PosOps>(60, 60 + 14 * static_cast<float>(l), -1);
    // Text may be shown only inside a text object, so this call stays between the begin and end
    // operators, after the position is set.
    paper._printLine(line, TextAlign::Justify, FontSubset::Cid);
    *c += std::make_unique<TEndTextOp>();
  }
  paper.endPaint();
}

// Page tree, pages with their deflated streams and the fonts' objects.
std::string writeFile(TPDFDocument& doc, const std::vector<std::unique_ptr<TMemory>>& contents) {
  TObjects table;
  // The pages name their parent by the literal "1 0 R", so the tree must have number 1. The other
  // references are built from num().
  TIndirectObject* tree = table.add(1);
  std::string kids;
  for (const auto& content : contents) {
    TIndirectObject* page = table.add(0);
    page->args({"Type", "Page"});
    page->args("Parent").value = "1 0 R";
    page->args("MediaBox").value = "[0 0 595 842]";
    TIndirectObject* stream = table.add(0);
    page->args("Contents").value = std::to_string(stream->num()) + " 0 R";
    // The stream stays owned by contents, which both callers keep until the file is written.
    stream->setStream(content.get(), "");
    kids += std::to_string(page->num()) + " 0 R ";
  }
  // Keys are tried from 1 up until one has no font, so a gap in the numbering would end the loop
  // early.
  for (std::int32_t key = 1; TDocFont* f = doc.getFontByKey(key); ++key) f->objSpecs(table);
  tree->args({"Type", "Pages"});
  // The tree is completed last, once every page has its number.
  tree->args("Kids").value = "[" + kids + "]";
  tree->args("Count").value = std::to_string(contents.size());
  TMemory file(1024, 8192);
  file.addChars("%PDF-1.5\n");
  for (std::uint64_t num : table.order()) {
    TBaseObject* o = table.get(num);
    // A cross-reference entry holds the object's byte position from the start of the file, so it
    // is taken before the object is appended. The first object starts at 9, the length of the
    // header line.
    o->offset(file.size());
    file += *o->toPDF();
  }
  file.addChars(table.xref());
  return std::string(file.view());
}

std::vector<std::unique_ptr<TMemory>> drawPages(TDrawDocument& doc, TFont* face, int pages) {
  TPaper paper(&doc);
  SPage page;
  page.height = 842;
  const std::int32_t key = doc.toSubsets(face, FontSubset::Cid, "Lorem ipsum dolor sit amet, AVATAR consectetur "
                                                                  "adipiscing Wave elit, sed do eiusmod tempor To "
                                                                  "incididunt ut labore");
  std::vector<std::unique_ptr<TMemory>> contents;
  for (int p = 0; p < pages; ++p) {
    paper.setPage(&page);
    // This pair encloses the beginPaint and endPaint inside drawPage, and the stream is collected
    // only after both have ended.
    paper.beginPaintOrigon(nullptr);
    drawPage(paper, doc, key, static_cast<std::size_t>(p));
    paper.endPaint();
    contents.push_back(paper.data());
    // page is destroyed before paper, so the paper must not be left pointing at it.
    paper.setPage(nullptr);
  }
  return contents;
}

void BM_DrawAndWritePages(benchmark::State& state) {
  SBook book;
  const int pages = static_cast<int>(state.range(0));
  std::size_t size = 0;
  for (auto _ : state) {
    // Registering, drawing and writing all start from a new document, so no iteration gains from
    // the one before.
    TDrawDocument doc;
    const std::vector<std::unique_ptr<TMemory>> contents = drawPages(doc, book.face, pages);
    size = writeFile(doc, contents).size();
    benchmark::DoNotOptimize(size);
  }
  state.counters["file_bytes"] = static_cast<double>(size);
  state.counters["pages"] = pages;
  state.SetComplexityN(state.range(0));
  // Printed at each call, and the library may call the function several times while it settles the
  // iteration count.
  std::printf("%d pages: %zu bytes\n", pages, size);
}

void BM_WritePagesBaseline(benchmark::State& state) {
  SBook book;
  const int pages = static_cast<int>(state.range(0));
  TDrawDocument made;
  // Drawn once before the loop; every iteration writes these same streams.
  const std::vector<std::unique_ptr<TMemory>> contents = drawPages(made, book.face, pages);
  std::size_t size = 0;
  for (auto _ : state) {
    TDrawDocument doc;
    // Gives the new document a font for writeFile to find. Fewer letters are registered than when
    // drawing, so the two file sizes need not agree.
    doc.toSubsets(book.face, FontSubset::Cid, "Lorem");
    size = writeFile(doc, contents).size();
    benchmark::DoNotOptimize(size);
  }
  state.counters["file_bytes"] = static_cast<double>(size);
  state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_DrawAndWritePages)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_WritePagesBaseline)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
