/*
 * Draws the images and guide lines around a view's box and registers its link areas, working from
 * plain structs so that no view is needed. For border images, drawBorderDecorations picks a start
 * point for each side, borderTilePositions turns it into a list of tile positions, and
 * drawBorderImage paints these inside a clip. Corner images follow on the layer their style asks
 * for, turned about their centre if they have an angle. Link targets are first collected by page
 * with findLinkRefs; setLinks enters the source and the targets in TLinks and logs what fails.
 */
#include "pdf/views/decorations.h"

#include <algorithm>
#include <cmath>

#include "commons/errors.h"
#include "commons/log.h"
#include "commons/numtext.h"
#include "commons/propertytext.h"
#include "commons/unit.h"
#include "css/mixins.h"
#include "css/viewstyle.h"
#include "pdf/graphics/canvas/operands.h"
#include "pdf/graphics/paper.h"
#include "pdf/document/links.h"

namespace {

// More tiles (or tab-stop guides) than this on one edge are each narrower than anything a
// reader shows; the bound keeps a hostile size from filling memory.
constexpr std::size_t kMaxTiles = 10000;

// The tiles stop when less than this is left of the edge.
constexpr float kTileRest = 0.002f;

float degreesToRadians(float degrees) {
  // Read back from its text like every angle of the style sheets.
  try {
    // The angle is rounded to two decimals on its way through the text. A text that SUnit refuses
    // counts as no turn, so the image is still drawn upright.
    return SUnit(fixedText(degrees, 2) + "deg").rad();
  } catch (const TException&) {
    return 0.0f;
  }
}

}  // namespace

// With a count the run has a fixed length and is aligned on the edge: two tiles of 30 on an edge
// of 100 starting at 0 stand at 0 and 30, centred at 20 and 50, at the end at 40 and 70. Reversed
// and centred, the same places come as 50, then 20. The max and min keep a run longer than the
// edge from starting outside it.
std::vector<float> borderTilePositions(float o, float length, float tile, std::int32_t count,
                                       BackgroundPosition align, bool reversed) {
  std::vector<float> at;
  // A tile of no length would tile for ever without covering anything.
  if (!(tile > 0.0f) || !std::isfinite(tile) || !std::isfinite(o) || !std::isfinite(length)) return at;
  // A count below 0 means nothing else than filling the edge.
  const std::int32_t n = std::max<std::int32_t>(count, 0);
  const float L = length, t = tile;
  const float run = static_cast<float>(n) * t;
  float p = reversed ? o + L - t : o;
  if (align == BackgroundPosition::Center) {
    p = reversed ? std::min(o + L - t, o + L - (L * 0.5f - run * 0.5f) - t) : std::max(o, o + (L * 0.5f - run * 0.5f));
  } else if (align == BackgroundPosition::End) {
    // Backwards the run ends at the start of the edge, its far end.
    p = reversed ? std::min(o + L - t, o + run - t) : std::max(o, o + L - run);
  }
  const float step = reversed ? -t : t;
  if (n > 0) {
    // The count is kept even if the tiles run past the edge; drawBorderImage clips the surplus.
    const std::size_t tiles = std::min<std::size_t>(static_cast<std::size_t>(n), kMaxTiles);
    at.reserve(tiles);
    for (std::size_t i = 0; i < tiles; ++i, p += step) at.push_back(p);
    return at;
  }
  float rest = L;
  // At least one tile is placed, even on an edge shorter than the tile. An edge of 100 with tiles
  // of 30 leaves 70, 40, 10 and -20, so four tiles are placed and the last overhangs. The small
  // rest allowed keeps rounding residue from adding a tile when the tiles fit exactly.
  do {
    at.push_back(p);
    p += step;
    rest -= t;
  } while (rest >= kTileRest && at.size() < kMaxTiles);
  return at;
}

void drawBorderImage(TPaper& paper, const SDecoratedBox& box, bool horizontal, float x, float y,
                     const SDecorationImage& image, const SPositionableImage& tiling, bool reversed) {
  const std::vector<float> at =
      horizontal ? borderTilePositions(x, box.width, image.width, tiling.repeat, tiling.position, reversed)
                 : borderTilePositions(y, box.height, image.height, tiling.repeat, tiling.position, reversed);
  if (at.empty()) return;
  SRectangle strip;
  // The strip is exactly as thick as the image, so the clip cuts tiles only along the edge, where
  // the last one may overhang.
  strip.rect = horizontal ? SRect{box.left, y, box.width, image.height} : SRect{x, box.top, image.width, box.height};
  strip.clipping = true;
  paper.beginIfClip(strip);
  for (float p : at) {
    paper.beginPaint();
    if (horizontal)
      paper.drawImage(p, y, image.width, image.height, image.number, image.form);
    else
      paper.drawImage(x, p, image.width, image.height, image.number, image.form);
    paper.endPaint();
  }
  paper.endIfClip(strip);
}

void drawCornerImage(TPaper& paper, float x, float y, float angle, const SDecorationImage& image) {
  const float w = image.width, h = image.height;
  const float a = aN(angle);
  // An upright image needs no matrix and is painted directly.
  if (a == 0.0f) {
    paper.beginPaint();
    paper.drawImage(x, y, w, h, image.number, image.form);
    paper.endPaint();
    return;
  }
  graphics::TCanvas* c = paper.beginPaint();
  if (!c) return;
  const float r = degreesToRadians(a);
  const float cx = x + w * 0.5f, cy = y + h * 0.5f;
  std::string turn;
  // The first matrix turns and moves to the centre, the second moves the centre to the origin. PDF
  // applies the later matrix to the coordinates first, so the image is brought to the origin,
  // turned there and moved back.
  for (float v : {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), cx, cy}) {
    addFixed(turn, v, 3);
    turn += ' ';
  }
  turn += "cm 1 0 0 1 ";
  addFixed(turn, -cx, 3);
  turn += ' ';
  addFixed(turn, -cy, 3);
  turn += " cm";
  *c += turn;
  // The image gets its own paint state inside the turned one, so two endPaint calls must follow,
  // inner before outer.
  paper.beginPaint();
  paper.drawImage(x, y, w, h, image.number, image.form);
  paper.endPaint();
  paper.endPaint();
}

void drawBorderDecorations(TPaper& paper, const SDecoratedBox& box, std::int32_t layer, IDecorationImages& images) {
  IBorders* css = box.style;
  if (!css || css->borderDecorations() == -1) return;
  const float X = aN(box.left) + aN(box.margins.left);
  const float Y = aN(box.top) + aN(box.margins.top);
  const float W = box.width, H = box.height;

  // Border images are drawn over the content only.
  if (layer == 1) {
    struct SSide {
      SLine line;
      bool horizontal;
      bool reversed;
    };
    // The order runs clockwise and the index i below depends on it. The bottom is tiled from right
    // to left and the left side from bottom to top, hence reversed.
    const SSide sides[] = {{css->borderTop(), true, false},
                           {css->borderRight(), false, false},
                           {css->borderBottom(), true, true},
                           {css->borderLeft(), false, true}};
    for (int i = 0; i < 4; ++i) {
      const SPositionableImage& tiling = sides[i].line.image;
      SDecorationImage image;
      // A side without an image, or with one the document lacks, is skipped alone; the other sides
      // are still drawn.
      if (tiling.id.empty() || !images.find(tiling.id, tiling.width, tiling.height, image)) continue;
      const float ox = aN(tiling.alignX), oy = aN(tiling.alignY);
      float x = X + ox, y = Y + oy;
      // On the right and bottom the offset counts inwards from the far edge: a box 200 wide, an
      // image 20 wide and an offset of 5 put the image at X + 175.
      if (i == 1) x = X + W - image.width - ox;
      if (i == 2) y = Y + H - image.height - oy;
      if (i == 3) y = Y - oy;
      drawBorderImage(paper, box, sides[i].horizontal, x, y, image, tiling, sides[i].reversed);
    }
  }

  const SCorner corners[] = {css->cornerLeftTop(), css->cornerRightTop(), css->cornerRightBottom(),
                             css->cornerLeftBottom()};
  for (int i = 0; i < 4; ++i) {
    const SCornerImage& ci = corners[i].image;
    const bool top = i < 2;
    if (ci.id.empty() || ci.zIndex != layer) continue;
    // When a box is drawn in pieces, the top corners belong to the first piece and the bottom
    // corners to the last, so they are not repeated on the pieces between.
    if (top ? !isFirstPlace(box.placement) : !isLastPlace(box.placement)) continue;
    SDecorationImage image;
    if (!images.find(ci.id, ci.width, ci.height, image)) continue;
    const float ox = aN(ci.alignX), oy = aN(ci.alignY);
    const bool right = i == 1 || i == 2;
    const float x = right ? X + W - image.width - ox : X + ox;
    const float y = top ? Y + oy : Y + H - image.height - oy;
    drawCornerImage(paper, x, y, ci.angle, image);
  }
}

void drawHelppers(TPaper& paper, const SGuidedBox& box) {
  TViewStyle* css = box.style;
  if (!css) return;
  const bool paddings = css->showPaddings(), margins = css->showMargins();
  const std::vector<std::string> stops = css->stops();
  if (!paddings && !margins && stops.empty()) return;
  const SRect& r = box.rect;
  const SCellBox& p = box.paddings;
  auto guide = [&paper](const char* colour, float x, float y, float w, float h) {
    graphics::TCanvas* c = paper.beginPaint();
    if (!c) return;
    c->pen().width(0.25f);
    c->pen().style(LineStyle::Dashed);
    c->pen().color(SColor(colour));
    c->brush().mode(BrushMode::Stroke);
    paper.rectangle(x, y, w, h);
    paper.endPaint();
  };
  if (paddings) guide("maroon", r.left + p.left, r.top + p.top, r.width - (p.right + p.left), r.height - (p.top + p.bottom));
  if (margins) {
    const SCellBox& m = box.margins;
    // The vertical margins are read from the style, while the horizontal ones come from the box.
    const float mt = aN(css->marginTop().pt()), mb = aN(css->marginBottom().pt());
    guide("navy", r.left - m.left, r.top - mt, r.width + m.left + m.right, r.height + mt + mb);
  }
  const std::vector<std::string> lines = css->stopsLine();
  const float contentWidth = r.width - (p.left + p.right);
  // Stops and line styles are paired by index; a stop without a partner gets no guide.
  for (std::size_t i = 0; i < stops.size() && i < lines.size(); ++i) {
    if (lines[i] == "none") continue;
    SLine line;
    float step = 0.0f;
    try {
      line = SLine::byStyle(lines[i]);
      if (aN(line.width.pt()) == 0.0f) continue;
      step = aN(SUnit(stops[i]).pt());
    } catch (const TException&) {
      // A length or line style that cannot be parsed drops this stop only.
      continue;
    }
    // A step of 0 or less would never carry x across the content.
    if (!(step > 0.0f)) continue;
    graphics::TCanvas* c = paper.beginPaint();
    if (!c) return;
    c->pen(line);
    // The stops run across the content box, from its left edge, top to bottom.
    std::size_t n = 0;
    // Each x is computed from the counter, not summed up, so rounding errors do not pile up. A
    // step of 36 in a content width of 100 gives guides at 0, 36 and 72.
    for (float x = 0.0f; x < contentWidth && n < kMaxTiles; x = static_cast<float>(++n) * step) {
      paper.moveTo(r.left + p.left + x, r.top + p.top);
      paper.lineTo(r.left + p.left + x, r.top + r.height - p.bottom);
      paper.stroke();
    }
    paper.endPaint();
  }
}

bool clipsChildren(ViewShape shape, Clipping clipping, bool sizeClipped, bool hasBackgroundImage) {
  if (shape != ViewShape::Rectangle) return false;
  switch (clipping) {
    case Clipping::No: return false;
    case Clipping::Yes: return true;
    default: return sizeClipped || hasBackgroundImage;
  }
}

void findLinkRefs(const SLinkedBox& box, std::uint32_t page, std::map<std::string, std::uint32_t>& refs) {
  // try_emplace leaves an existing entry alone, so a name met again on a later page keeps its
  // first page.
  for (const std::string* name : {&box.linkRef, &box.tagged})
    if (!name->empty()) refs.try_emplace(*name, page);
}

void setLinks(TLinks& links, const SLinkedBox& box, std::uint32_t page, TLog* log) {
  if (!box.link.empty()) {
    SBoundsBox area;
    area.left = box.paperLeft;
    area.top = box.paperTop;
    area.right = box.paperLeft + box.dispWidth;
    area.height = box.height;
    if (!links.setupLink(box.link, page, area, 0.0f))
      g_logInfo(log, "Can not set link '%s' at page %d", box.link, page);
  }
  // Both names are tried even if the first fails, and each target is recorded at the top of the
  // box.
  for (const std::string* name : {&box.linkRef, &box.tagged})
    if (!name->empty() && !links.setupLinkRef(*name, page, box.paperTop))
      g_logInfo(log, "No link found by reference '%s' at page %d", *name, page);
}
