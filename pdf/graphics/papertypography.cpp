// Drawing one line of a paragraph: each band's words shown in runs of one look, inside
// one text object for the whole line.
#include <cstdint>
#include <vector>

#include "pdf/graphics/canvas/pdfops.h"
#include "pdf/graphics/paper.h"
#include "pdf/views/bandview.h"
#include "pdf/views/typographyview.h"
#include "pdf/words/wordspace.h"
#include "pdf/words/wordtext.h"

void TTypographyView::doDraw(std::uint32_t) {
  if (TPaper* p = paper()) p->drawTypography(this);
}

namespace {

std::int32_t spacing(float width, float size) {
  return size > 0.0f ? -static_cast<std::int32_t>(width * 1000.0f / size) : 0;
}

}  // namespace

void TPaper::drawTypography(TTypographyView* line) {
  if (!line || !canvas_) return;
  line->_calculateWordPositions();
  graphics::TCanvas& c = *canvas_;
  beginPaint();
  const float top = line->top();
  const float y = top + line->baseLine();
  c += std::make_unique<TBeginTextOp>();
  bool first = true;
  for (TBandView* band : line->bands()) {
    if (!band) continue;
    if (first) {
      band->initFont(&c);
      first = false;
    }
    const TextAlign align = line->textAlignPosition(band->placement());
    c += std::make_unique<TTransform2PosOps>(band->start(), y, -1);
    std::vector<TWord*> run;
    FontSubset runSubset = FontSubset::Standard;
    auto flush = [&] {
      if (!run.empty()) _printLine(run, align, runSubset);
      run.clear();
    };
    for (const TWordPtr& owned : band->getWords()) {
      TWord* w = owned.get();
      if (!w) continue;
      if (w->isTab()) {
        flush();
        if (const std::int32_t n = spacing(w->width(), c.font().size()); n != 0)
          c += std::make_unique<TSpacingTJOp>(n);
        continue;
      }
      TWordText* t = w->asWordText();
      if (!t) {
        flush();  // breaks, variables and what draws itself elsewhere
        continue;
      }
      if (w->isSpace()) {
        auto* s = static_cast<TWordSpace*>(t);
        if (s->isFixed()) {
          flush();
          if (const std::int32_t n = spacing(w->width(), t->font().size()); n != 0)
            c += std::make_unique<TSpacingTJOp>(n);
          continue;
        }
        if (!(t->font() == c.structFont()) || t->tracking() != c.tracking()) {
          flush();
          c.font(t->font());
          c.tracking(t->tracking());
        }
        run.push_back(w);
        continue;
      }
      if (!(t->font() == c.structFont()) || !(t->color() == c.brush().color()) || t->tracking() != c.tracking() ||
          t->fontVariant() != c.variant()) {
        flush();
        c.font(t->font());
        c.brush().color(t->color());
        c.tracking(t->tracking());
        c.variant(t->fontVariant());
      }
      runSubset = t->fontSubset();
      run.push_back(w);
    }
    flush();
  }
  c += std::make_unique<TEndTextOp>();
  endPaint();
}
