#include "pdf/words/wordtext.h"

#include <cmath>

#include "commons/graphics/textspecs.h"
#include "commons/settings.h"
#include "commons/unicase.h"
#include "fnt/font.h"
#include "pdf/docfonts/docfont.h"
#include "pdf/document/document.h"
#include "pdf/hyphenation/hyphenator.h"
#include "pdf/words/utf16.h"
#include "pdf/words/wordalloc.h"
#include "pdf/words/wordcollection.h"

namespace {

constexpr char kSoftHyphenUtf8[] = "\xC2\xAD";

float finiteOr0(float v) { return std::isfinite(v) ? v : 0.0f; }

bool isLowerAscii(char c) { return c >= 'a' && c <= 'z'; }

// Without a font every UTF-16 unit is a six-hundredth of the size wide.
float widthWithoutFont(std::string_view text, float size) {
  float w = 0.0f;
  const float unit = size / 600.0f;
  forEachUtf16Unit(text, [&](char16_t) { w += unit; });
  return w;
}

// The first and last UTF-16 unit of a text (0 for an empty text).
char16_t firstUnit(std::string_view text) {
  char16_t first = 0;
  bool seen = false;
  forEachUtf16Unit(text, [&](char16_t u) {
    if (!seen) first = u, seen = true;
  });
  return first;
}

char16_t lastUnit(std::string_view text) {
  char16_t last = 0;
  forEachUtf16Unit(text, [&](char16_t u) { last = u; });
  return last;
}

// The length in bytes of the UTF-8 sequence a lead byte starts; 0 for a byte that
// starts none.
std::size_t sequenceLength(unsigned char b) {
  if (b < 0x80) return 1;
  if ((b & 0xE0) == 0xC0) return 2;
  if ((b & 0xF0) == 0xE0) return 3;
  if ((b & 0xF8) == 0xF0) return 4;
  return 0;
}

}  // namespace

// ---- Construction and copies ----

TWordText::TWordText(TPDFDocument* doc, const std::string& text, const SFont& font, const std::string& link,
                     const std::string& linkRef)
    : TWordText(doc, text, SWordLook::withLinks(SWordLook::fromFont(font), link, linkRef), false) {}

TWordText::TWordText(TPDFDocument* doc, const std::string& text, const STextSpecs& specs, const std::string& link,
                     const std::string& linkRef, bool headerNumber)
    : TWordText(doc, text, SWordLook::withLinks(SWordLook::fromSpecs(specs), link, linkRef), headerNumber) {}

TWordText::TWordText(TPDFDocument* doc, std::string text, TWordLookPtr look, bool headerNumber)
    : TWord(doc), text_(std::move(text)), look_(look ? std::move(look) : SWordLook::fromFont(SFont::create(0, 0.0f))) {
  headerNumber_ = headerNumber;
}

TWordText::TWordText(TPDFDocument* doc, std::string_view text, TWordLookPtr look)
    : TWord(doc), text_(text), look_(look ? std::move(look) : SWordLook::fromFont(SFont::create(0, 0.0f))) {}

TWordTextPtr TWordText::_copy(const std::string& text) const {
  return _linked(g_makeWord<TWordText>(doc_, text, look_, false));
}

TWordPtr TWordText::copy() const { return _copy(text_); }

TWordTextPtr TWordText::copyForCut() const {
  std::u16string units = utf8ToUtf16(text_);
  if (!units.empty() && isDashUnit(units.front())) units.erase(units.begin());
  if (!units.empty() && isDashUnit(units.back())) units.pop_back();
  return _copy(utf16ToUtf8(units));
}

void TWordText::reset() {
  cachedWidth_ = kNoNumber;
  cachedGroupWidth_ = kNoNumber;
}

void TWordText::text(const std::string& t) {
  text_ = t;
  reset();
}

TWordText& TWordText::operator+=(const std::string& more) {
  text_ += more;
  reset();
  return *this;
}

bool TWordText::useKerning() const {
  const TWordCollection* c = collection();
  return c && c->useKerning();
}

// ---- Measuring ----

TDocFont* TWordText::docFont() const {
  if (!doc_ || look_->font.fontKey() < 1) return nullptr;
  return doc_->getFontByKey(look_->font.fontKey());
}

float TWordText::measureText(const TFont* font, std::string_view text, float size, std::int64_t spacing,
                             bool kerning) {
  if (!font) return widthWithoutFont(text, size);
  float w = 0.0f;
  auto add = [&](char16_t u, std::int64_t kern) {
    if (u == kSoftHyphen) return;
    w += static_cast<float>(font->getCharWidth(u) + kern + spacing) * size / 1000.0f;
  };
  if (font->isStandard()) {
    // A standard font shows the Windows-1252 byte of each character ("?" for one the
    // code page lacks), and its widths are those of the bytes: an en dash measured by
    // its code point would take no room and run the line past its edge.
    std::size_t i = 0;
    while (i < text.size()) {
      const std::int32_t cp = utf8NextCodePoint(text, i);
      if (cp == kSoftHyphen) continue;
      const int byte = win1252Byte(cp);
      add(static_cast<char16_t>(byte < 0 ? '?' : byte), 0);
    }
    return w;
  }
  // Each character is measured whole; only a pair of two ASCII characters kerns, the
  // kerning going with the first of the two.
  char16_t prev = 0;
  bool havePrev = false;
  forEachUtf16Unit(text, [&](char16_t u) {
    if (havePrev) add(prev, kerning && prev < 0x80 && u < 0x80 ? font->getKernSpace(prev, u) : 0);
    prev = u;
    havePrev = true;
  });
  if (havePrev) add(prev, 0);
  return w;
}

namespace {

// The measures of a look for the document font: made again when the font is another.
// Null without a font object (the text is then measured without a font).
SLookMeasures* remeasured(TPDFDocument* doc, const SWordLook& look) {
  if (!doc || look.font.fontKey() < 1) return nullptr;
  const std::uint64_t generation = TDocFont::generation();
  TDocFont* df = doc->getFontByKey(look.font.fontKey());
  if (!df) return nullptr;
  const TFont* font = df->getFontObject();
  if (!font) return nullptr;
  SLookMeasures& m = look.measures.get();
  m.doc = doc;
  m.generation = generation;
  m.docFont = df;
  m.font = font;
  m.kernData = font->hasKernData();
  m.descent = kNoNumber;
  // Every ASCII advance at once: a look is measured again only for another document.
  const std::int64_t spacing = look.tracking;
  const float size = look.font.size();
  for (int c = 0; c < 128; ++c)
    m.ascii[c] = static_cast<float>(font->getCharWidth(c) + std::int64_t{0} + spacing) * size / 1000.0f;
  return &m;
}

// The measures of a look in the document; null without a document font or its font object.
inline SLookMeasures* measuresOf(TPDFDocument* doc, const SWordLook& look) {
  if (SLookMeasures* m = look.measures.of(doc, TDocFont::generation())) return m;
  return remeasured(doc, look);
}

// measureText without kerning for a text of ASCII characters alone in the look's size and
// tracking, each advance taken from the look's table (the same floats added in the same
// order); false, with width untouched, when a character is not ASCII.
bool asciiWidth(const SLookMeasures& m, std::string_view text, float& width) {
  float w = 0.0f;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x80) return false;
    w += m.ascii[c];
  }
  width = w;
  return true;
}

}  // namespace

const SLookMeasures* TWordText::kernlessMeasures(TPDFDocument* doc, const SWordLook& look) {
  if (look.font.fontKey() < 1) return nullptr;
  const SLookMeasures* m = measuresOf(doc, look);
  return m && !m->kernData ? m : nullptr;
}

void TWordText::premeasure(const SLookMeasures& m) {
  // Small capitals measure the upper case (see width()).
  if (look_->fontVariant == FontVariant::SmallCaps) return;
  float w = 0.0f;
  if (asciiWidth(m, text_, w)) cachedWidth_ = finiteOr0(w);
}

float TWordText::_measure(const std::string& text, bool kerning) const {
  const float size = look_->font.size();
  if (look_->font.fontKey() < 1) return widthWithoutFont(text, size);
  const TFont* font = nullptr;
  bool kernData = false;
  float w = 0.0f;
  if (SLookMeasures* m = measuresOf(doc_, *look_)) {
    // A font without kerning pairs gives the same widths without the pair walk.
    if (!(kerning && m->kernData) && asciiWidth(*m, text, w)) return w;
    font = m->font;
    kernData = m->kernData;
  } else {
    TDocFont* df = docFont();
    if (!df) return 0.0f;
    font = df->getFontObject();
    kernData = font && font->hasKernData();
  }
  const bool kern = kerning && kernData;
  w = measureText(font, text, size, look_->tracking, kern);
  if (kern && !text.empty()) {
    // A no-break space measures as any space, whatever word it is chained to.
    const TWord* n = next();
    if (n && n->isText() && !n->text().empty() && !isSpace()) {
      const char16_t last = lastUnit(text);
      char16_t first = firstUnit(n->text());
      const TWordText* t = n->asWordText();
      if (t && t->fontVariant() == FontVariant::SmallCaps && first >= u'a' && first <= u'z') first -= u'a' - u'A';
      if (last < 0x80 && first < 0x80) w += static_cast<float>(font->getKernSpace(last, first)) * size / 1000.0f;
    }
  }
  return w;
}

float TWordText::_plainWidth(const std::string& text) const {
  const float size = look_->font.size();
  if (look_->font.fontKey() < 1) return finiteOr0(widthWithoutFont(text, size));
  TDocFont* df = docFont();
  if (!df) return 0.0f;
  return finiteOr0(measureText(df->getFontObject(), text, size, 0, false));
}

float TWordText::_measureWidth() const {
  // Small capitals measure the capitals they are drawn with (the drawing's upper case
  // of the whole text, accented letters and words made outside a small-caps run too).
  const bool upper = look_->fontVariant == FontVariant::SmallCaps && !text_.empty();
  cachedWidth_ = finiteOr0(upper ? _measure(utf8Upper(text_), useKerning()) : _measure(text_, useKerning()));
  return cachedWidth_;
}

float TWordText::_measureGroupWidth() const {
  // Most words stand alone.
  if (!next_) return cachedGroupWidth_ = finiteOr0(width() + 0.0f);
  // The chain up to a space or a tab, or up to and with a cut; a no-break space goes on
  // with the words after it. Each text word of the chain gets its own group width on the
  // way back, so asking every word of a long chain costs the chain once, not once per word.
  std::vector<const TWord*> chain;
  float tail = 0.0f;
  for (const TWord* n = next(); n && (!n->isSpace() || n->isNoBreakSpace()) && !n->isTab(); n = n->next()) {
    const TWordText* t = n->asWordText();
    if (t && !n->isCut() && !n->isMarker() && !isNoNumber(t->cachedGroupWidth_)) {
      tail = t->cachedGroupWidth_;
      break;
    }
    chain.push_back(n);
    if (n->isCut()) break;
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    tail = (*it)->width() + tail;
    const TWordText* t = (*it)->asWordText();
    if (t && !(*it)->isCut() && !(*it)->isMarker()) t->cachedGroupWidth_ = finiteOr0(tail);
  }
  cachedGroupWidth_ = finiteOr0(width() + tail);
  return cachedGroupWidth_;
}

float TWordText::getDescent() const {
  // Lines ask every word of theirs for it again and again: kept with the look.
  if (SLookMeasures* m = measuresOf(doc_, *look_)) {
    if (isNoNumber(m->descent)) m->descent = finiteOr0(look_->font.size() * m->docFont->typoDescent() / -1000.0f);
    return m->descent;
  }
  TDocFont* df = docFont();
  return df ? finiteOr0(look_->font.size() * df->typoDescent() / -1000.0f) : 0.0f;
}

float TWordText::getHheaDescent() const {
  TDocFont* df = docFont();
  return df ? finiteOr0(look_->font.size() * df->hheaDescent() / -1000.0f) : 0.0f;
}

float TWordText::getAscent() const {
  TDocFont* df = docFont();
  return df ? finiteOr0(look_->font.size() * df->ascent() / 1000.0f) : 0.0f;
}

float TWordText::getHheaAscent() const {
  TDocFont* df = docFont();
  return df ? finiteOr0(look_->font.size() * df->hheaAscent() / 1000.0f) : 0.0f;
}

float TWordText::getCapHeight() const {
  TDocFont* df = docFont();
  return df ? finiteOr0(look_->font.size() * df->capHeight() / 1000.0f) : 0.0f;
}

float TWordText::getXHeight() const {
  TDocFont* df = docFont();
  return df ? finiteOr0(df->xHeight(look_->font.size())) : 0.0f;
}

// ---- Texts and looks ----

std::string TWordText::to_string() const {
  std::string out = text_;
  for (const TWord* n = next(); n && !n->isSpace() && !n->isBreak(); n = n->next()) {
    if ((n->isText() && !n->isRefNum()) || n->isCut()) out += n->text();
    if (n->isCut()) break;
  }
  return out;
}

bool TWordText::startWithCapitalLetter() const {
  if (text_.empty() || text_.front() < 'A' || text_.front() > 'Z') return false;
  return text_.find('-') == std::string::npos && text_.find(kSoftHyphenUtf8) == std::string::npos;
}

bool TWordText::match(const TWord* word) const {
  const TWordText* o = word ? word->asWordText() : nullptr;
  if (!o) return false;
  const SWordLook& a = *look_;
  const SWordLook& b = *o->look_;
  const float sa = a.font.size(), sb = b.font.size();
  return a.fontWeight == b.fontWeight && a.fontStyle == b.fontStyle &&
         a.decoration.enabled() == b.decoration.enabled() && a.font.fontKey() == b.font.fontKey() &&
         !std::isnan(sa) && !std::isnan(sb) && sa == sb && a.color == b.color &&
         a.backgroundColor == b.backgroundColor && isRefNum() == o->isRefNum() &&
         a.baselineShift == b.baselineShift && a.fontVariant == b.fontVariant;
}

bool TWordText::hasOneDesign() const {
  for (const TWord* n = next(); n && n->isText(); n = n->next())
    if (!match(n)) return false;
  return true;
}

void TWordText::removeLastChar() {
  if (text_.empty()) return;
  // Back to the lead byte of the last character; a byte that belongs to no complete
  // character goes alone.
  std::size_t at = text_.size() - 1;
  while (at > 0 && text_.size() - at < 4 && (static_cast<unsigned char>(text_[at]) & 0xC0) == 0x80) --at;
  if (sequenceLength(static_cast<unsigned char>(text_[at])) != text_.size() - at) at = text_.size() - 1;
  text_.erase(at);
  reset();
}

// ---- Dashes and cutting ----

std::int32_t TWordText::_indexOfDash(std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (isDashUnit(text[i])) return static_cast<std::int32_t>(i);
  return -1;
}

std::int32_t TWordText::_beginWithDash(std::u16string_view text) {
  if (text.empty()) return 0;
  return text.front() == kHyphenMinus ? 1 : text.front() == kSoftHyphen ? 2 : 0;
}

std::int32_t TWordText::_endWithDash(std::u16string_view text) {
  if (text.empty()) return 0;
  return text.back() == kHyphenMinus ? 1 : text.back() == kSoftHyphen ? 2 : 0;
}

const std::vector<std::int32_t>& TWordText::dashes() const {
  static const std::vector<std::int32_t> none;
  return dashes_ ? *dashes_ : none;
}

void TWordText::addDash(std::int32_t index) {
  if (!dashes_) dashes_ = std::make_unique<std::vector<std::int32_t>>();
  dashes_->push_back(index);
}

void TWordText::setDashes(const std::vector<std::int32_t>& positions) {
  TWordText* w = this;
  std::int64_t start = 0;
  std::int64_t length = static_cast<std::int64_t>(utf16Length(text_));
  for (std::int32_t p : positions) {
    while (w && p >= start + length) {
      start += length;
      TWord* n = w->next();
      w = n && n->isText() ? n->asWordText() : nullptr;
      if (w) length = static_cast<std::int64_t>(utf16Length(w->text_));
    }
    if (!w) break;
    if (p >= start) w->addDash(static_cast<std::int32_t>(p - start));
  }
}

TWordList TWordText::split() {
  TWordList out;
  for (TWord* w = this; w && w->isText(); w = w->next()) {
    TWordText* t = w->asWordText();
    if (!t) break;
    t->_splitOwn(out);
  }
  return out;
}

void TWordText::_splitOwn(TWordList& out) {
  const std::u16string units = utf8ToUtf16(text_);
  std::vector<std::u16string> parts;
  std::size_t from = 0;
  // Dashes out of order, repeated or outside the text would make empty or wrong parts.
  for (std::int32_t d : dashes()) {
    if (d <= 0 || static_cast<std::size_t>(d) <= from || static_cast<std::size_t>(d) > units.size()) continue;
    parts.emplace_back(units, from, static_cast<std::size_t>(d) - from);
    from = static_cast<std::size_t>(d);
  }
  dashes_.reset();
  if (parts.empty()) {
    out.push_back(copy());
    return;
  }
  std::u16string rest = units.substr(from);
  if (!rest.empty() && isDashUnit(rest.front())) rest.erase(rest.begin());
  if (rest.size() < 2 || (rest.size() == 2 && rest[1] == u'.'))
    parts.back() += rest;
  else
    parts.push_back(std::move(rest));
  for (const std::u16string& part : parts) {
    TWordPtr c = copy();
    c->text(utf16ToUtf8(part));
    out.push_back(std::move(c));
  }
}

TWordList TWordText::splitByHyphenator(THyphenator* hyphenator, Hyphens hyphens) {
  const std::string group = to_string();
  const std::u16string units = utf8ToUtf16(group);
  const std::int32_t dash = _indexOfDash(units);
  auto atFirstDash = [&]() -> TWordList {
    if (dash < 0) return {};
    setDashes({dash});
    return split();
  };
  if (!hyphenator || hyphens != Hyphens::Auto || !hyphenator->isInitialized())
    return hyphens == Hyphens::Manual ? atFirstDash() : TWordList();
  if (dash > 0) return atFirstDash();
  std::vector<std::int32_t> indexes;
  if (_beginWithDash(units) != 0) {
    indexes = hyphenator->getHyphensIndexesByWord(utf16ToUtf8(std::u16string_view(units).substr(1)));
    for (std::int32_t& i : indexes) ++i;
  } else {
    indexes = hyphenator->getHyphensIndexesByWord(group);
  }
  if (hyphenator->method() == HyphenatorMethod::Voikko) {
    // The outside library knows nothing of the minimum lengths.
    if (!indexes.empty() && indexes.front() < hyphenator->leftMin()) indexes.erase(indexes.begin());
    if (indexes.size() >= 2 && static_cast<std::int64_t>(units.size()) - indexes.back() < hyphenator->rightMin())
      indexes.pop_back();
  }
  setDashes(indexes);
  return split();
}

// ---- Small capitals ----

TWordList TWordText::createSmallCapsWords(TPDFDocument* doc, const std::string& text, const STextSpecs& specs) {
  return createSmallCapsWords(doc, text, SWordLook::fromSpecs(specs));
}

TWordList TWordText::createSmallCapsWords(TPDFDocument* doc, const std::string& text, const TWordLookPtr& look) {
  TWordList out;
  if (look->fontVariant != FontVariant::SmallCaps) {
    out.push_back(std::make_shared<TWordText>(doc, text, SWordLook::withLinks(look, "", ""), false));
    return out;
  }
  float scale = 0.75f;
  if (std::shared_ptr<TSettings> settings = g_settings) scale = settings->scaleSmallCaps();
  const TWordLookPtr plain = SWordLook::withLinks(look, "", "");
  TWordLookPtr smaller;
  std::size_t i = 0;
  while (i < text.size()) {
    const bool lower = isLowerAscii(text[i]);
    std::size_t j = i + 1;
    while (j < text.size() && isLowerAscii(text[j]) == lower) ++j;
    if (lower && !smaller) smaller = SWordLook::withSize(plain, plain->font.size() * scale);
    out.push_back(std::make_shared<TWordText>(doc, text.substr(i, j - i), lower ? smaller : plain, false));
    i = j;
  }
  return out;
}
