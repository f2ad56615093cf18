/*
 * Measures an arrow into the view that is current in the parser. With children it follows the
 * points of its path children; without any it is bound to two shapes found on the canvas by id.
 * Both shapes must have views by then, so they have to be measured before the arrow. When one is
 * missing, the arrow's view is still finished, only without its ends.
 */
#include "pdf/models/arrow.h"

#include "commons/errors.h"
#include "commons/log.h"
#include "pdf/production/docparser.h"
#include "pdf/document/document.h"
#include "pdf/models/path.h"
#include "pdf/views/arrowview.h"
#include "pdf/views/canvasview.h"

namespace {

struct SEnd {
  // Empty when none of the four attributes is present; the side then means nothing.
  std::string id;
  Sides side = Sides::Top;
};

// The first attribute of prefix-top, -right, -bottom, -left that is present.
SEnd endOf(const TArrow& a, const std::string& prefix) {
  static const std::pair<const char*, Sides> kSides[] = {
      {"top", Sides::Top}, {"right", Sides::Right}, {"bottom", Sides::Bottom}, {"left", Sides::Left}};
  // The table's order decides when several are given: from-right="a" with from-bottom="b" yields
  // "a" at the right.
  for (const auto& [name, side] : kSides) {
    const std::string key = prefix + name;
    if (a.hasAttribute(key)) return SEnd{a.getAttribute(key), side};
  }
  return SEnd{};
}

}  // namespace

// Null when the style found is not an arrow style.
TArrowStyle* TArrow::css(bool useCache) { return dynamic_cast<TArrowStyle*>(TPDFObject::css(useCache)); }

void TArrow::parseXml(_xmlNode* node, std::uint64_t& count, bool withSiblings) {
  TPDFObject::parseXml(node, count, withSiblings);
  // The common value goes first so that the single ones can override it: detour="10" with
  // detour-y="4" gives x 10 and y 4.
  if (hasAttribute("detour")) detour_.x = detour_.y = _length("detour");
  if (hasAttribute("detour-x")) detour_.x = _length("detour-x");
  if (hasAttribute("detour-y")) detour_.y = _length("detour-y");
}

TView* TArrow::doMeasure(SDocParser& parser) {
  _countCycle();
  TView* parentView = parser.currentView;
  if (!parentView) throw TException("There is no view to measure the shape <" + tagName() + "> into");
  TArrowView* v = TView::create<TArrowView>(parentView, tag(), serial(), css(true), detour_);
  // Any child switches the automatic path off, even one that is no path and adds no point.
  if (!child()) {
    resolveMountingPoints(v);
  } else {
    v->autoPath(false);
    for (TPDFObject* c = child(); c; c = c->next())
      if (TPath* p = TPath::asPath(c)) v->addPathPoint(p->getPathPoint());
  }
  processing_ = nullptr;
  v->setDone();
  v->finalize(true);
  view_ = v;
  return v;
}

void TArrow::resolveMountingPoints(TArrowView* view) {
  if (!view) return;
  const SEnd from = endOf(*this, "from-");
  const SEnd to = endOf(*this, "to-");
  // The arrow view is not committed yet: the canvas is the view it is measured into.
  TCanvasView* canvas = view->canvasView();
  TObjectView* fromShape = canvas ? canvas->getViewById(from.id) : nullptr;
  TObjectView* toShape = canvas ? canvas->getViewById(to.id) : nullptr;
  // Both ends are needed: if one is missing, neither shape gets a mounting point. Each missing end
  // has its own log line.
  if (!fromShape || !toShape) {
    TPDFDocument* d = doc();
    std::shared_ptr<TLog> log = d ? d->log() : std::shared_ptr<TLog>(g_log);
    if (!fromShape) g_logInfo(log, "'From' object not found with ID value '%s' when drawing arrow", from.id);
    if (!toShape) g_logInfo(log, "'To' object not found with ID value '%s' when drawing arrow", to.id);
    return;
  }
  // Each shape is given the id of the other: from-right="a" and to-left="b" mount "a" at its right
  // for "b", and "b" at its left for "a".
  fromShape->setMountingPoint(from.side, to.id);
  toShape->setMountingPoint(to.side, from.id);
  view->setFromPointView(fromShape, from.side, from.id);
  view->setToPointView(toShape, to.side, to.id);
}
