/*
 * Builds the line's view in one pass: the points of the path children go in by document order, and
 * the view is finalized before it is returned.
 */
#include "pdf/models/pen.h"

#include "commons/errors.h"
#include "pdf/production/docparser.h"
#include "pdf/models/path.h"
#include "pdf/views/penview.h"

TPenStyle* TPen::css(bool useCache) { return dynamic_cast<TPenStyle*>(TPDFObject::css(useCache)); }

TView* TPen::doMeasure(SDocParser& parser) {
  _countCycle();
  TView* parentView = parser.currentView;
  if (!parentView) throw TException("There is no view to measure the shape <" + tagName() + "> into");
  TPenView* v = TView::create<TPenView>(parentView, tag(), serial(), css(true));
  for (TPDFObject* c = processing_; c; c = c->next())
    if (TPath* p = TPath::asPath(c)) v->addPathPoint(p->getPathPoint());
  // The loop has passed every remaining child, so none stays in progress.
  processing_ = nullptr;
  v->setDone();
  v->finalize(true);
  view_ = v;
  return v;
}
