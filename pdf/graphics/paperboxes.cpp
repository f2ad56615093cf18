// Boxes of the paper: the rectangle, colour, sides and corners a box is painted with, its
// background fill and its border lines and corners.
#include "css/blockstyle.h"
#include "css/viewstyle.h"
#include "pdf/graphics/paper.h"
#include "pdf/views/view.h"

namespace {

// An entry that exists already is replaced whole (map assignment would keep its image).
template <class M, class V>
void put(M& map, const char* key, const V& value) {
  auto [it, fresh] = map.try_emplace(key, value);
  if (!fresh) {
    map.erase(it);
    map.emplace(key, value);
  }
}

void putLine(SRectangle& box, const char* key, const SLine& line) {
  if (line.enabled()) put(box.sides(), key, line);
}

void putCorner(SRectangle& box, const char* key, const SCorner& corner) {
  if (corner.enabled()) put(box.corners(), key, corner);
}

constexpr const char* kSideKeys[4] = {"T", "R", "B", "L"};

// The same line to the letter: width text, kinds, image and the very colour object (a
// kept map holds its colour, so the object cannot be another one at the same place).
bool sameLine(const SLine& a, const SLine& b) {
  return a.width.text == b.width.text && a.style == b.style && a.color.space == b.color.space && a.cap == b.cap &&
         a.join == b.join && a.image == b.image;
}

// A side map of exactly these lines (by key order T, R, B, L; null: no side there),
// shared with the boxes drawn lately with the same: the cells of a table have one style.
std::shared_ptr<const TSideMap> sidesOf(const SLine* const (&lines)[4]) {
  constexpr std::size_t kKept = 4;
  thread_local std::shared_ptr<const TSideMap> kept[kKept];
  thread_local std::size_t next = 0;
  std::size_t count = 0;
  for (const SLine* l : lines) count += l != nullptr;
  for (const std::shared_ptr<const TSideMap>& map : kept) {
    if (!map || map->size() != count) continue;
    bool same = true;
    for (std::size_t i = 0; i < 4 && same; ++i) {
      if (!lines[i]) continue;
      const auto it = map->find(kSideKeys[i]);
      same = it != map->end() && sameLine(it->second, *lines[i]);
    }
    if (same) return map;
  }
  auto map = std::make_shared<TSideMap>();
  for (std::size_t i = 0; i < 4; ++i)
    if (lines[i]) map->emplace(kSideKeys[i], *lines[i]);
  kept[next] = map;
  next = (next + 1) % kKept;
  return map;
}

// The edges a piece of the box has: top ones on a first piece, bottom ones on a last
// piece, the sides always. Lines only with borders. What the style gives is kept with it:
// the cells of a table, box after box, show the same.
void addEdges(SRectangle& box, TBlockStyle& css, Placement place, bool borders) {
  const bool first = isFirstPlace(place), last = isLastPlace(place);
  SBoxEdges& kept = css.boxEdges((first ? 1u : 0u) | (last ? 2u : 0u) | (borders ? 4u : 0u));
  if (!kept.known) {
    const SLine* lines[4] = {};
    auto line = [&](int index) {
      const SLine& l = css.borderSide(index);
      if (l.enabled()) lines[index] = &l;
    };
    bool corners = false;
    if (first) {
      corners = css.cornerAt(0).enabled();
      if (borders) line(0);
      corners = css.cornerAt(1).enabled() || corners;
    }
    if (borders) {
      line(1);
      line(3);
    }
    if (last) {
      corners = css.cornerAt(2).enabled() || corners;
      if (borders) line(2);
      corners = css.cornerAt(3).enabled() || corners;
    }
    kept.sides = lines[0] || lines[1] || lines[2] || lines[3] ? sidesOf(lines) : nullptr;
    kept.corners = corners;
    kept.known = true;
  }
  if (kept.corners) {
    if (first) {
      putCorner(box, "LT", css.cornerAt(0));
      putCorner(box, "RT", css.cornerAt(1));
    }
    if (last) {
      putCorner(box, "RB", css.cornerAt(2));
      putCorner(box, "LB", css.cornerAt(3));
    }
  }
  if (kept.sides) box.shareSides(kept.sides);
}

const SLine* sideOf(const SRectangle& box, const char* key) {
  auto it = box.sides().find(key);
  return it == box.sides().end() ? nullptr : &it->second;
}

// The corner when it is in the box and its radius is above 0.
const SCorner* enabledCorner(const SRectangle& box, const char* key) {
  auto it = box.corners().find(key);
  return it == box.corners().end() || !it->second.enabled() ? nullptr : &it->second;
}

float radiusOf(const SCorner* c) { return c ? c->radius.pt() : 0.0f; }

// Whether a pen fresh from a new paint state, once given the first line, equals each of
// the others: it keeps its width as "%.2fpt" text, so a width of more digits reads back
// different and the sides are then laid one by one.
bool freshPenEqualsAll(const SLine& first, const SLine* const (&others)[3]) {
  static const SLine fresh;
  static const float freshWidth = fresh.width.pt();
  thread_local float lastWidth = kNoNumber, lastHeld = kNoNumber;
  const float w = first.width.pt();
  if (!(w == lastWidth)) {
    lastHeld = freshWidth == w ? freshWidth : SUnit(w).pt();
    lastWidth = w;
  }
  const SColor& colour = fresh.color == first.color ? fresh.color : first.color;
  for (const SLine* side : others)
    if (!(lastHeld == side->width.pt() && colour == side->color && first.style == side->style &&
          first.cap == side->cap && first.join == side->join))
      return false;
  return true;
}

}  // namespace

SRectangle TPaper::displayRect(const SRect& rect, Placement place, TBlockStyle* style, bool withBorders) {
  SRectangle box;
  box.rect = rect;
  if (!style) return box;
  if (!withBorders) box.background = style->backgroundColor();
  addEdges(box, *style, place, withBorders);
  return box;
}

SRectangle TPaper::paintRect(const SRect& rect, Placement place, TBlockStyle* style) {
  SRectangle box;
  box.rect = rect;
  if (!style) return box;
  box.clipping = style->clipping() == Clipping::Yes;
  box.background = style->backgroundColor();
  addEdges(box, *style, place, true);
  return box;
}

SRectangle TPaper::getDisplayRectForView(TView* view, bool withBorders) {
  if (!view) return SRectangle();
  return displayRect(SRect{view->dispLeft(), view->dispTop(), view->width(), view->height()}, view->placement(),
                     view->css(), withBorders);
}

SRectangle TPaper::getPaintRectForView(TView* view) {
  if (!view) return SRectangle();
  return paintRect(SRect{view->left(), view->top(), view->width(), view->height()}, view->placement(), view->css());
}

SRectangle TPaper::getPaintRectByCSS(TBlockStyle* style) {
  SRectangle box;
  if (!style) return box;
  box.clipping = style->clipping() != Clipping::No;
  box.background = style->backgroundColor();
  putCorner(box, "LT", style->cornerAt(0));
  putCorner(box, "RT", style->cornerAt(1));
  putCorner(box, "RB", style->cornerAt(2));
  putCorner(box, "LB", style->cornerAt(3));
  putLine(box, "T", style->borderSide(0));
  putLine(box, "R", style->borderSide(1));
  putLine(box, "B", style->borderSide(2));
  putLine(box, "L", style->borderSide(3));
  return box;
}

void TPaper::fillRect(const SRectangle& box) {
  if (!canvas_ || !box.background.enabled()) return;
  graphics::TCanvas& c = *canvas_;
  // The mode first: a brush that only strokes would not write its colour.
  c.brush().mode(BrushMode::FillStroke);
  c.brush().color(box.background);
  // A thin outline in the same colour closes hairline gaps between neighbouring fills.
  c.pen().width(0.1f);
  c.pen().color(box.background);
  if (box.arcs() > 0) {
    _drawArcRect(kArcFactor, box);
    fill();
    return;
  }
  c += std::make_unique<TFillRectOps>(box.rect.left, box.rect.top, box.rect.width, box.rect.height,
                                      BrushMode::FillStroke);
}

void TPaper::drawRect(const SRectangle& box) {
  if (!canvas_) return;
  // Comparing the sides costs more than all else here: done once.
  const int equalSides = box.borders();
  if (equalSides == 0 && !box.hasCorners()) return;
  graphics::TCanvas& c = *canvas_;
  if (box.hasCorners()) {
    _drawRoundedRect(box);
    // Corners without lines of a box without sides lay no path: no stray stroke.
    if (!c.getLineDrawingOps().empty()) stroke();
    return;
  }
  const float x = box.rect.left, y = box.rect.top, w = box.rect.width, h = box.rect.height;
  // A shared side map never changes: what is read from it is kept with it (held, so that
  // no other map takes its address) for the boxes that show it next.
  struct SSidesRead {
    std::shared_ptr<const TSideMap> map;
    const SLine* left = nullptr;
    const SLine* top = nullptr;
    const SLine* right = nullptr;
    const SLine* bottom = nullptr;
    bool oneRectangle = false;
  };
  thread_local SSidesRead lastRead;
  SSidesRead fresh;
  const TSideMap* shared = box.sharedSides();
  SSidesRead& read = shared && lastRead.map.get() == shared ? lastRead : fresh;
  if (&read == &fresh) {
    fresh.left = sideOf(box, "L");
    fresh.top = sideOf(box, "T");
    fresh.right = sideOf(box, "R");
    fresh.bottom = sideOf(box, "B");
    fresh.oneRectangle = equalSides == 4 && fresh.left && fresh.top && fresh.right && fresh.bottom &&
                         freshPenEqualsAll(*fresh.left, {fresh.top, fresh.right, fresh.bottom});
    if (shared) {
      fresh.map = box.holdSharedSides();
      lastRead = fresh;
    }
  }
  const SLine* left = read.left;
  const SLine* top = read.top;
  const SLine* right = read.right;
  const SLine* bottom = read.bottom;
  bool all = equalSides == 4;
  if (read.oneRectangle) {
    // What laying the four sides in a transaction would find: one rectangle, written
    // straight away.
    c.pen(*left);
    c += std::make_unique<TRectangleOps>(x, y, w, h, _doubleLineThick());
    stroke();
    return;
  }
  c.begin();
  if (left) {
    c.pen(*left);
    moveTo(x, y + h);
    lineTo(x, y);
  }
  // Consecutive sides in one line form one path; a new line starts a path of its own.
  auto side = [&](const SLine* line, const SLine* before, float mx, float my, float lx, float ly) {
    if (!line) return;
    if (!c.pen().opEquals(*line)) {
      c.pen(*line);
      all = false;
      moveTo(mx, my);
    } else if (!before) {
      moveTo(mx, my);
    }
    lineTo(lx, ly);
  };
  side(top, left, x, y, x + w, y);
  side(right, top, x + w, y, x + w, y + h);
  side(bottom, right, x + w, y + h, x, y + h);
  if (!all) {
    c.commit();
    stroke();
    return;
  }
  // Four sides in one line: a single rectangle, with its inner twin for a double line.
  c.rollback();
  c.pen(*left);
  c += std::make_unique<TRectangleOps>(x, y, w, h, _doubleLineThick());
  stroke();
}

void TPaper::_drawRoundedRect(const SRectangle& box) {
  if (!canvas_) return;
  graphics::TCanvas& c = *canvas_;
  const float x = box.rect.left, y = box.rect.top, w = box.rect.width, h = box.rect.height;
  const SCorner* lt = enabledCorner(box, "LT");
  const SCorner* rt = enabledCorner(box, "RT");
  const SCorner* rb = enabledCorner(box, "RB");
  const SCorner* lb = enabledCorner(box, "LB");
  const float rLT = radiusOf(lt), rRT = radiusOf(rt), rRB = radiusOf(rb), rLB = radiusOf(lb);

  // Each side is cut back at both ends by the radius of the corner there.
  if (const SLine* top = sideOf(box, "T")) {
    c.pen(*top);
    moveTo(x + rLT, y);
    lineTo(x + w - rRT, y);
  }
  auto side = [&](const char* key, float mx, float my, float lx, float ly) {
    const SLine* line = sideOf(box, key);
    if (!line) return;
    if (!c.pen().opEquals(*line)) c.pen(*line);
    moveTo(mx, my);
    lineTo(lx, ly);
  };
  side("R", x + w, y + rRT, x + w, y + h - rRB);
  side("B", x + w - rRB, y + h, x + rLB, y + h);
  side("L", x, y + h - rLB, x, y + rLT);

  const float k = kArcFactor;
  // Each corner fills the gap its cut-back sides leave, in its own line: a quarter curve
  // for an arc, a right angle of two legs of the radius for a sharp corner.
  auto corner = [&](const SCorner* cn, SPoint from, SPoint c1, SPoint c2, SPoint to, SPoint apex) {
    if (!cn || !cn->hasLine()) return;
    // Setting a different pen strokes the path pending with the old one first.
    if (!c.pen().opEquals(cn->line)) c.pen(cn->line);
    moveTo(from);
    if (cn->type == CornerType::Arc) {
      arc(c1.x, c1.y, c2.x, c2.y, to.x, to.y);
    } else {
      lineTo(apex);
      lineTo(to);
    }
  };
  float r = rRT;
  corner(rt, {x + w - r, y}, {x + w - r + k * r, y}, {x + w, y + r - k * r}, {x + w, y + r}, {x + w, y});
  r = rRB;
  corner(rb, {x + w, y + h - r}, {x + w, y + h - r + k * r}, {x + w - r + k * r, y + h}, {x + w - r, y + h},
         {x + w, y + h});
  r = rLB;
  corner(lb, {x + r, y + h}, {x + r - k * r, y + h}, {x, y + h - r + k * r}, {x, y + h - r}, {x, y + h});
  r = rLT;
  corner(lt, {x, y + r}, {x, y + r - k * r}, {x + r - k * r, y}, {x + r, y}, {x, y});
}
