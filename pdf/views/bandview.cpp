#include "pdf/views/bandview.h"

#include <algorithm>
#include <cmath>

#include "commons/core/encoding.h"
#include "commons/log.h"
#include "css/textstyles.h"
#include "pdf/document/document.h"
#include "pdf/graphics/boundsbox.h"
#include "pdf/graphics/canvas/canvas.h"
#include "pdf/document/links.h"
#include "pdf/views/typographyview.h"
#include "pdf/views/wordkind.h"
#include "pdf/words/wordleader.h"
#include "pdf/words/wordspace.h"
#include "pdf/words/wordtext.h"

namespace {

bool kerningOf(TTypographyView* line) {
  TViewStyle* s = line ? line->css() : nullptr;
  return !s || s->fontKerning() != FontKerning::None;
}

float sidePaddings(TTypographyView* line) {
  TView* p = line ? line->parentView() : nullptr;
  if (!p) return 0.0f;
  const SCellBox b = p->getPaddings();
  return b.left + b.right;
}

// The look of a text word whose height and metrics come from its look alone (a leader
// answers none of them); null for any other word.
const SWordLook* lookOf(const TWord& w, const TWordText* t) {
  return t && !w.isLeader() ? t->look().get() : nullptr;
}

// The words of one look answer alike, so a word of the look just asked is passed over:
// the largest stays the same.
template <class Get>
float largestMetric(const TWordList& words, Get get) {
  float best = 0.0f;
  const SWordLook* last = nullptr;
  for (const TWordPtr& w : words) {
    const TWordText* t = w->isText() ? w->asWordText() : nullptr;
    if (!t) continue;
    const SWordLook* look = lookOf(*w, t);
    if (look && look == last) continue;
    best = std::max(best, get(*t));
    last = look;
  }
  return best;
}

}  // namespace

TBandView::TBandView(TTypographyView* line, float left, float width, float obstacleWidth, Placement placement)
    : width_(width),
      words_(kerningOf(line)),
      left_(left),
      obstacleWidth_(obstacleWidth),
      line_(line),
      placement_(placement),
      paddings_(sidePaddings(line)) {}

float TBandView::top() const {
  TView* p = line_ ? line_->parentView() : nullptr;
  return p ? p->top() : 0.0f;
}

float TBandView::wordsHeight() const {
  float h = 0.0f;
  for (const TWordPtr& w : words_.all()) h = std::max(h, w->height());
  return h;
}

void TBandView::findLinkRefs(std::uint32_t page, TPageTargets& refs) {
  if (!hasLinkRefs()) return;
  for (const TWordPtr& w : words_.all())
    if (!w->linkRef().empty()) refs[w->linkRef()] = page;
}

// The words' x must be known: the line positions them before it asks its bands.
void TBandView::setLinksAndPageNums(TLinks* links, std::uint32_t page) {
  if (!links || !line_) return;
  // Most bands have neither: their place on the paper is not worked out.
  if (!hasLinks() && !hasLinkRefs()) return;
  TPDFDocument* d = line_->doc();
  TLog* log = d ? d->log().get() : nullptr;
  const float left = line_->paperLeft() + this->left();
  const float top = line_->paperTop();
  if (hasLinks()) {
    const float height = line_->lineHeight();
    // One box for each run of words with the same link; spaces between them join in.
    const std::string* link = nullptr;
    SBoundsBox box;
    auto close = [&] {
      if (link && !links->setupLink(*link, page, box, 0.0f))
        g_logInfo(log, "Failed to set link '%s' at page %d", *link, page);
      link = nullptr;
    };
    for (const TWordPtr& w : words_.all()) {
      const std::string& l = w->link();
      if (l.empty()) {
        if (!w->isSpace()) close();
        continue;
      }
      const float x = left + w->left();
      if (link && *link == l) {
        box.right = x + w->width();
        continue;
      }
      close();
      link = &l;
      box = SBoundsBox{};
      box.left = x;
      box.top = top;
      box.right = x + w->width();
      box.height = height;
    }
    close();
  }
  if (hasLinkRefs()) {
    const std::string* last = nullptr;
    for (const TWordPtr& w : words_.all()) {
      const std::string& ref = w->linkRef();
      if (ref.empty() || (last && *last == ref)) continue;
      last = &ref;
      if (!links->setupLinkRef(ref, page, top))
        g_logInfo(log, "No link found by reference '%s' at page %d", ref, page);
    }
  }
}

void TBandView::setLinksAndPageNumsForWords(TLinks* links, std::uint32_t page, std::uint32_t pagesCount,
                                            const TPageTargets& refs, const TNumberGenerators& numbers) {
  prepareNumbers(links, page, pagesCount, refs, numbers);
}

bool TBandView::prepareNumbers(TLinks* links, std::uint32_t page, std::uint32_t pagesCount, const TPageTargets& refs,
                               const TNumberGenerators& numbers) {
  if (!hasRefNums()) return false;
  bool resized = false;
  // A number wider or narrower than its placeholder moves what follows it and, on a centred
  // or right-aligned line, the whole line: the caller places the words again.
  for (const TWordPtr& w : words_.all()) {
    if (!w->isRefNum()) continue;
    const float before = w->width();
    w->prepare(links, page, pagesCount, refs, numbers);
    const float delta = w->width() - before;
    if (delta != 0.0f && std::isfinite(delta)) {
      wordsWidth_ += delta;
      resized = true;
    }
  }
  return resized;
}

const TWordText* TBandView::firstText() const {
  for (const TWordPtr& w : words_.all())
    if (w->isText())
      if (const TWordText* t = w->asWordText()) return t;
  return nullptr;
}

SFont TBandView::font() const {
  const TWordText* t = firstText();
  return t ? t->font() : SFont();
}

SColor TBandView::color() const {
  const TWordText* t = firstText();
  return t ? t->color() : SColor("black");
}

FontVariant TBandView::variant() const {
  for (const TWordPtr& w : words_.all())
    if (w->isText() && !w->isSpace())
      if (const TWordText* t = w->asWordText()) return t->fontVariant();
  return FontVariant::Normal;
}

std::int32_t TBandView::tracking() const {
  const TWordText* t = firstText();
  return t ? t->tracking() : 0;
}

FontSubset TBandView::subsetMode() const {
  const TWordList& all = words_.all();
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if ((*it)->isText())
      if (const TWordText* t = (*it)->asWordText()) return t->fontSubset();
  return FontSubset::Standard;
}

float TBandView::largest(Metric m, float (TWordText::*get)() const) const {
  return cached(m, [&] { return largestMetric(words_.all(), [get](const TWordText& t) { return (t.*get)(); }); });
}

float TBandView::getDescent() const {
  if (metrics_.known(kDescent)) return metrics_.get(kDescent);
  // Every line asks its descent and then its height: the heights come with the same walk
  // over the words. A text word's height is its look's font size (a leader's is none),
  // so a word of the look just asked is passed over for both.
  float best = 0.0f, high = 0.0f;
  const SWordLook* last = nullptr;
  for (const TWordPtr& w : words_.all()) {
    const TWordText* t = w->isText() ? w->asWordText() : nullptr;
    if (!t) {
      high = std::max(high, w->height());
      continue;
    }
    const SWordLook* look = lookOf(*w, t);
    if (look && look == last) continue;
    best = std::max(best, t->getDescent());
    high = std::max(high, look ? look->font.size() : w->height());
    last = look;
  }
  metrics_.put(kDescent, best);
  metrics_.offer(kHeight, high);
  return best;
}
float TBandView::getHheaDescent() const {
  return largest(kHheaDescent, &TWordText::getHheaDescent);
}
float TBandView::getAscent() const {
  return largest(kAscent, &TWordText::getAscent);
}
float TBandView::getHheaAscent() const {
  return largest(kHheaAscent, &TWordText::getHheaAscent);
}
float TBandView::getCapHeight() const {
  return largest(kCapHeight, &TWordText::getCapHeight);
}
float TBandView::getXHeight() const {
  return largest(kXHeight, &TWordText::getXHeight);
}

const TBandView::SSummary& TBandView::summary() const {
  if (summaryKnown_) return summary_;
  SSummary& u = summary_;
  u = SSummary{};
  const TWordList& all = words_.all();
  const std::size_t n = all.size();
  // Backgrounds, decorations and links come from a text's look: the words of a run ask once.
  const SWordLook* last = nullptr;
  bool oneLook = n > 0;
  for (std::size_t i = 0; i < n; ++i) {
    const TWord& w = *all[i];
    const WordKind kind = wordKind(w);
    if (kind != WordKind::Other) {
      if (kind == WordKind::Space) {
        if (i + 1 < n) ++u.spaces;
        if (static_cast<const TWordSpace&>(w).TWordSpace::isFixed()) oneLook = false;
      }
      const SWordLook* look = static_cast<const TWordText&>(w).look().get();
      if (look == last) continue;
      if (last) oneLook = false;
      last = look;
      u.backgrounds = u.backgrounds || look->backgroundColor.enabled();
      u.decorations = u.decorations || look->decoration.enabled();
      u.links = u.links || !look->link.empty();
      u.linkRefs = u.linkRefs || !look->linkRef.empty();
      continue;
    }
    oneLook = false;
    if (w.isBreak()) ++u.breaks;
    if (i + 1 < n && w.isSpace()) ++u.spaces;
    u.backgrounds = u.backgrounds || w.hasBackground();
    u.decorations = u.decorations || w.hasDecorations();
    u.links = u.links || !w.link().empty();
    u.linkRefs = u.linkRefs || !w.linkRef().empty();
    u.refNums = u.refNums || w.isRefNum();
    u.images = u.images || w.isImage();
  }
  if (all.empty()) u.spaces = -1;
  if (oneLook) u.oneLook = last;
  summaryKnown_ = true;
  return u;
}

std::int32_t TBandView::countBreaks() const { return summary().breaks; }

std::int32_t TBandView::spaces() const { return summary().spaces; }

float TBandView::totalContentWidth(float before, float after) const {
  float w = before + indent_ + wordsWidth_;
  const TWordList& all = words_.all();
  if (!all.empty() && all.back()->isSpace()) w -= all.back()->width();
  return w + after;
}

float TBandView::wordsContentWidthForJustify() const {
  float w = indent_ + paddings_;
  for (const TWordPtr& word : words_.all()) {
    const WordKind kind = wordKind(*word);
    if (kind == WordKind::Space || (kind == WordKind::Other && word->isSpace())) continue;
    w += wordWidth(*word, kind);
  }
  return w;
}

std::int32_t TBandView::getLeadersCount() const {
  return static_cast<std::int32_t>(
      std::count_if(words_.all().begin(), words_.all().end(), [](const TWordPtr& w) { return w->isLeader(); }));
}

float TBandView::leaderRoom(float before, float after) const {
  float percent = 0.0f, given = 0.0f;
  for (const TWordPtr& w : words_.all())
    if (w->isLeader())
      if (const auto* leader = dynamic_cast<const TWordLeader*>(w.get())) {
        percent += leader->roomPercent();
        given += leader->givenRoom();
      }
  // A band already over-full leaves no room, never a negative one. The float after the
  // band is no room of its: the words after a leader would stand over it.
  float room = std::max(0.0f, width() - totalContentWidth(before, after) - given);
  if (percent > 100.0f) room = room * 100.0f / percent;
  return room;
}

bool TBandView::hasWord(const std::string& text) const {
  return std::any_of(words_.all().begin(), words_.all().end(),
                     [&](const TWordPtr& w) { return w->isText() && w->text() == text; });
}

bool TBandView::hasBackgrounds() const { return summary().backgrounds; }

bool TBandView::hasDecorations() const { return summary().decorations; }

bool TBandView::hasLinks() const { return summary().links; }

bool TBandView::hasLinkRefs() const { return summary().linkRefs; }

bool TBandView::hasRefNums() const { return summary().refNums; }

bool TBandView::hasImages() const { return summary().images; }

const SWordLook* TBandView::oneLook() const { return summary().oneLook; }

bool TBandView::isLastWordEndPoint() const {
  const TWordList& all = words_.all();
  for (std::size_t i = all.size(); i > 1; --i) {
    const TWordPtr& w = all[i - 1];
    if (w->isText() && !w->isSpace()) {
      const std::string& t = w->text();
      return !t.empty() && t.back() == '.';
    }
  }
  return false;
}

WordFitter TBandView::isFit(TWord* word, bool useWidth) const {
  const float w = word ? word->calcWidth(line_, useWidth) : 0.0f;
  const float used = spaceLeft();
  if (isEmpty()) return WordFitter::SkipBand;
  if (used + w > width()) {
    if (!words_.all().empty()) {
      const Placement p = computePlacement();
      return p == Placement::Only || p == Placement::Last ? WordFitter::LineFinished : WordFitter::Overflow;
    }
    return overLong(w);
  }
  return WordFitter::Placed;
}

bool TBandView::hasRoomFor(TWord* word, bool useWidth) const {
  return word && !isEmpty() && spaceLeft() + word->calcWidth(line_, useWidth) <= width();
}

bool TBandView::wouldStandAlone(TWord* word) const {
  if (!word || hasWords() || isEmpty() || hasRoomFor(word, false)) return false;
  return !line_ || !line_->besideFloats();
}

// A word wider than this empty band goes alone onto it, unless floats narrow the line:
// then a later band with the room takes it, else the word waits for the next line, and
// when it was to be the line's first, the line moves below the floats. Drawn on the
// narrow band it would stand over the float or past the column.
WordFitter TBandView::overLong(float width) const {
  if (!line_ || !line_->besideFloats()) return WordFitter::Placed;
  if (line_->laterBandTakes(this, width)) return WordFitter::Overflow;
  if (line_->getBandsCountWidthContents() == 0) line_->wantsBelowFloats();
  return WordFitter::LineFinished;
}

WordFitter TBandView::tryAdd(const TWordPtr& word) { return place(TWordPtr(word)); }

WordFitter TBandView::place(TWordPtr&& word) {
  TWord* w = word.get();
  const WordFitter r = isFit(w, false);
  if (r != WordFitter::Placed) return r;
  addForce(std::move(word));
  return w->isBreak() ? WordFitter::LineFinished : WordFitter::Placed;
}

WordFitter TBandView::placeKnown(TWordCollection& words) {
  WordFitter r = WordFitter::Placed;
  bool added = false;
  // An empty band counts the words that fit first, so that its list gets its room at once
  // rather than by doublings that reach the heap's slower sizes; one more for a word
  // placed too long.
  if (words_.all().empty()) {
    float used = spaceLeft();
    std::size_t n = 0;
    for (TWord* w = words.get(); w && w->kind() != TWord::Kind::Unknown; w = words.get(++n)) {
      const auto* t = static_cast<const TWordText*>(w);
      if (used + t->TWordText::groupWidth() > this->width()) break;
      used += w->kind() == TWord::Kind::Space ? static_cast<const TWordSpace*>(w)->TWordSpace::width()
                                              : t->TWordText::width();
    }
    words_.reserveMore(n + 1);
  }
  while (TWord* w = words.get()) {
    const TWord::Kind kind = w->kind();
    if (kind == TWord::Kind::Unknown) break;
    const auto* t = static_cast<const TWordText*>(w);
    // What isFit asks: the group's width (neither kind has a calcWidth of its own).
    const float width = t->TWordText::groupWidth();
    const float used = spaceLeft();
    if (isEmpty()) {
      r = WordFitter::SkipBand;
      break;
    }
    if (used + width > this->width()) {
      if (!words_.all().empty()) {
        const Placement p = computePlacement();
        r = p == Placement::Only || p == Placement::Last ? WordFitter::LineFinished : WordFitter::Overflow;
        break;
      }
      if ((r = overLong(width)) != WordFitter::Placed) break;
    }
    // Placed, as addForce places it; neither kind is a break.
    words_.append(words.getPtr());
    wordsWidth_ += kind == TWord::Kind::Space ? static_cast<const TWordSpace*>(w)->TWordSpace::width() : t->TWordText::width();
    added = true;
    words.wordDone();
  }
  if (added) wordsChanged();
  return r;
}

void TBandView::addForce(const TWordPtr& word) { addForce(TWordPtr(word)); }

void TBandView::addForce(TWordPtr&& word) {
  if (!word) return;
  // Measured once it joined the band's collection, as that may decide its kerning.
  TWord* w = word.get();
  words_.append(std::move(word));
  wordsWidth_ += w->width();
  wordsChanged();
}

void TBandView::dropLastWord() {
  if (words_.all().empty()) return;
  wordsWidth_ -= words_.all().back()->width();
  words_.dropLastAppended();
  if (words_.all().empty()) wordsWidth_ = 0.0f;
  wordsChanged();
}

void TBandView::wordsChanged() {
  metrics_.clear();
  summaryKnown_ = false;
  if (line_) line_->bandsChanged();
}

void TBandView::widthsChanged() {
  float sum = 0.0f;
  for (const TWordPtr& w : words_.all()) sum += wordWidth(*w, wordKind(*w));
  wordsWidth_ = sum;
}

bool TBandView::stretchSpaces(float width, float& indent, bool place) {
  float sum = 0.0f;
  // While every word is a plain text or space (all of fixed width) they are placed on the way.
  float x = 0.0f, first = indent;
  for (const TWordPtr& w : words_.all()) {
    const WordKind kind = wordKind(*w);
    if (kind == WordKind::Space) {
      static_cast<TWordSpace&>(*w).TWordSpace::width(width);
    } else if (kind == WordKind::Other) {
      if (w->isSpace()) w->width(width);
      place = false;
    }
    const float own = wordWidth(*w, kind);
    sum += own;
    if (place) {
      w->left(x + first);
      x += own + first;
      first = 0.0f;
    }
  }
  wordsWidth_ = sum;
  if (place) indent = first;
  return place;
}

void TBandView::initFont(graphics::TCanvas* canvas) const {
  if (!canvas) return;
  // All four come from the first text word (a space is no text word).
  const TWordText* t = firstText();
  if (t) {
    canvas->font(t->font());
    canvas->brush().color(t->color());
    canvas->variant(t->fontVariant());
    canvas->tracking(t->tracking());
  } else {
    canvas->font(SFont());
    canvas->brush().color(SColor("black"));
    canvas->variant(FontVariant::Normal);
    canvas->tracking(0);
  }
  TViewStyle* s = line_ ? line_->css() : nullptr;
  canvas->kerning(s ? s->fontKerning() : FontKerning::Auto);
}

void TBandView::textIndent(float value) {
  indent_ = index() == 0 && value == value ? value : 0.0f;
}

long TBandView::index() const { return line_ ? line_->getBandIndex(this) : -1; }

float TBandView::start() const {
  const TWordList& all = words_.all();
  return left() + (all.empty() ? 0.0f : all.front()->left());
}

Placement TBandView::computePlacement() const {
  if (!line_) return placement_;
  const long n = line_->getBandViewsCount();
  if (n < 2) return Placement::Only;
  const long i = index();
  if (i == 0) return Placement::First;
  if (i == n - 1) return Placement::Last;
  return Placement::Middle;
}

bool tryHyphenation(TWordCollection& words, TBandView* band, Hyphens hyphens, THyphenator* hyphenator) {
  if (!hyphenator || !band) return false;
  TWord* first = words.get();
  if (!first || !first->isText() || first->isRefNum()) return false;
  TWordText* word = first->asWordText();
  if (!word) return false;
  if (word->startWithCapitalLetter() && !band->isLastWordEndPoint()) return false;
  if (!word->hasOneDesign()) return false;
  const TWordList parts = word->splitByHyphenator(hyphenator, hyphens);
  // The words joined to this one (no space between) are split too, one part each; they
  // stay pending where they are, so only this word's own parts are placed or kept.
  std::size_t joined = 0;
  for (TWord* w = word->next(); w && w->isText() && w->asWordText(); w = w->next()) ++joined;
  if (parts.size() <= joined) return false;
  const std::size_t own = parts.size() - joined;
  std::shared_ptr<TWordText> lastAdded;
  std::size_t added = 0;
  for (std::size_t i = 0; i < own; ++i) {
    TWordText* part = parts[i]->asWordText();
    if (!part) return false;
    std::shared_ptr<TWordText> probe = part->copyForCut();
    if (utf8ToUtf16(part->text()).size() > 1) *probe += "-";
    // Even on an empty band: a part too wide for it is no better than the whole word.
    if (band->hasRoomFor(probe.get(), true)) {
      lastAdded = part->copyForCut();
      band->addForce(lastAdded);
      ++added;
      continue;
    }
    if (!added) return false;
    *lastAdded += "-";
    band->widthsChanged();
    std::shared_ptr<TWordText> rest = part->copyForCut();
    for (std::size_t j = i + 1; j < own; ++j) *rest += parts[j]->text();
    words.cut(rest);
    return true;
  }
  // Every part fitted, so the whole word would have: keep it whole for the next line
  // rather than showing its text twice.
  for (std::size_t i = 0; i < added; ++i) band->dropLastWord();
  return false;
}
