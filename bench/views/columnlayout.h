#pragma once
// What the layout benchmarks share: the library over a temporary package with the test
// fonts, one unbounded column standing in for the page region, and the loop that
// measures every block of a document's first body into it, as the region does.
#include <cstdint>
#include <memory>
#include <string>

#include "commons/platform.h"
#include "pdf/production/docparser.h"
#include "pdf/document/document.h"
#include "pdf/production/frame.h"
#include "pdf/graphics/paper.h"
#include "pdf/library/libmain.h"
#include "pdf/production/page.h"
#include "pdf/models/model.h"
#include "pdf/views/view.h"
#include "tests/pdf/package.h"
#include "tests/words/testfonts.h"

class TColumnView : public TView {
public:
  TColumnView(TPDFDocument* doc, float width) : TView(nullptr, Tag::RegionBody, "root", nullptr, 0.0f, 0.0f), doc_(doc) {
    SLayout* l = newLayout();
    l->tag = Tag::RegionBody;
    l->width = width;
    SColumn c;
    c.width = width;
    l->columns.push_back(c);
    pushLayout(l);
  }
  bool isRegionView() const override { return true; }
  bool isMainRegion() const override { return true; }
  TPDFDocument* doc() const override { return doc_; }

private:
  TPDFDocument* doc_;
};

struct SSetup {
  SPackage pkg;
  std::unique_ptr<TCurrentDirGuard> dir;
  SSetup() {
    initInstances(pkg.path(), LogOut::File, "", -1);
    dir = std::make_unique<TCurrentDirGuard>(pkg.path());
    g_fontsLib = std::make_unique<TTestFontsLib>();
  }
  ~SSetup() {
    dir.reset();
    releaseInstances();
  }
};

// The document of the XML text, loaded without validation.
inline std::unique_ptr<TPDFDocument> loadDocument(const std::string& xml) {
  auto d = std::make_unique<TPDFDocument>("bench.xml", false, "");
  d->load(reinterpret_cast<const std::uint8_t*>(xml.data()), static_cast<std::int32_t>(xml.size()));
  return d;
}

// Measures every block of the first body, pass by pass, committed; each(model) once a
// block is done. Answers the blocks measured.
template <class Each>
std::int64_t layOutBody(TPDFDocument* d, TColumnView* root, Each each) {
  SDocParser parser(d);
  std::int64_t blocks = 0;
  for (TPDFObject* c = d->frames().at(0)->child()->child(); c; c = c->next()) {
    TModel* m = c->asModel();
    if (!m) continue;
    while (!m->isMeasured()) {
      parser.currentView = root;
      TView* v = m->doMeasure(parser);
      root->commitingView(v);
      root->commit(m->commit());
      if (m->isMeasured()) v->finalize(true);
    }
    each(m);
    ++blocks;
  }
  return blocks;
}

// Draws the measured column on one page tall enough for all of it; answers the paper's
// content, so the drawing cannot be optimised away.
inline std::unique_ptr<TMemory> drawColumn(TPDFDocument* d, TColumnView* root, float pageHeight) {
  SPage page;
  page.height = pageHeight;
  TPaper paper(d);
  paper.setPage(&page);
  root->setPaper(&paper);
  paper.beginPaintOrigon(nullptr);
  root->_drawContents(1);
  paper.endPaint();
  root->setPaper(nullptr);
  return paper.data();
}
