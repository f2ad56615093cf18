/*
 * Measures a break in one of two ways: doMeasure gives it a view of its own between blocks,
 * doMeasureContents puts a break word into the current band of a line. The way taken last sets
 * inline_, which decides how isMeasured answers.
 */
#include "pdf/models/br.h"

#include "commons/errors.h"
#include "commons/progress.h"
#include "pdf/production/docparser.h"
#include "pdf/views/bandview.h"
#include "pdf/views/brview.h"
#include "pdf/views/typographyview.h"
#include "pdf/words/word.h"

bool TBr::isMeasured() const { return inline_ ? measured_ : TModel::isMeasured(); }

bool TBr::prepareView(SDocParser& parser) {
  // An existing view is kept, so measuring again neither creates nor lays out a second one.
  if (view_) return false;
  TView* parentView = parser.currentView;
  if (!parentView) throw TException("There is no view to measure the block <" + tagName() + "> into");
  TView* v = TView::create<TBrView>(parentView, tag(), serial(), css(true));
  view_ = v;
  g_layoutResolveViewPosition(v);
  v->initLayout();
  v->updateWidth();
  v->updateHeight();
  return true;
}

TView* TBr::doMeasure(SDocParser& parser) {
  ++cycles_;
  if (!progressCounted_) {
    g_progressBar.progress();
    progressCounted_ = true;
  }
  inline_ = false;
  checkClearStatus(parser);
  prepareView(parser);
  checkPageBreak(parser);
  TView* v = view_.get();
  if (v) v->setDone();
  return v;
}

bool TBr::doMeasureContents(SDocParser&, TTypographyView* view, TTextStyle*) {
  ++cycles_;
  if (!progressCounted_) {
    g_progressBar.progress();
    progressCounted_ = true;
  }
  inline_ = true;
  // The flag keeps a repeated call from adding a second break word; reset clears it, so a line
  // measured again gets its break anew.
  if (!measured_) {
    // A line that a float covers from side to side has no band: the break waits for
    // the next line.
    TBandView* band = view ? view->bandView() : nullptr;
    if (!band) return false;
    band->tryAdd(std::make_shared<TWordBreak>());
    measured_ = true;
  }
  return false;
}

void TBr::reset(bool withNext, bool deep) {
  TModel::reset(withNext, deep);
  measured_ = false;
}
