#pragma once
// Paragraphs with inline objects measured into lines, as the views tests measure blocks:
// a root view standing in for the page region, the test fonts with the four Courier
// faces, and a document that records what is registered for the font subsets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fnt/fontcourierboldobliquestand.h"
#include "fnt/fontcourierboldstand.h"
#include "fnt/fontcourierobliquestand.h"
#include "pdf/models/measurechain.h"
#include "pdf/words/wordtext.h"
#include "tests/views/viewsfixture.h"

class TRecordingDocument : public TPDFDocument {
public:
  using TPDFDocument::TPDFDocument;
  void toSubsetsByFontKey(std::int32_t key, std::string_view text) override {
    subsetTexts.emplace_back(text);
    TPDFDocument::toSubsetsByFontKey(key, text);
  }
  std::vector<std::string> subsetTexts;
};

class LineTest : public ViewsTest {
protected:
  TRecordingDocument* recorded = nullptr;

  void SetUp() override {
    ViewsTest::SetUp();
    auto* fonts = static_cast<TTestFontsLib*>(g_fontsLib.get());
    fonts->add("courier", Weight::Bold, Style::Normal, std::make_unique<TFontCourierBoldStandard>());
    fonts->add("courier", Weight::Normal, Style::Italic, std::make_unique<TFontCourierObliqueStandard>());
    fonts->add("courier", Weight::Bold, Style::Italic, std::make_unique<TFontCourierBoldObliqueStandard>());
  }

  // As the views tests load, into a recording document; the root view is the width. head
  // stands before the frame (a variables element).
  void load(const std::string& content, const std::string& sheet = "", float width = 600.0f,
            const std::string& head = "") {
    const std::string css = "p, title, fig, collection { font-family: courier; font-size: 10pt; } " + sheet;
    const std::string xml =
        documentXml("<style>" + css + "</style>" + head + "<frame><region-body>" + content + "</region-body></frame>");
    auto d = std::make_unique<TRecordingDocument>("report.xml", false, "");
    recorded = d.get();
    parser.reset();
    store.reset();
    doc = std::move(d);
    ASSERT_TRUE(doc->load(reinterpret_cast<const std::uint8_t*>(xml.data()), static_cast<std::int32_t>(xml.size())))
        << log();
    store = TViewStore::create();
    root = store->make<TRootView>(doc.get(), width, kUnbounded);
    parser = std::make_unique<SDocParser>(doc.get());
  }
  // Passes of one block until it is measured (bounded).
  void measureBlock(TModel* m) {
    for (int n = 0; n < 100 && !m->isMeasured(); ++n) pass(m);
    EXPECT_TRUE(m->isMeasured()) << m->identity();
  }
  // The lines of block n as text (spaces "_").
  std::vector<std::string> linesOf(std::size_t n = 0) {
    TModel* m = blocks().at(n);
    return m->view() ? texts(m->view()) : std::vector<std::string>{};
  }
  // The words of block n that are no spaces, in order.
  TWordList wordsOf(std::size_t n = 0) {
    TWordList out;
    TModel* m = blocks().at(n);
    if (!m->view()) return out;
    for (TTypographyView* l : lines(m->view()))
      for (TBandView* b : l->bands())
        for (const TWordPtr& w : b->getWords())
          if (!w->isSpace()) out.push_back(w);
    return out;
  }
  // The words of block n as one text, spaces "_", lines apart by "|".
  std::string textOf(std::size_t n = 0) {
    std::string out;
    for (const std::string& l : linesOf(n)) out += (out.empty() ? "" : "|") + l;
    return out;
  }
  // The first object of the tag under root, in document order.
  static TPDFObject* find(TPDFObject* start, Tag tag) {
    for (const auto& c : start->children()) {
      if (c->tag() == tag) return c.get();
      if (TPDFObject* hit = find(c.get(), tag)) return hit;
    }
    return nullptr;
  }
  bool logged(const std::string& text) const { return log().find(text) != std::string::npos; }
};
