// The drawing walk of a view: each child in z-index order, with its transformations,
// clip, background, decorations, borders and guides; and the links of the views.
#include <map>
#include <vector>

#include "commons/files.h"
#include "css/viewstyle.h"
#include "outside/img/interface/imgformat.h"
#include "pdf/document/bookmark.h"
#include "pdf/document/document.h"
#include "pdf/graphics/paper.h"
#include "pdf/bindings/imagelib.h"
#include "pdf/production/layout.h"
#include "pdf/document/links.h"
#include "pdf/views/decorations.h"
#include "pdf/views/view.h"

namespace {

// The document's images for the decorations: found by identifier, then by source.
class TDocumentImages : public IDecorationImages {
public:
  explicit TDocumentImages(TPDFDocument* doc) : doc_(doc) {}
  // The image counts as found only when this returns true: the number is written before the image
  // library is asked, so a false result can leave the struct partly filled.
  bool find(const std::string& id, float width, float height, SDecorationImage& image) override {
    if (!doc_ || id.empty()) return false;
    const std::string src = doc_->getFileSrcNameByID(id);
    if (src.empty()) return false;
    const std::string key = doc_->getImage(src);
    if (key.empty()) return false;
    image.number = doc_->getImageObjectNum(key);
    const TImageFormat* object = g_imageLib ? g_imageLib->getBySource(key) : nullptr;
    if (!object) return false;
    // An unset side comes from the image's pixels.
    const auto [w, h] = g_layoutCalculateImageSize(object->origWidth(), object->origHeight(), width, height);
    image.width = TView::aN(w);
    image.height = TView::aN(h);
    image.form = object->isFormObject() ? object : nullptr;
    // Zero stands for no image object, so the result is false even when the size could be worked
    // out.
    return image.number != 0;
  }

private:
  // Borrowed, not owned, and may be null; find then reports nothing found.
  TPDFDocument* doc_;
};

SLinkedBox linkedBox(const TView& v) {
  SLinkedBox b;
  b.link = v.link();
  b.linkRef = v.linkRef();
  b.tagged = v.tagged();
  b.paperLeft = v.paperLeft();
  b.paperTop = v.paperTop();
  b.dispWidth = v.dispWidth();
  b.height = v.height();
  return b;
}

// Most views are neither a link's source nor its target: their boxes are not worth making.
bool hasLinks(const TView& v) { return !v.link().empty() || !v.linkRef().empty() || !v.tagged().empty(); }

// Hidden views and those that display none are not drawn.
bool drawn(TView* v, TDrawnStyles& styles) {
  // A view without a style is drawn. _getZOrderedList repeats these two tests on its own, so a
  // change here must be made there too, or a view would be drawn or not depending on its siblings'
  // z-indexes.
  if (v->isHidden()) return false;
  TViewStyle* s = v->css();
  return !s || styles.display(s) != Display::None;
}

std::int32_t zIndexOf(TView* v, TDrawnStyles& styles) {
  TViewStyle* s = v->css();
  // The same default as in _getZOrderedList: an unstyled view falls between the negative and the
  // positive indexes.
  return s ? styles.zIndex(s) : 0;
}

}  // namespace

// The map's ascending keys give the painting order, and push_back keeps the children's order
// within a key: children with indexes 2, 0, -1, 0 come out as -1, then both zeros, then 2.
std::map<std::int32_t, std::vector<TView*>> TView::_getZOrderedList() const {
  std::map<std::int32_t, std::vector<TView*>> groups;
  for (TView* c : childViews_) {
    if (c->isHidden()) continue;
    TViewStyle* s = c->css();
    if (s && s->display() == Display::None) continue;
    groups[s ? s->zIndex() : 0].push_back(c);
  }
  return groups;
}

void TView::_drawContents(std::uint32_t page) {
  if (childViews_.empty()) return;
  TPaper* p = paper();
  if (!p) return;
  TDrawnStyles& styles = p->drawnStyles();
  // Children are drawn by z-index, in their order within one; when all share one, in
  // their order, without grouping them.
  bool oneZ = true;
  // Zero is a real index, so z means nothing until a drawn child has set it. Children that are not
  // drawn don't count: indexes 5 and 5 beside a hidden 9 still take the ungrouped path.
  bool first = true;
  std::int32_t z = 0;
  for (TView* c : childViews_) {
    if (!drawn(c, styles)) continue;
    const std::int32_t own = zIndexOf(c, styles);
    if (first) {
      z = own;
      first = false;
    } else if (own != z) {
      oneZ = false;
      break;
    }
  }
  // The early returns all stand above this call, so it is matched by the endPaint at the end.
  p->beginPaintOrigon(this);
  TView* open = nullptr;
  auto draw = [&](TView* c) {
    TViewStyle* cs = c->css();
    const bool absolute = cs && styles.position(cs) == Position::Absolute;
    // The shift takes back this view's own place on the paper, so a parent at (40, 100) gives
    // (-40, -100). It encloses the child's transformation and clip, and is therefore closed last.
    if (absolute) p->beginPaintPosition(-paperLeft(), -paperTop());
    c->doBeginTransformations();
    if (open && open->inColumn() != c->inColumn()) {
      open->doEndClip();
      open = nullptr;
    }
    // The clip opens before the background and the first decoration layer, so they are cut along
    // with the content. Only a child with children of its own is asked for one.
    if (c->hasChildViews() && c->doBeginClip()) open = c;
    c->doPaintBackground();
    c->drawBorderDecorations(0);
    c->doDraw(page);
    // Closed before the borders, so that these, the second decoration layer and the guides are not
    // cut by the child's own clip.
    if (open) {
      open->doEndClip();
      open = nullptr;
    }
    c->doDrawBorders();
    c->drawBorderDecorations(1);
    if (!c->isTypography()) c->drawHelppers();
    c->doEndTransformations();
    if (absolute) p->endPaint();
  };
  if (oneZ) {
    for (TView* c : childViews_)
      if (drawn(c, styles)) draw(c);
  } else {
    for (const auto& [order, views] : _getZOrderedList())
      for (TView* c : views) draw(c);
  }
  p->endPaint();
}

bool TView::doBeginTransformations() {
  // Cleared first, so that a view drawn again without a transformation doesn't end one left over
  // from an earlier call.
  transformed_ = false;
  TViewStyle* s = css();
  TPaper* p = paper();
  if (p && s && p->drawnStyles().transforms(s) && isFirstPlace(placement_)) transformed_ = p->beginTransform(this);
  return transformed_;
}

void TView::doEndTransformations() {
  if (!transformed_) return;
  if (TPaper* p = paper()) p->endTransform(this);
  transformed_ = false;
}

// True means a clip was opened and doEndClip must follow. The rectangle stays in clipRect_ because
// the end needs the same one.
bool TView::doBeginClip() {
  TViewStyle* s = css();
  TPaper* p = paper();
  if (!p || !s) return false;
  if (!clipsChildren(shape_, s->clipping(), sizeClipped_, !s->backgroundImage().empty())) return false;
  clipRect_ = g_layoutGetClippingRectBySerial(this);
  clipRect_.background = SColor("none");
  p->beginIfClip(clipRect_);
  return true;
}

void TView::doEndClip() {
  if (isInnerCell()) return;
  if (clipRect_.clipping)
    if (TPaper* p = paper()) p->endIfClip(clipRect_);
  clipRect_ = SRectangle();
}

// This pair takes its rectangle from the paper, not from the layout, but keeps it in the same
// clipRect_ as doBeginClip. The two pairs must not be nested on one view: the inner begin would
// overwrite the outer rectangle.
void TView::beginClipping(bool on) {
  if (!on) return;
  TPaper* p = paper();
  if (!p) return;
  clipRect_ = p->getPaintRectForView(this);
  clipRect_.background = SColor("none");
  p->beginIfClip(clipRect_);
}

void TView::endClipping() {
  if (!clipRect_.clipping) return;
  if (TPaper* p = paper()) p->endIfClip(clipRect_);
}

void TView::doPaintBackground() {
  TPaper* p = paper();
  if (!p) return;
  // The colour first: the images go over it.
  paintBackgroundColour(p);
  p->drawBackgroundImage(this);
}

void TView::paintBackgroundColour(TPaper* p) {
  // A stack of sheets draws the outline of each sheet with its fill.
  const bool sheets = shape_ == ViewShape::Documents;
  // Most boxes have no colour: their box is not worked out.
  if (!sheets) {
    TViewStyle* s = css();
    if (!s || !p->drawnStyles().backgroundColour(s)) return;
  }
  SRectangle r = p->getDisplayRectForView(this, false);
  // A stack of sheets goes on without a colour, since its outlines are still to be drawn here.
  if (!r.isVisible() || (!sheets && !r.background.enabled())) return;
  graphics::TCanvas* c = p->beginPaint();
  switch (shape_) {
    case ViewShape::Ellipse:
      // fillEllipse is given only numbers, so the colour has to be set on the canvas first; the
      // other shapes get it inside the rectangle.
      if (c) {
        c->brush().mode(BrushMode::FillStroke);
        c->brush().color(r.background);
      }
      // Centre and radii come from the box: left 10 and width 100 give a centre at 60 and a radius
      // of 50.
      p->fillEllipse(r.rect.left + r.rect.width * 0.5f, r.rect.top + r.rect.height * 0.5f, r.rect.width * 0.5f,
                     r.rect.height * 0.5f);
      break;
    case ViewShape::Diamond: p->fillDiamond(r); break;
    case ViewShape::Document: p->fillDocument(r, paperCorner_); break;
    case ViewShape::Documents: {
      const SRectangle outline = p->getDisplayRectForView(this, true);
      // From back to front: the sheet moved by 5 is drawn first and the one in the box's own place
      // last. Each outline is drawn within the loop, so the next sheet's fill can cover the part
      // behind it.
      for (float d : {5.0f, 2.5f, 0.0f}) {
        SRectangle sheet = r;
        sheet.rect.left += d;
        sheet.rect.top += d;
        p->fillDocument(sheet, paperCorner_);
        if (outline.isVisible()) {
          SRectangle lines = outline;
          lines.rect = sheet.rect;
          p->drawDocument(lines, paperCorner_);
        }
      }
      break;
    }
    default: p->fillRect(r); break;
  }
  p->endPaint();
}

void TView::doDrawBorders() {
  TViewStyle* s = css();
  TPaper* p = paper();
  if (!p || !s) return;
  if (!p->drawnStyles().borderLine(s)) return;
  SRectangle r = p->getDisplayRectForView(this, true);
  if (!r.isVisible()) return;
  graphics::TCanvas* c = p->beginPaint();
  switch (shape_) {
    case ViewShape::Ellipse:
      // An ellipse has no separate sides, so the top border serves for the whole line.
      if (c) c->pen(s->borderTop());
      p->drawEllipse(r.rect.left + r.rect.width * 0.5f, r.rect.top + r.rect.height * 0.5f, r.rect.width * 0.5f,
                     r.rect.height * 0.5f);
      break;
    case ViewShape::Diamond: p->drawDiamond(r); break;
    // For a stack, this draws the front sheet's outline once more, now over the content.
    case ViewShape::Document: case ViewShape::Documents: p->drawDocument(r, paperCorner_); break;
    default: p->drawRect(r); break;
  }
  p->endPaint();
}

// _drawContents calls this twice for each child: layer 0 after the background and before the
// content, layer 1 after the borders. A style value of -1 means there are no decorations.
void TView::drawBorderDecorations(std::int32_t layer) {
  TViewStyle* s = css();
  TPaper* p = paper();
  if (!p || !s || p->drawnStyles().borderDecorations(s) == -1) return;
  SDecoratedBox box;
  box.left = left();
  box.top = top();
  box.width = width();
  box.height = height();
  box.margins = getMargins();
  box.placement = placement_;
  box.style = s;
  TDocumentImages images(p->doc());
  ::drawBorderDecorations(*p, box, layer, images);
}

void TView::drawHelppers() {
  TViewStyle* s = css();
  TPaper* p = paper();
  if (!p || !s) return;
  // Guides are rare: without any the box is not worked out.
  if (!p->drawnStyles().guides(s)) return;
  SGuidedBox box;
  box.rect = g_layoutGetGroupRectangle(this);
  // The paddings are turned to the view's orientation, while the margins are passed as they are.
  box.paddings = getPaddings().referenceOrientation(orientation());
  box.margins = getMargins();
  box.style = s;
  ::drawHelppers(*p, box);
}

void TView::findLinkRefs(std::uint32_t page, TPageTargets& refs) {
  // The test spares only this view's box; the children are walked in either case, as a link may
  // sit at any depth.
  if (hasLinks(*this)) ::findLinkRefs(linkedBox(*this), page, refs);
  for (TView* c : childViews_) c->findLinkRefs(page, refs);
}

void TView::setLinksAndPageNums(TLinks* links, std::uint32_t page) {
  // Without links the walk still goes on, because it also fills in the pages of the bookmarks.
  if (links && hasLinks(*this)) {
    TPDFDocument* d = doc();
    setLinks(*links, linkedBox(*this), page, d ? d->log().get() : nullptr);
  }
  for (TView* c : childViews_) c->setLinksAndPageNums(links, page);
  if (inBookmarks_)
    if (TPDFDocument* d = doc())
      if (SBookmark* tree = d->bookmarksTree())
        // The first piece of the title on the pages, in page order, is where it stands.
        if (SBookmark* entry = tree->findWithSerial(serial_); entry && entry->page == 0) {
          // A page of 0 marks an entry not placed yet. For a title split over pages 3 and 4, the
          // first call writes 3 and the second leaves it alone, so page and position belong to the
          // same piece.
          entry->page = page;
          entry->position = paperTop();
        }
}
