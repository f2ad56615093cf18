/*
 * Lays out, places and draws the regions of a page. Layouts go through pushColumnsLayout, which
 * shares a width out among the declared columns; drawing puts the contents down first and then the
 * rules that columnRuleLines works out from the laid out children. The page regions get their
 * place and size from the paper, the frame's margins, the body's margins, the extents of the other
 * regions on the page and the page's turn. Much of that is kept behind placed_ and sized_ at the
 * first question, so the styles and the page's regions need to be in place before it.
 */
#include "pdf/views/regionview.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "commons/log.h"
#include "commons/numtext.h"
#include "commons/tags.h"
#include "css/framestyle.h"
#include "pdf/document/document.h"
#include "pdf/graphics/paper.h"
#include "pdf/production/layout.h"
#include "pdf/production/page.h"
#include "pdf/views/stylepoints.h"
#include "pdf/views/viewlength.h"

namespace {

float pt0(const SUnit& u) { return TView::aN(viewlength::pt(u)); }

// The points of a length of the style, kept in its caches (the views keep their margins
// under the same names): the page frame is worked out several times for every page.
template <class Get>
float cachedPt0(TStyle& s, const TStyleKey& key, Get get) {
  return TView::aN(stylePoints(s, key, get));
}

const TStyleKey kMarginTopPoints("margin-top in points");
const TStyleKey kMarginRightPoints("margin-right in points");
const TStyleKey kMarginBottomPoints("margin-bottom in points");
const TStyleKey kMarginLeftPoints("margin-left in points");
const TStyleKey kExtentPoints("extent in points");

// Takes the margins of a frame or a region alike. A missing style gives a default box, so callers
// may pass the result of css() unchecked.
SCellBox marginsOf(IMargins* s) {
  if (!s) return {};
  TStyle& st = *s->style();
  // In the order the sides were read before: top, right, bottom, left.
  const float top = cachedPt0(st, kMarginTopPoints, [&] { return s->marginTop(); });
  const float right = cachedPt0(st, kMarginRightPoints, [&] { return s->marginRight(); });
  const float bottom = cachedPt0(st, kMarginBottomPoints, [&] { return s->marginBottom(); });
  const float left = cachedPt0(st, kMarginLeftPoints, [&] { return s->marginLeft(); });
  return {top, right, bottom, left};
}

float extentOfStyle(TRegionStyle& s) { return cachedPt0(s, kExtentPoints, [&] { return s.extent(); }); }

}  // namespace

// Shares out by weight what the gaps leave. Weights 1 and 2 in a width of 320 with a gap of 20
// share 300: the first column is 100 wide at 0, the second 200 wide at 120. The result holds at
// least one column, even for an empty declaration.
TLayoutColumns g_regionColumns(const std::vector<css::SColumn>& declared, float width, float gap) {
  std::uint64_t total = 0;
  for (const css::SColumn& c : declared) total += c.weight;
  TLayoutColumns out;
  // No weight at all would share nothing out: one column takes the whole width.
  if (declared.empty() || total == 0) {
    SColumn c;
    c.width = width;
    out.push_back(c);
    return out;
  }
  const float n = static_cast<float>(declared.size());
  const float shared = width - gap * (n - 1.0f);
  // Gaps that leave the columns no width would make them negative: one column instead.
  if (declared.size() >= 2 && shared <= 0.0f) return g_regionColumns({}, width, gap);
  float left = 0.0f;
  for (const css::SColumn& d : declared) {
    SColumn c;
    c.width = static_cast<float>(d.weight) / static_cast<float>(total) * shared;
    c.left = left;
    left += c.width + gap;
    out.push_back(c);
  }
  return out;
}

// ---- TRegionView ----

TRegionView::TRegionView(TView* parent, Tag tag, const std::string& serial, TRegionStyle* style, SPage* page)
    : TView(parent, tag, serial, style, 0.0f, 0.0f), page_(page) {
  // The page's list receives the view while it is still under construction: a main region has no
  // document yet at this point.
  if (page_) page_->regionViews.push_back(this);
}

TRegionView::~TRegionView() {
  // The document and the page are not owned here, so the pointers are dropped and nothing is
  // deleted.
  doc_ = nullptr;
  page_ = nullptr;
}

// Null both without a style and when the style is not a region's, so callers check the result.
TRegionStyle* TRegionView::css() const { return style_ ? style_->asRegionStyle() : nullptr; }

TPDFDocument* TRegionView::doc() const {
  // Only the main region holds the document pointer; a nested region asks the main region above it
  // and gets null when there is none.
  if (isMainRegion()) return doc_;
  TView* m = mainRegionView();
  return m ? m->doc() : nullptr;
}

void TRegionView::pushColumnsLayout(Tag tag, float width, float height) {
  SLayout* l = newLayout();
  l->tag = tag;
  l->width = width;
  l->height = height;
  TRegionStyle* s = css();
  const float gap = s ? s->columnGap() : 0.0f;
  // A region without a style is laid out as if it declared a single column.
  static const std::vector<css::SColumn> one(1);
  const std::vector<css::SColumn>& declared = s ? s->columns() : one;
  l->columns = g_regionColumns(declared, width, gap);
  // Several columns were declared but one came back, so the fallback was taken. The notice is
  // keyed by the style's address, which keeps pages sharing a style from repeating it; without a
  // document there is nothing to remember it by and it is logged each time.
  if (declared.size() >= 2 && l->columns.size() == 1) {
    TPDFDocument* d = doc();
    if (!d || d->firstNotice("columns\n" + std::to_string(reinterpret_cast<std::uintptr_t>(s))))
      g_logExclamation(d ? d->log() : nullptr,
                       "The column gap of %s points leaves %u columns no width in %s points: the %s has one column",
                       fixedText(gap, 2), static_cast<unsigned>(declared.size()), fixedText(width, 2), tag2Str(tag));
  }
  l->columnGap = gap;
  pushLayout(l);
}

void TRegionView::initMainLayout(Tag tag) {
  if (!isMainRegion()) {
    TPDFDocument* d = doc();
    g_logExclamation(d ? d->log() : nullptr, "Initing main layout failed, because view is not main region");
    return;
  }
  const bool h = isHorizontallyProportional();
  const SCellBox p = getPaddings();
  // The layout's width is measured along the lines, so it comes from the region's height when the
  // region is not horizontally proportional, and the layout's height then comes from the width.
  const float w = (h ? width() : height()) - (p.left + p.right);
  const float ht = (h ? height() : width()) - (p.top + p.bottom);
  pushColumnsLayout(tag, w, ht);
}

void TRegionView::initLayout() {
  const SCellBox p = getPaddings();
  const float w = g_layoutResolveViewMeasureWidth(this) - (p.left + p.right);
  float h = kUnbounded;
  if (TRegionStyle* s = css()) {
    const SUnit H = s->height();
    // Only a fixed height limits the layout, less the paddings; with any other height the columns
    // stay unbounded.
    if (H.isStaticDimension()) h = pt0(H) - (p.top + p.bottom);
  }
  pushColumnsLayout(tag(), w, h);
}

void TRegionView::doDraw(std::uint32_t pageNumber) {
  _drawContents(pageNumber);
  if (TRegionStyle* s = css())
    if (s->columnRule().enabled()) _drawColumnRules();
  drawHelppers();
}

void TRegionView::_drawMainRegionContents(std::uint32_t pageNumber) {
  TPaper* p = paper();
  if (!p) return;
  SRectangle rect = p->getPaintRectForView(this);
  // This outer begin is closed by the last endPaint of the method; the pairs in between nest
  // inside it.
  p->beginPaintOrigon(nullptr);
  TRegionStyle* s = css();
  const bool images = s && p->drawnStyles().backgroundImage(s);
  // Repeated tiles run past the region's box: they are clipped to it as children are.
  const bool clip = hasChildViews() || images;
  if (clip) p->beginIfClip(rect);
  // The background goes down before the contents, which would otherwise be covered by it.
  if (rect.background.enabled() || images) {
    p->beginPaint();
    p->fillRect(rect);
    if (images) p->drawBackgroundImage(this);
    p->endPaint();
  }
  _drawContents(pageNumber);
  if (s && s->columnRule().enabled()) _drawColumnRules();
  drawHelppers();
  if (rect.isVisible()) {
    if (clip) p->endIfClip(rect);
    // Borders are drawn after the clip has ended, so it cannot cut them, and they lie over the
    // contents.
    if (rect.hasBorders() || rect.hasCorners()) {
      p->beginPaint();
      p->drawRect(rect);
      p->endPaint();
    }
  }
  p->endPaint();
  // Asked only after the outer endPaint, since until then the stack is rightly still open.
  if (!p->isQqSync()) {
    TPDFDocument* d = doc();
    g_logExclamation(d ? d->log() : nullptr,
                     "Graphics stack is not synchronized on page %u. Contact the software vendor to resolve this issue",
                     pageNumber);
  }
}

// Gives one vertical line for each gap between columns, or several pieces where a block spanning
// columns stands in the way. Children are first reduced to one view per row for the gap in
// question; if none of these spans across it the line is whole, otherwise the views are walked
// from top to bottom and the line is built up beside those that stay left of it.
std::vector<SColumnRuleLine> TRegionView::columnRuleLines() {
  std::vector<SColumnRuleLine> out;
  SLayout* layout = ptrLayout();
  TRegionStyle* s = css();
  if (!layout || !s || layout->columns.size() < 2) return out;
  const SRect G = g_layoutGetGroupRectangle(this);
  const SCellBox Pd = getPaddings().referenceOrientation(s->referenceOrientation());
  const std::int32_t last = static_cast<std::int32_t>(layout->columns.size()) - 1;
  const float gap = s->columnGap();
  const float y0 = G.top + Pd.top;
  const float contentHeight = G.height - (Pd.top + Pd.bottom);

  std::vector<TView*> candidates;
  for (TView* c : childViews_) {
    // The walk ends at the first child of the last column, so children after it are not
    // considered, whatever column they are in.
    if (c->inColumn() == last) break;
    if (c->inColumn() < last) candidates.push_back(c);
  }
  auto spanOf = [](TView* v) {
    TViewStyle* vs = v->css();
    return vs ? vs->columnSpan() : 1;
  };
  for (std::int32_t i = 0; i < last; ++i) {
    const SColumn& col = layout->columns[static_cast<std::size_t>(i)];
    // The line stands in the middle of the gap: a column at 0 that is 100 wide, with a gap of 20
    // and contents starting at 50, puts it at 160.
    const float x = G.left + Pd.left + col.left + col.width + gap * 0.5f;
    auto full = [&] { out.push_back({x, y0, y0 + contentHeight}); };
    if (candidates.empty()) {
      full();
      continue;
    }
    std::vector<TView*> S;
    bool crossed = false;
    for (TView* v : candidates) {
      std::vector<TView*> row;
      // The band tested is as wide as the region, so a row gathers the candidates level with v in
      // whatever column they stand.
      for (TView* c : candidates)
        if (c->isOverlap(0.0f, v->dispTop(), G.width, v->height())) row.push_back(c);
      if (row.empty()) continue;
      std::sort(row.begin(), row.end(), [](TView* a, TView* b) { return a->inColumn() < b->inColumn(); });
      // The view in column i stands for the row; if there is none, the rightmost one does, as it
      // may reach across from a column further left.
      TView* taken = row.back();
      for (TView* c : row)
        if (c->inColumn() == i) {
          taken = c;
          break;
        }
      S.push_back(taken);
      const std::int32_t span = spanOf(taken);
      // The span is counted from the first column: a span of 3 crosses the lines after columns 0
      // and 1 but not the one after column 2.
      if (span >= 2 && i < span - 1) crossed = true;
    }
    if (!crossed) {
      full();
      continue;
    }
    // Rows were gathered in child order, while the slices below grow downwards and need the views
    // sorted by their tops.
    std::sort(S.begin(), S.end(), [](TView* a, TView* b) { return g_floatTotalLess(a->dispTop(), b->dispTop()); });
    std::vector<SColumnRuleSlice> slices;
    bool open = false;
    TView* interrupting = nullptr;
    for (TView* v : S) {
      // A view reaching past the line breaks it: the current slice is closed, and the next view
      // that stays left of the line opens a new one.
      if (v->dispLeft() + v->width() > x) {
        open = false;
        interrupting = v;
        continue;
      }
      interrupting = nullptr;
      if (open) {
        SColumnRuleSlice& sl = slices.back();
        // Stretches the slice to the bottom of v, covering the space between. A slice at 10 that
        // is 20 high, followed by a view at 40 that is 15 high, becomes 45 high and ends at 55.
        // The same view taken twice in a row changes nothing.
        sl.height += v->dispTop() - (sl.top + sl.height) + v->height();
      } else {
        slices.push_back({v->dispTop(), v->height(), v->inColumn()});
        open = true;
      }
    }
    // Still set only when the last view in order broke the line; the line then starts again below
    // that view's bottom margin, provided some height is left.
    if (interrupting) {
      const float bottom = interrupting->dispTop() + interrupting->height() + interrupting->getMargins().bottom;
      if (G.height - bottom > 0.0f) slices.push_back({bottom, G.height - bottom, i});
    } else if (open) {
      SColumnRuleSlice& sl = slices.back();
      // The last open slice runs on to the end of the contents. With a height of 500, paddings of
      // 10 and 10 and a slice from 100 to 150, the height becomes 380 and the slice ends at 480.
      sl.height += G.height - (sl.top + sl.height) - (Pd.top + Pd.bottom);
    }
    if (slices.empty()) {
      full();
      continue;
    }
    // Slices are measured from the top of the contents, so y0 is added to bring them to the
    // coordinates of the whole lines.
    for (const SColumnRuleSlice& sl : slices) out.push_back({x, y0 + sl.top, y0 + sl.top + sl.height});
  }
  return out;
}

void TRegionView::_drawColumnRules() {
  TPaper* p = paper();
  TRegionStyle* s = css();
  if (!p || !s) return;
  const std::vector<SColumnRuleLine> lines = columnRuleLines();
  graphics::TCanvas* c = p->beginPaint();
  // The pen is set once and serves all the lines, each of which is stroked as a path of its own.
  if (c) c->pen(s->columnRule());
  for (const SColumnRuleLine& l : lines) {
    p->moveTo(l.x, l.y1);
    p->lineTo(l.x, l.y2);
    p->stroke();
  }
  p->endPaint();
}

// ---- The page regions ----

TMainRegionView::TMainRegionView(TPDFDocument* doc, Tag tag, const std::string& serial, TRegionStyle* style,
                                 SPage* page)
    : TRegionView(nullptr, tag, serial, style, page) {
  // Set in the body because the member belongs to a base class and cannot stand in the initializer
  // list.
  doc_ = doc;
}

// Brings the frame's orientation to 0, 90, 180 or 270, so that minus 90 and 270 are the same case.
// A region without a page or a frame style counts as not turned.
int TMainRegionView::turn() const {
  TFrameStyle* f = page_ ? page_->frameStyle : nullptr;
  switch (f ? f->referenceOrientation() : ReferenceOrientation::R0) {
    case ReferenceOrientation::R90:
    case ReferenceOrientation::RMinus270: return 90;
    case ReferenceOrientation::R180: return 180;
    case ReferenceOrientation::R270:
    case ReferenceOrientation::RMinus90: return 270;
    default: return 0;
  }
}

bool TMainRegionView::isHorizontallyProportional() const {
  const bool horizontal = turn() == 0 || turn() == 180;
  // The start and end regions stand across the other regions, so their answer is the opposite one
  // at every turn.
  return (tag_ == Tag::RegionStart || tag_ == Tag::RegionEnd) ? !horizontal : horizontal;
}

float TMainRegionView::extentOf(Tag tag, bool& present) const {
  TRegionView* v = page_ ? g_pageGetRegionView(*page_, tag) : nullptr;
  // Tells a missing region from one whose extent is 0: the margin terms that go with a region are
  // added for the second but not for the first.
  present = v != nullptr;
  TRegionStyle* s = v ? v->css() : nullptr;
  return s ? extentOfStyle(*s) : 0.0f;
}

float TMainRegionView::ownExtent() const {
  TRegionStyle* s = css();
  return s ? extentOfStyle(*s) : 0.0f;
}

namespace {

// The page around the regions.
struct SPageFrame {
  // The paper's size comes from the frame style, or from the page itself when it has none.
  float W = 0.0f, H = 0.0f;
  // M holds the frame's margins and B the body region's; P tells whether the before and after
  // regions give way to the start and end regions.
  SCellBox M, B;
  bool P = false;
};

SPageFrame pageFrame(const SPage* page) {
  SPageFrame f;
  // Without a page the frame keeps its defaults, with a paper size of 0.
  if (!page) return f;
  TFrameStyle* s = page->frameStyle;
  f.W = s ? s->paperWidth() : page->width;
  f.H = s ? s->paperHeight() : page->height;
  if (s) {
    f.M = marginsOf(s);
    f.P = s->precedence();
  }
  if (TRegionView* body = g_pageGetRegionView(*page, Tag::RegionBody)) f.B = marginsOf(body->css());
  return f;
}

}  // namespace

// Works out left and top together, starting from the frame's margins and changing only what the
// region's tag and the turn call for. Positions against the far edges are found by going back from
// the paper's size by the margin and the region's own extent.
void TMainRegionView::computePosition() const {
  const SPageFrame f = pageFrame(page_);
  const SCellBox& M = f.M;
  const SCellBox& B = f.B;
  const bool P = f.P;
  bool has = false;
  // A bracketed term: its extent and what follows, only when that region exists.
  auto with = [&](Tag t, float extra) {
    const float e = extentOf(t, has);
    return has ? e + extra : 0.0f;
  };
  const float own = ownExtent();
  const int r = turn();
  float x = M.left, y = M.top;
  switch (tag_) {
    // The before region stands at the top, left, bottom and right for turns of 0, 90, 180 and 270.
    // With P set it moves in past its neighbour: a margin of 20, a start extent of 50 and a left
    // body margin of 10 put it at 80 instead of 20.
    case Tag::RegionBefore:
      if (r == 0) x = M.left + (P ? with(Tag::RegionStart, B.left) : 0.0f);
      else if (r == 90) y = M.top + (P ? with(Tag::RegionEnd, B.top) : 0.0f);
      else if (r == 180) {
        y = f.H - (M.bottom + own);
        x = M.left + (P ? with(Tag::RegionEnd, B.left) : 0.0f);
      } else {
        y = M.top + (P ? with(Tag::RegionStart, B.top) : 0.0f);
        x = f.W - (M.right + own);
      }
      break;
    // Stands opposite the before region. On paper 800 high with a bottom margin of 20 and an
    // extent of 60, an unturned page has it at 720.
    case Tag::RegionAfter:
      if (r == 0) {
        y = f.H - (M.bottom + own);
        x = M.left + (P ? with(Tag::RegionStart, B.left) : 0.0f);
      } else if (r == 90) {
        y = M.top + (P ? with(Tag::RegionEnd, B.top) : 0.0f);
        x = f.W - (M.right + own);
      } else if (r == 180) x = M.left + (P ? with(Tag::RegionEnd, B.left) : 0.0f);
      else y = M.top + (P ? with(Tag::RegionStart, B.top) : 0.0f);
      break;
    case Tag::RegionStart: {
      bool hasBefore = false;
      TRegionView* before = page_ ? g_pageGetRegionView(*page_, Tag::RegionBefore) : nullptr;
      // Used only by the quarter turns without precedence; it stays 0 when there is no before
      // region.
      const float beforeBottom = before ? marginsOf(before->css()).bottom : 0.0f;
      if (r == 0) y = M.top + (!P ? with(Tag::RegionBefore, B.top) : 0.0f);
      else if (r == 90) {
        y = f.H - (M.bottom + own);
        if (!P) {
          const float e = extentOf(Tag::RegionBefore, hasBefore);
          if (hasBefore) x = M.left + e + beforeBottom + B.left;
        }
      } else if (r == 180) {
        y = M.top + (!P ? with(Tag::RegionStart, B.top) : 0.0f);
        x = f.W - (M.right + own);
      } else if (!P) {
        const float e = extentOf(Tag::RegionBefore, hasBefore);
        if (hasBefore) x = M.left + e + beforeBottom + B.left;
      }
      break;
    }
    case Tag::RegionEnd:
      if (r == 0) {
        y = M.top + (!P ? with(Tag::RegionBefore, B.top) : 0.0f);
        x = f.W - (M.right + own);
      } else if (r == 90) x = M.left + (!P ? with(Tag::RegionBefore, B.left) : 0.0f);
      else if (r == 180) y = M.top + (!P ? with(Tag::RegionStart, B.top) : 0.0f);
      else {
        y = f.H - (M.bottom + own);
        x = M.left + (!P ? with(Tag::RegionBefore, B.left) : 0.0f);
      }
      break;
    default: {  // the body
      const Tag above = r == 0 ? Tag::RegionBefore : r == 90 ? Tag::RegionEnd : Tag::RegionStart;
      const Tag beside = r == 0 ? Tag::RegionStart : r == 90 ? Tag::RegionBefore : r == 180 ? Tag::RegionEnd
                                                                                             : Tag::RegionAfter;
      // The body's own margins count whether or not a neighbour exists, so they stand outside the
      // bracketed term: a frame margin of 20, a body margin of 10 and a before extent of 60 give
      // 90.
      y = M.top + B.top + with(above, 0.0f);
      x = M.left + B.left + with(beside, 0.0f);
      break;
    }
  }
  // Both coordinates are kept in one go, so asking for either serves the other. While placed_ is
  // set, later changes to the styles do not move the region.
  cachedLeft_ = x;
  cachedTop_ = y;
  placed_ = true;
}

// A region's thickness is its own extent; its length is the paper less the margins and less
// whatever stands at its ends. On paper 600 wide with frame margins of 20, body margins of 10 and
// start and end extents of 50 and 40, an unturned before region is 450 wide with P set and 560
// without.
float TMainRegionView::computeWidth() const {
  const SPageFrame f = pageFrame(page_);
  bool has = false;
  auto ext = [&](Tag t) { return extentOf(t, has); };  // 0 for a missing region
  const bool horizontal = turn() == 0 || turn() == 180;
  switch (tag_) {
    case Tag::RegionBefore:
    case Tag::RegionAfter:
      if (!horizontal) return ownExtent();
      return f.W - (f.M.left + f.M.right) -
             (f.P ? ext(Tag::RegionStart) + ext(Tag::RegionEnd) + f.B.left + f.B.right : 0.0f);
    case Tag::RegionStart:
    case Tag::RegionEnd:
      if (horizontal) return ownExtent();
      return f.W - (f.M.left + f.M.right) -
             (!f.P ? ext(Tag::RegionBefore) + ext(Tag::RegionAfter) + f.B.left + f.B.right : 0.0f);
    default:
      // Precedence does not matter to the body: it loses the extents of both side neighbours and
      // all four horizontal margins either way.
      return f.W - f.M.left - f.M.right - f.B.left - f.B.right -
             (horizontal ? ext(Tag::RegionStart) + ext(Tag::RegionEnd) : ext(Tag::RegionBefore) + ext(Tag::RegionAfter));
  }
}

// Mirrors computeWidth along the other axis, so an unturned page gives the before and after
// regions their extent here and the start and end regions their length.
float TMainRegionView::computeHeight() const {
  const SPageFrame f = pageFrame(page_);
  bool has = false;
  auto ext = [&](Tag t) { return extentOf(t, has); };
  const bool horizontal = turn() == 0 || turn() == 180;
  switch (tag_) {
    case Tag::RegionBefore:
    case Tag::RegionAfter:
      if (horizontal) return ownExtent();
      return f.H - (f.M.top + f.M.bottom) -
             (f.P ? ext(Tag::RegionStart) + ext(Tag::RegionEnd) + f.B.top + f.B.bottom : 0.0f);
    case Tag::RegionStart:
    case Tag::RegionEnd:
      if (!horizontal) return ownExtent();
      return f.H - (f.M.top + f.M.bottom) -
             (!f.P ? ext(Tag::RegionBefore) + ext(Tag::RegionAfter) + f.B.top + f.B.bottom : 0.0f);
    default:
      return f.H - f.M.top - f.M.bottom - f.B.top - f.B.bottom -
             (horizontal ? ext(Tag::RegionBefore) + ext(Tag::RegionAfter) : ext(Tag::RegionStart) + ext(Tag::RegionEnd));
  }
}

float TMainRegionView::left() const {
  if (!placed_) computePosition();
  return cachedLeft_;
}

float TMainRegionView::top() const {
  if (!placed_) computePosition();
  return cachedTop_;
}

float TMainRegionView::width() const {
  // The edge regions' length along the page follows the other regions on each use.
  const bool varying = tag_ == Tag::RegionBefore || tag_ == Tag::RegionAfter;
  if (varying) return computeWidth();
  if (!sized_) {
    cachedWidth_ = computeWidth();
    // The start and end regions store a mere 0 here, because height() works theirs out on each
    // call and does not read the kept value.
    cachedHeight_ = tag_ == Tag::RegionStart || tag_ == Tag::RegionEnd ? 0.0f : computeHeight();
    sized_ = true;
  }
  return cachedWidth_;
}

float TMainRegionView::height() const {
  if (tag_ == Tag::RegionStart || tag_ == Tag::RegionEnd) return computeHeight();
  if (tag_ == Tag::RegionBefore || tag_ == Tag::RegionAfter) {
    // For these two tags the flag covers the height alone, as width() returns before it looks at
    // the flag.
    if (!sized_) {
      cachedHeight_ = computeHeight();
      sized_ = true;
    }
    return cachedHeight_;
  }
  // Only the body and other remaining tags get here; width() fills in both kept values, so it is
  // called for that effect and its result is dropped.
  if (!sized_) (void)width();
  return cachedHeight_;
}
