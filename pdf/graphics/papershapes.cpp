// The canvas shapes of the paper: diamonds, document sheets with a folded corner,
// ellipses and circles, each as a fill of the background and a stroke of the outline.
#include <initializer_list>

#include "pdf/graphics/paper.h"

namespace {

// One side of an outline: the border key, where a new path starts and the points the
// side runs through.
struct SEdge {
  const char* key;
  SPoint start;
  std::initializer_list<SPoint> points;
};

// As the box's border: the first side sets the pen, a side in another line strokes what
// was drawn so far and starts a path of its own, as does a side after a missing one.
// Answers whether any side was drawn.
bool drawEdges(TPaper& paper, const SRectangle& box, std::initializer_list<SEdge> edges) {
  graphics::TCanvas& c = *paper.canvas();
  bool any = false;
  bool previous = false;
  for (const SEdge& e : edges) {
    auto it = box.sides().find(e.key);
    if (it == box.sides().end()) {
      previous = false;
      continue;
    }
    const SLine& line = it->second;
    if (!any || !c.pen().opEquals(line)) {
      c.pen(line);
      paper.moveTo(e.start);
    } else if (!previous) {
      paper.moveTo(e.start);
    }
    for (const SPoint& p : e.points) paper.lineTo(p);
    any = previous = true;
  }
  return any;
}

// The brush and the thin pen of a background fill in the colour.
void fillColours(graphics::TCanvas& c, const SColor& colour) {
  // The mode first: a brush that only strokes would not write its colour.
  c.brush().mode(BrushMode::FillStroke);
  c.brush().color(colour);
  c.pen().width(0.1f);
  c.pen().color(colour);
}

// The fold's legs: about a fifth of the width, from the width alone.
float foldOf(float w) { return 1.2f * w - w; }

}  // namespace

void TPaper::fillDiamond(const SRectangle& box) {
  if (!canvas_ || !box.background.enabled()) return;
  fillColours(*canvas_, box.background);
  const float x = box.rect.left, y = box.rect.top, s = box.rect.width, m = s * 0.5f;
  moveTo(x, y + m);
  lineTo(x + m, y);
  lineTo(x + s, y + m);
  lineTo(x + m, y + s);
  lineTo(x, y + m);
  fill();
}

void TPaper::drawDiamond(const SRectangle& box) {
  if (!canvas_ || box.borders() == 0) return;
  const float x = box.rect.left, y = box.rect.top, s = box.rect.width, m = s * 0.5f;
  const SPoint left(x, y + m), top(x + m, y), right(x + s, y + m), bottom(x + m, y + s);
  if (drawEdges(*this, box, {{"L", left, {top}}, {"T", top, {right}}, {"R", right, {bottom}}, {"B", bottom, {left}}}))
    stroke();
}

void TPaper::fillDocument(const SRectangle& box, PaperCorner corner) {
  if (!canvas_ || !box.background.enabled()) return;
  graphics::TCanvas& c = *canvas_;
  const float x = box.rect.left, y = box.rect.top, w = box.rect.width, h = box.rect.height;
  const float f = foldOf(w);
  fillColours(c, box.background);
  if (corner == PaperCorner::Right) {
    moveTo(x, y);
    lineTo(x + w - f, y);
    lineTo(x + w, y + f);
    lineTo(x + w, y + h);
    lineTo(x, y + h);
    lineTo(x, y);
    fill();
    fillColours(c, box.background.dimmer(0.9f));
    moveTo(x + w - f, y);
    lineTo(x + w, y + f);
    lineTo(x + w - f, y + f);
    fill();
    return;
  }
  moveTo(x + f, y);
  lineTo(x + w, y);
  lineTo(x + w, y + h);
  lineTo(x, y + h);
  lineTo(x, y + f);
  fill();
  fillColours(c, box.background.dimmer(0.9f));
  moveTo(x + f, y);
  lineTo(x + f, y + f);
  lineTo(x, y + f);
  fill();
}

void TPaper::drawDocument(const SRectangle& box, PaperCorner corner) {
  if (!canvas_ || box.borders() == 0) return;
  const float x = box.rect.left, y = box.rect.top, w = box.rect.width, h = box.rect.height;
  const float f = foldOf(w);
  const bool top = box.sides().count("T") != 0;
  bool any = false;
  if (corner == PaperCorner::Right) {
    any = drawEdges(*this, box,
                    {{"L", {x, y + h}, {{x, y}}},
                     {"T", {x, y}, {{x + w - f, y}, {x + w, y + f}}},
                     {"R", {x + w, y + f}, {{x + w, y + h}}},
                     {"B", {x + w, y + h}, {{x, y + h}}}});
    if (top) {
      moveTo(x + w - f, y);
      lineTo(x + w - f, y + f);
      lineTo(x + w, y + f);
    }
  } else {
    any = drawEdges(*this, box,
                    {{"L", {x, y + h}, {{x, y + f}}},
                     {"T", {x, y + f}, {{x + f, y}, {x + w, y}}},
                     {"R", {x + w, y}, {{x + w, y + h}}},
                     {"B", {x + w, y + h}, {{x, y + h}}}});
    if (top) {
      moveTo(x + f, y);
      lineTo(x + f, y + f);
      lineTo(x, y + f);
    }
  }
  if (any) stroke();
}

void TPaper::fillEllipse(float cx, float cy, float rx, float ry) {
  if (!canvas_) return;
  graphics::TCanvas& c = *canvas_;
  c.pen().width(0.1f);
  c.pen().color(c.brush().color());
  c += std::make_unique<TFilledEllipseOps>(cx, cy, rx, ry, c.brush().mode());
}

void TPaper::drawEllipse(float cx, float cy, float rx, float ry) {
  if (!canvas_) return;
  *canvas_ += std::make_unique<TEllipseOps>(cx, cy, rx, ry, _doubleLineThick());
}

void TPaper::fillCircle(float cx, float cy, float radius) {
  if (!canvas_) return;
  graphics::TCanvas& c = *canvas_;
  c.pen().width(0.1f);
  c.pen().color(c.brush().color());
  c += std::make_unique<TFilledCircleOps>(cx, cy, radius, c.brush().mode());
}

void TPaper::drawCircle(float cx, float cy, float radius) {
  if (!canvas_) return;
  *canvas_ += std::make_unique<TCircleOps>(cx, cy, radius, _doubleLineThick());
}
