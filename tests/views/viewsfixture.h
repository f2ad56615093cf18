#pragma once
// Documents measured into views: a library over a temporary package, the test fonts, a
// document read from text with an inline style sheet, and a root view with a column
// layout of its own standing in for the page region. The measuring loop places each
// block of the body into the root view as the region does, without pages: the column
// has no end unless a height is given.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/platform.h"
#include "pdf/production/docparser.h"
#include "pdf/document/document.h"
#include "pdf/production/frame.h"
#include "pdf/production/layout.h"
#include "pdf/library/libmain.h"
#include "pdf/models/model.h"
#include "pdf/views/bandview.h"
#include "pdf/views/typographyview.h"
#include "pdf/views/view.h"
#include "pdf/words/word.h"
#include "tests/pdf/package.h"
#include "tests/words/testfonts.h"

// The view of the page region: the main region of its views, with one layout of the
// given columns.
class TRootView : public TView {
public:
  TRootView(TPDFDocument* doc, float width, float height, std::int32_t columns = 1, float gap = 0.0f)
      : TView(nullptr, Tag::RegionBody, "root", nullptr, 0.0f, 0.0f), doc_(doc) {
    SLayout* l = newLayout();
    l->tag = Tag::RegionBody;
    l->width = width;
    l->height = height;
    l->columnGap = gap;
    const float w = (width - gap * static_cast<float>(columns - 1)) / static_cast<float>(columns);
    for (std::int32_t i = 0; i < columns; ++i) {
      SColumn c;
      c.width = w;
      c.left = static_cast<float>(i) * (w + gap);
      l->columns.push_back(c);
    }
    pushLayout(l);
    setDimensions(0.0f, 0.0f, width, height);
  }
  bool isRegionView() const override { return true; }
  bool isMainRegion() const override { return true; }
  TPDFDocument* doc() const override { return doc_; }

private:
  TPDFDocument* doc_;
};

class ViewsTest : public testing::Test {
protected:
  SPackage pkg;
  std::unique_ptr<TCurrentDirGuard> dir;
  std::unique_ptr<TPDFDocument> doc;
  std::shared_ptr<TViewStore> store;
  TRootView* root = nullptr;
  std::unique_ptr<SDocParser> parser;

  void SetUp() override {
    ASSERT_TRUE(initInstances(pkg.path(), LogOut::File, "", -1));
    dir = std::make_unique<TCurrentDirGuard>(pkg.path());
    g_fontsLib = std::make_unique<TTestFontsLib>();
  }
  void TearDown() override {
    parser.reset();
    store.reset();
    doc.reset();
    dir.reset();
    releaseInstances();
  }

  // Loads a document whose body holds the content, styled by the sheet (every block in
  // Courier 10pt unless the sheet says otherwise), and a root view of the width.
  void load(const std::string& content, const std::string& sheet = "", float width = 120.0f,
            float height = kUnbounded, std::int32_t columns = 1) {
    const std::string css = "p, title, fig, collection { font-family: courier; font-size: 10pt; } " + sheet;
    const std::string xml = documentXml("<style>" + css + "</style><frame><region-body>" + content +
                                        "</region-body></frame>");
    doc = std::make_unique<TPDFDocument>("views.xml", false, "");
    ASSERT_TRUE(doc->load(reinterpret_cast<const std::uint8_t*>(xml.data()), static_cast<std::int32_t>(xml.size())));
    store = TViewStore::create();
    root = store->make<TRootView>(doc.get(), width, height, columns);
    parser = std::make_unique<SDocParser>(doc.get());
  }

  TPDFObject* body() const { return doc->frames().at(0)->child(); }
  std::vector<TModel*> blocks() const {
    std::vector<TModel*> out;
    for (TPDFObject* c = body()->child(); c; c = c->next())
      if (TModel* m = c->asModel()) out.push_back(m);
    return out;
  }

  // One pass of the model into the root view, committed as the region commits it.
  TView* pass(TModel* m) {
    parser->currentView = root;
    TView* v = m->doMeasure(*parser);
    if (!v) return nullptr;
    root->commitingView(v);
    if (v->viewMode() == ViewMode::Floating && !g_layoutIsFloatingViewFitInColumnSpace(v)) {
      root->commitingView(nullptr);
      m->reset(false, true);
      root->popLayout();
      return v;
    }
    root->commit(m->commit());
    if (m->isMeasured()) v->finalize(true);
    return v;
  }
  // Measures every block of the body; a bounded number of passes, so a fault that
  // never finishes fails instead of hanging.
  void measureAll(std::size_t maxPasses = 10000) {
    for (TModel* m : blocks()) {
      std::size_t n = 0;
      while (!m->isMeasured() && n++ < maxPasses) pass(m);
      ASSERT_TRUE(m->isMeasured()) << m->identity() << " not measured after " << maxPasses << " passes";
    }
  }

  // The lines of a block view, in order.
  static std::vector<TTypographyView*> lines(TView* block) {
    std::vector<TTypographyView*> out;
    for (TView* c : block->childViews())
      if (TTypographyView* t = c->asTypography()) out.push_back(t);
    return out;
  }
  // The words of a line as text, spaces as "_", bands apart by "|".
  static std::string text(TTypographyView* line) {
    std::string out;
    for (TBandView* b : line->bands()) {
      if (!out.empty()) out += "|";
      for (const TWordPtr& w : b->getWords()) out += w->isSpace() ? "_" : w->text();
    }
    return out;
  }
  static std::vector<std::string> texts(TView* block) {
    std::vector<std::string> out;
    for (TTypographyView* l : lines(block)) out.push_back(text(l));
    return out;
  }
  std::string log() const { return pkg.log(); }
};
