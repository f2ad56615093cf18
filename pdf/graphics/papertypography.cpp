// Drawing one line of a paragraph: grid lines, the backgrounds and decorations of its
// runs, then one text object with each band's words shown in runs of one look, then the
// rules and inline images the line collected. Paths never go inside the text object.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "commons/files.h"
#include "commons/graphics/textdecoration.h"
#include "commons/nonumber.h"
#include "commons/unit.h"
#include "css/textstyles.h"
#include "css/viewstyle.h"
#include "pdf/docfonts/docfont.h"
#include "pdf/document/document.h"
#include "pdf/graphics/canvas/operands.h"
#include "pdf/graphics/canvas/pdfops.h"
#include "pdf/graphics/paper.h"
#include "pdf/bindings/imagelib.h"
#include "pdf/views/bandview.h"
#include "pdf/views/typographyview.h"
#include "pdf/views/viewlength.h"
#include "pdf/views/wordkind.h"
#include "pdf/words/wordimage.h"
#include "pdf/words/wordleader.h"
#include "pdf/words/wordmarker.h"
#include "pdf/words/wordspace.h"
#include "pdf/words/wordtext.h"

void TTypographyView::doDraw(std::uint32_t) {
  if (TPaper* p = paper()) p->drawTypography(this);
}

namespace {

// Words that show their own characters: texts, cuts, page and reference numbers.
TWordText* textLike(TWord* w) { return w && (w->isText() || w->isCut()) ? w->asWordText() : nullptr; }

// The distance (points, downwards) a baseline-shift keyword moves the text.
float shiftOf(const std::string& keyword, float xHeight, float descent) {
  if (keyword == "sub") return descent;
  if (keyword == "super") return -xHeight;
  if (keyword == "normal") return 0.0f;
  const float v = viewlength::pt(SUnit(keyword));
  return std::isfinite(v) ? v : 0.0f;
}

// Two decorations draw alike; widths are compared as written, "auto" included.
bool sameDecoration(const STextDecoration& a, const STextDecoration& b) {
  return a.decoration == b.decoration && a.secondDecoration == b.secondDecoration && a.line.style == b.line.style &&
         a.line.color == b.line.color && a.line.width.text == b.line.width.text;
}

float finite(float v) { return std::isfinite(v) ? v : 0.0f; }

// Fonts that give no underline metrics (the standard fonts) get those of the classic
// faces, so that an underline is never a hairline on the baseline.
constexpr float kDefaultUnderlineThickness = 50.0f;
constexpr float kDefaultUnderlinePosition = -100.0f;

struct SDecorationRun {
  float x = 0.0f;
  float width = 0.0f;
  float fontSize = 0.0f;
  float xHeight = 0.0f;
  float capHeight = 0.0f;
  float shift = 0.0f;      // of the run's baseline, points downwards
  float underline = 0.0f;  // distance of the underline below the baseline, points
  float thickness = 0.0f;  // thousandths of the font size
  STextDecoration decoration;
};

}  // namespace

void TPaper::SBandState::metrics() {
  metrics_ = true;
  xHeight_ = line->getXHeight();
  descent_ = line->getDescent();
  lineHeight_ = line->lineHeight();
}

void TPaper::SBandState::parent() {
  parent_ = true;
  TView* p = line->parentView();
  if (!p) return;
  TViewStyle* ps = p->css();
  const SCellBox pads = p->getPaddings().referenceOrientation(ps ? ps->referenceOrientation()
                                                                 : ReferenceOrientation::R0);
  padLeft_ = pads.left;
  padRight_ = pads.right;
  parentLeft_ = p->paperLeft();
}

float TPaper::SBandState::lineHeight() {
  if (!metrics_) metrics();
  return lineHeight_;
}

float TPaper::SBandState::xHeight() {
  if (!metrics_) metrics();
  return xHeight_;
}

float TPaper::SBandState::descent() {
  if (!metrics_) metrics();
  return descent_;
}

float TPaper::SBandState::padLeft() {
  if (!parent_) parent();
  return padLeft_;
}

float TPaper::SBandState::padRight() {
  if (!parent_) parent();
  return padRight_;
}

float TPaper::SBandState::parentLeft() {
  if (!parent_) parent();
  return parentLeft_;
}

void TPaper::drawTypography(TTypographyView* line) {
  if (!line || !canvas_) return;
  // The line's place among its block's lines is looked up once for all its bands.
  const Placement placement = line->linePlacement();
  line->_calculateWordPositions(placement);
  graphics::TCanvas& c = *canvas_;
  beginPaint();
  SBandState state;
  state.line = line;
  TViewStyle* ls = line->css();
  state.shift = ls ? drawnStyles_.baselineShift(ls) : std::string("normal");
  if (state.shift.empty()) state.shift = "normal";
  const float top = line->top();
  _drawLineGrids(line);
  // Normal text needs none of the line's metrics.
  if (state.shift != "normal") state.shiftPoints = shiftOf(state.shift, state.xHeight(), state.descent());

  const auto& bands = line->bandViews();
  for (const auto& owned : bands) {
    TBandView* band = owned.get();
    if (!band) continue;
    if (band->hasBackgrounds()) _drawBackgrounds(band, top);
    if (band->hasDecorations()) _drawTextDecorations(band, top);
  }
  c.beginText();
  bool first = true;
  for (const auto& owned : bands) {
    TBandView* band = owned.get();
    if (!band) continue;
    if (first) {
      band->initFont(&c);
      c.lastChar(0);
      first = false;
    }
    // A stretched band's spaces are stretched as a justified one's: it is drawn the same.
    const TextAlign align = line->textAlignPosition(band->placement(), placement);
    _drawBand(band, top, align == TextAlign::Stretched ? TextAlign::Justify : align, state);
  }
  c.endText();
  endPaint();

  for (const SDrawRule& rule : rules_) {
    graphics::TCanvas* rc = beginPaint();
    if (rc) rc->pen(rule.line);
    moveTo(rule.x, rule.y);
    lineTo(rule.x + rule.width, rule.y);
    stroke();
    endPaint();
  }
  rules_.clear();
  if (!inlineImages_.empty()) {
    _drawInlineImages();
    inlineImages_.clear();
  }
}

void TPaper::_drawBand(TBandView* band, float top, TextAlign align, SBandState& state) {
  graphics::TCanvas& c = *canvas_;
  TTypographyView* line = band->typographyView();
  const float baseY = top + (line ? line->baseLine() : 0.0f);
  const float bandLeft = band->left();
  c.textPosition(band->start(), baseY + state.shiftPoints, -1);

  // The run's list is kept from band to band; a leader drawn inside may draw text itself.
  std::vector<TWord*> run = std::move(run_);
  run.clear();
  FontSubset runSubset = band->subsetMode();
  auto flush = [&](TextAlign how) {
    if (!run.empty()) _printLine(run, how, runSubset);
    run.clear();
  };
  auto shiftTo = [&](TWordText* t) {
    state.shiftPoints = _changeBaselineShift(t, bandLeft, baseY, state.xHeight(), state.descent());
    state.shift = t->baselineShift();
  };
  // After a room the text does not fill (a leader), the next word is placed anew.
  bool place = false;
  std::int32_t leaders = 0;
  float leaderRoom = kNoNumber;
  // The look of the last text word found to match what the canvas shows; until the canvas
  // or the shift changes, a word of the same look matches as well.
  const SWordLook* matched = nullptr;

  // A band of one look that the canvas shows now needs no more asking: its words go on
  // the run as they are.
  const SWordLook* oneLook = band->oneLook();
  const TWordList& words = band->getWords();
  // A displacement needs the text object's font. A band that begins without text (an
  // inline image first) takes the font of the first word after it that has one; with
  // none ahead, nothing follows in the text object that a displacement would move.
  bool noFontAhead = false;
  auto fontFrom = [&](std::size_t from) {
    if (c.font().fontKey() != 0) return true;
    if (noFontAhead) return false;
    for (std::size_t j = from; j < words.size(); ++j)
      if (const TWordText* t = words[j] ? words[j]->asWordText() : nullptr; t && t->font().fontKey() != 0) {
        c.font(t->font());
        return true;
      }
    noFontAhead = true;
    return false;
  };
  // The room of the words from `from` on; an empty one is written only when asked.
  auto spacing = [&](float width, std::size_t from, bool evenEmpty) {
    if (!fontFrom(from)) return;
    if (const std::int32_t n = tjUnits(width, c.font().size()); n != 0 || evenEmpty)
      c += std::make_unique<TSpacingTJOp>(n);
  };
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (oneLook && matched == oneLook) {
      bool space = false;
      for (; i < words.size(); ++i) {
        run.push_back(words[i].get());
        space = space || wordKind(*words[i]) == WordKind::Space;
      }
      if (space) c.lastChar(0);
      break;
    }
    TWord* w = words[i].get();
    if (!w) continue;
    // Plain texts and spaces, nearly every word, are told apart without asking them.
    const WordKind kind = wordKind(*w);
    if (kind == WordKind::Other && w->isBreak()) continue;
    if (place) {
      c.textPosition(bandLeft + w->left(), baseY + state.shiftPoints, -1);
      place = false;
    }
    TWordText* t = nullptr;
    TWordSpace* space = nullptr;
    bool fixed = false;
    if (kind == WordKind::Text) {
      t = static_cast<TWordText*>(w);
    } else if (kind == WordKind::Space) {
      space = static_cast<TWordSpace*>(w);
      fixed = space->TWordSpace::isFixed();
    } else if ((t = textLike(w)) == nullptr && w->isSpace()) {
      space = static_cast<TWordSpace*>(w->asWordText());
      fixed = space->isFixed();
    }
    if (t) {
      const SWordLook* look = t->look().get();
      if (look != matched) {
        const bool otherShift = t->baselineShift() != state.shift;
        if (!(t->font() == c.structFont()) || !(t->color() == c.brush().color()) || t->tracking() != c.tracking() ||
            t->fontVariant() != c.variant() || otherShift) {
          flush(align);
          if (!otherShift) {
            c.font(t->font());
            c.brush().color(t->color());
            c.tracking(t->tracking());
            c.variant(t->fontVariant());
          } else {
            shiftTo(t);
          }
          matched = nullptr;
        } else {
          matched = look;
        }
      }
      runSubset = t->fontSubset();
      run.push_back(w);
      if (kind == WordKind::Other && w->isCut()) c.lastChar(0);
      continue;
    }
    if (space) {
      if (fixed) {
        // The space's room is the displacement alone: showing its character as well
        // would move the text on twice.
        flush(align);
        spacing(w->width(), i, false);
      } else {
        // A space of the look the canvas shows has its font and tracking.
        if (space->look().get() != matched &&
            (!(space->font() == c.structFont()) || space->tracking() != c.tracking())) {
          flush(align);
          c.font(space->font());
          c.tracking(space->tracking());
          matched = nullptr;
        }
        run.push_back(w);
      }
      c.lastChar(0);
      continue;
    }
    matched = nullptr;
    if (w->isTab()) {
      flush(align);
      spacing(w->width(), i, false);
      continue;
    }
    if (w->isMarker()) {
      auto* m = static_cast<TWordMarker*>(w->asWordText());
      // What came before is shown in its own font, the marker alone in its own.
      flush(align);
      if (m->baselineShift() != state.shift) shiftTo(m);
      if (!(m->font() == c.structFont())) c.font(m->font());
      if (!(m->color() == c.brush().color())) c.brush().color(m->color());
      run.push_back(w);
      runSubset = m->fontSubset();
      flush(TextAlign::Left);
      // The room beside the mark, so the text goes on where the marker's box ends.
      spacing(m->marginWithoutMark(), i, true);
      continue;
    }
    if (w->isLeader()) {
      auto* leader = static_cast<TWordLeader*>(w->asWordText());
      flush(align);
      if (!(leader->font() == c.structFont())) c.font(leader->font());
      if (!(leader->color() == c.brush().color())) c.brush().color(leader->color());
      // The room the line gave its leaders when it placed the words (asked once a band).
      if (isNoNumber(leaderRoom)) leaderRoom = band->leaderRoom(state.padLeft(), state.padRight());
      leader->width(_drawLeader(leader, baseY, state.parentLeft(), bandLeft, leaderRoom, leaders++));
      place = true;
      continue;
    }
    if (w->isImage()) {
      auto* image = static_cast<TWordImage*>(w);
      flush(align);
      spacing(image->marginWithoutMark(), i + 1, true);
      SInlineImage pending;
      pending.y = baseY;
      pending.descent = state.descent();
      pending.lineHeight = state.lineHeight();
      pending.x = bandLeft + w->left();
      pending.image = image;
      inlineImages_.push_back(pending);
      continue;
    }
    // Variables and what else has nothing to show.
  }
  if (!run.empty()) {
    runSubset = band->subsetMode();
    flush(align);
  }
  run_ = std::move(run);
}

float TPaper::_changeBaselineShift(TWordText* word, float bandLeft, float baseY, float xHeight, float descent) {
  graphics::TCanvas& c = *canvas_;
  // The font operator is written even when the record holds the same font, and the
  // record follows it, so later words are compared with what the text really uses.
  c.font().fontKey(0);
  c.font(word->font());
  c.brush().color(word->color());
  c.tracking(word->tracking());
  c.variant(word->fontVariant());
  const float shift = shiftOf(word->baselineShift(), xHeight, descent);
  c.textPosition(bandLeft + word->left(), baseY + shift, -1);
  return shift;
}

void TPaper::_drawBackgrounds(TBandView* band, float top) {
  TTypographyView* line = band->typographyView();
  const float baseline = line ? line->baseLine() : 0.0f;
  struct SRun {
    float x, right;
    SColor colour;
  };
  std::vector<SRun> runs;
  bool open = false;
  for (const TWordPtr& owned : band->getWords()) {
    TWord* w = owned.get();
    if (!w) continue;
    const float x = band->left() + w->left();
    if (TWordText* t = textLike(w)) {
      const SColor& bg = t->backgroundColor();
      if (bg.enabled()) {
        // A word of another colour starts a run of its own.
        if (open && runs.back().colour == bg) {
          runs.back().right = x + w->width();
        } else {
          runs.push_back({x, x + w->width(), bg});
          open = true;
        }
      } else {
        open = false;
      }
    } else if (w->isImage() && open && w->hasBackground()) {
      runs.back().right = x + w->width();
    }
  }
  if (runs.empty()) return;
  const float h = band->height();
  beginPaint();
  for (const SRun& r : runs) {
    SRectangle box;
    box.rect = SRect{r.x, top + baseline - h, r.right - r.x, h + band->getDescent()};
    box.background = r.colour;
    fillRect(box);
  }
  endPaint();
}

void TPaper::_drawTextDecorations(TBandView* band, float top) {
  TTypographyView* line = band->typographyView();
  const float baseline = line ? line->baseLine() : 0.0f;
  std::vector<SDecorationRun> runs;
  bool open = false;
  for (const TWordPtr& owned : band->getWords()) {
    TWordText* t = textLike(owned.get());
    if (!t) continue;
    const float x = band->left() + t->left();
    const STextDecoration& d = t->decoration();
    if (!d.enabled()) {
      open = false;
      continue;
    }
    if (open && sameDecoration(runs.back().decoration, d)) {
      runs.back().width = x + t->width() - runs.back().x;
      continue;
    }
    // The run takes its font, metrics and shift from its first word.
    TDocFont* font = doc_ ? doc_->getFontByKey(t->font().fontKey()) : nullptr;
    if (!font) {
      open = false;
      continue;
    }
    SDecorationRun r;
    r.x = x;
    r.width = t->width();
    r.fontSize = finite(t->font().size());
    r.xHeight = t->getXHeight();
    r.capHeight = t->getCapHeight();
    // Shifted as its text is, by the line's metrics.
    r.shift = line ? shiftOf(t->baselineShift(), line->getXHeight(), line->getDescent()) : 0.0f;
    float thickness = finite(font->underlineThickness());
    float position = finite(font->underlinePosition());
    if (thickness <= 0.0f) {
      thickness = kDefaultUnderlineThickness;
      if (position == 0.0f) position = kDefaultUnderlinePosition;
    }
    r.thickness = thickness;
    r.underline = -position / 1000.0f * r.fontSize;
    r.decoration = d;
    runs.push_back(r);
    open = true;
  }
  if (runs.empty()) return;
  graphics::TCanvas* c = beginPaint();
  if (!c) return;
  const float base = top + baseline;
  for (const SDecorationRun& r : runs) {
    float width = r.thickness / 1000.0f * r.fontSize;
    if (r.decoration.line.enabled()) {
      const float own = viewlength::pt(r.decoration.line.width);
      if (std::isfinite(own) && own > 0.0f) width = own;
    }
    for (Decoration kind : {r.decoration.decoration, r.decoration.secondDecoration}) {
      float y = base + r.shift + width / 2.0f;
      switch (kind) {
        case Decoration::Underline: y += r.underline; break;
        case Decoration::Overline: y -= r.capHeight; break;
        case Decoration::LineThrough: y -= r.xHeight / 1.8f; break;
        default: continue;  // none and wavy lines draw nothing
      }
      c->pen().width(width);
      c->pen().style(r.decoration.line.style);
      c->pen().color(r.decoration.line.color);
      moveTo(r.x, y);
      lineTo(r.x + r.width, y);
      stroke();
    }
  }
  endPaint();
}

void TPaper::_drawLineGrids(TTypographyView* line) {
  TView* parent = line->parentView();
  TViewStyle* s = parent ? parent->css() : nullptr;
  const TextLineGrids grids = s ? drawnStyles_.lineGrids(s) : TextLineGrids::None;
  if (grids == TextLineGrids::None) return;
  graphics::TCanvas* c = beginPaint();
  if (!c) return;
  const float left = line->left(), right = left + line->width();
  const float base = line->top() + line->baseLine();
  auto draw = [&](float y, float width, LineStyle style, const char* colour) {
    c->pen().width(width);
    c->pen().style(style);
    c->pen().color(SColor(colour));
    moveTo(left, y);
    lineTo(right, y);
    stroke();
  };
  draw(base, 0.25f, LineStyle::Solid, "#c000c0");
  if (grids == TextLineGrids::All) {
    draw(base - line->getAscent(), 0.25f, LineStyle::Solid, "red");
    if (const float hhea = line->getHheaAscent(); hhea != 0.0f)
      draw(base - hhea, 0.25f, LineStyle::Solid, "maroon");
    draw(base - line->getCapHeight(), 0.25f, LineStyle::Dashed, "green");
    draw(base - line->getXHeight(), 0.25f, LineStyle::Dashed, "red");
    draw(base + line->getDescent() - line->lineHeight(), 0.1f, LineStyle::Dashed, "blue");
    draw(base + line->getDescent(), 0.25f, LineStyle::Dotted, "navy");
  }
  endPaint();
}

void TPaper::_drawInlineImages() {
  for (const SInlineImage& pending : inlineImages_) {
    TWordImage* image = pending.image;
    if (!image) continue;
    const float w = image->width(), h = image->height();
    const float lineTop = pending.y + pending.descent - pending.lineHeight;
    SRectangle box;
    bool border = false;
    if (TImageStyle* style = image->css()) {
      box = getPaintRectByCSS(style);
      float y = pending.y - h;
      switch (style->verticalAlign()) {
        case VerticalAlign::Top: y = lineTop; break;
        case VerticalAlign::Middle: y = pending.y - pending.lineHeight * 0.5f - h * 0.5f; break;
        case VerticalAlign::Bottom: y = pending.y + pending.descent - h; break;
        default: break;
      }
      box.rect = SRect{pending.x, y, w, h};
      border = style->hasBorderLine();
    } else {
      box.rect = SRect{pending.x + image->alignX(), lineTop + image->alignY(), w, h};
      box.background = image->background();
    }
    beginPaint();
    fillRect(box);
    const std::string& source = image->sourceName();
    if (const std::uint64_t number = doc_ && !source.empty() ? doc_->getImageObjectNum(source) : 0) {
      const TImageFormat* object = g_formImage(source);
      drawImage(box.rect.left, box.rect.top, w, h, number, object);
    }
    endPaint();
    if (border) {
      beginPaint();
      drawRect(box);
      endPaint();
    }
  }
}
