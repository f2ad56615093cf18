#include "pdf/models/canvas.h"

#include "commons/progress.h"
#include "commons/tags.h"
#include "pdf/production/docparser.h"
#include "pdf/production/layout.h"
#include "pdf/models/canvasobject.h"
#include "pdf/views/canvasview.h"
#include "pdf/views/objectview.h"

namespace {

TCanvasObject* asCanvasObject(TPDFObject* o) {
  return g_isCanvasObjectTag(o->tag()) ? dynamic_cast<TCanvasObject*>(o) : nullptr;
}

}  // namespace

TCanvasStyle* TCanvas::css(bool useCache) { return dynamic_cast<TCanvasStyle*>(TModel::css(useCache)); }

TCanvasView* TCanvas::canvasView() const {
  TView* v = view();
  return v && v->tag() == Tag::Canvas ? static_cast<TCanvasView*>(v) : nullptr;
}

bool TCanvas::prepareView(SDocParser& parser) {
  if (view_) return false;
  TView* parentView = _beginView(parser);
  TCanvasView* v = TView::create<TCanvasView>(parentView, tag(), serial(), css(true));
  view_ = v;
  g_layoutResolveViewPosition(v);
  v->initLayout();
  v->updateLinkInfo(extras().link, extras().linkref, extras().tagged);
  return true;
}

TView* TCanvas::doMeasure(SDocParser& parser) {
  ++cycles_;
  if (!progressCounted_) {
    g_progressBar.progress();
    progressCounted_ = true;
  }
  prepareView(parser);
  TCanvasView* v = canvasView();
  if (!v) return view();
  while (processing_) {
    TCanvasObject* shape = asCanvasObject(processing_);
    // Text or other elements straight in a canvas have no place on it.
    if (!shape) {
      processing_ = processing_->next();
      continue;
    }
    parser.currentView = v;
    TView* sv = shape->doMeasure(parser);
    if (sv) {
      const std::string id = shape->getIDValue();
      if (!id.empty()) static_cast<TObjectView*>(sv)->iD(id);
      v->directCommit(sv);
      sv->setDone();
    }
    if (!nextMeasuringObject()) processing_ = nullptr;
  }
  v->updateWidth();
  v->updateHeight();
  // Sized by its shapes only now: now it can keep clear of the floats.
  g_layoutKeepClearOfFloats(v);
  checkPageBreak(parser);
  g_layoutCheckViewDimensionsForSpace(v);
  // A canvas sized by its shapes is as fixed as one sized by its style: taller than the
  // page it is reported and placed whole on a page of its own, never split.
  TCanvasStyle* s = css(true);
  if (s && !s->isFixedHeight() && v->overSizedHeight() == 0.0f && v->ptrWorkingLayout(false)) {
    const float d = v->height() + v->top() - g_layoutGetFixedLayoutHeight(v);
    if (d > 0.0f) v->setOverSizedDimension(SOverSized{v->overSized().width, d});
  }
  _breakBeforeIfOverSized(v, parser);
  v->setDone();
  return v;
}

void TCanvas::reset(bool withNext, bool deep) {
  TModel::reset(withNext, deep);
  tryAgain();
  measured_ = false;
}

bool TCanvas::revert(std::vector<std::string>&) {
  reset(false, true);
  return true;
}
