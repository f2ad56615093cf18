// Text output of the paper: lines of words as TJ arrays or Tj strings, with kerning
// pairs, letter spacing, justified spaces and stretched characters.
#include <array>
#include <charconv>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "commons/core/buffer.h"
#include "commons/core/encoding.h"
#include "commons/log.h"
#include "commons/textutil.h"
#include "commons/unicase.h"
#include "fnt/font.h"
#include "pdf/docfonts/docfont.h"
#include "pdf/docfonts/docfontcid.h"
#include "pdf/docfonts/docfontfull.h"
#include "pdf/docfonts/docfontstandard.h"
#include "pdf/docfonts/docfontttf.h"
#include "pdf/document/document.h"
#include "pdf/graphics/canvas/operands.h"
#include "pdf/graphics/canvas/pdfops.h"
#include "pdf/graphics/paper.h"
#include "pdf/views/wordkind.h"
#include "pdf/words/wordspace.h"

namespace {

bool isContinuationByte(unsigned char b) { return (b & 0xC0) == 0x80; }

// The length of the UTF-8 character that starts at i (1 for a stray byte).
std::size_t charLength(std::string_view text, std::size_t i) {
  std::size_t n = 1;
  while (i + n < text.size() && isContinuationByte(static_cast<unsigned char>(text[i + n]))) ++n;
  return n;
}

std::unique_ptr<TPDFOps> literal(const char* text) { return std::make_unique<TPDFOps>(text); }

// A displacement inside a TJ array; the operator is made only when it starts a line.
void addSpacing(graphics::TCanvas& c, std::int32_t units) {
  TPDFOps* last = c.glueTarget();
  if (!last) {
    c += std::make_unique<TSpacingOp>(units);
    return;
  }
  std::string& ops = last->opsText();
  // In an array only two numbers in a row need a blank; elsewhere fragments are blank-joined.
  if (c.inArray() ? last->endsWithNumber() : !ops.empty() && ops.back() != ' ') ops += ' ';
  addInt(ops, units);
}

// Bytes a literal string shows as they are: ASCII that needs no escape.
std::array<bool, 256> plainBytes() {
  std::array<bool, 256> plain{};
  for (unsigned c = 0; c < 128; ++c) plain[c] = !TBuffer::escapeChar(static_cast<std::uint8_t>(c));
  return plain;
}
const std::array<bool, 256> kPlain = plainBytes();

}  // namespace

void TPaper::textOut(float x, float y, const std::string& text, FontSubset subset) {
  if (!canvas_) return;
  graphics::TCanvas& c = *canvas_;
  c.beginText();
  c.textPosition(x, y, -1);
  const SFont font = c.structFont();
  std::vector<std::unique_ptr<TWord>> owned;
  std::size_t from = 0;
  std::size_t part = 0;
  for (;;) {
    const std::size_t blank = text.find(' ', from);
    const std::string piece = text.substr(from, blank == std::string::npos ? std::string::npos : blank - from);
    const bool last = blank == std::string::npos;
    if (part == 0) {
      owned.push_back(std::make_unique<TWordText>(doc_, piece, font, "", ""));
      if (!last) owned.push_back(std::make_unique<TWordSpace>(doc_, font, false));
    } else if (trimBoth(piece).empty()) {
      owned.push_back(std::make_unique<TWordSpace>(doc_, font, false));
    } else {
      owned.push_back(std::make_unique<TWordText>(doc_, piece, font, "", ""));
      if (!last) owned.push_back(std::make_unique<TWordSpace>(doc_, font, false));
    }
    if (last) break;
    from = blank + 1;
    ++part;
  }
  std::vector<TWord*> words;
  words.reserve(owned.size());
  for (auto& w : owned) words.push_back(w.get());
  _printLine(words, TextAlign::Left, subset);
  c.endText();
}

void TPaper::textOutStretch(float x, float y, float width, const std::string& text, FontSubset subset) {
  if (!canvas_) return;
  graphics::TCanvas& c = *canvas_;
  c.beginText();
  c.textPosition(x, y, -1);
  const SFont font = c.structFont();
  TDocFont* docFont = doc_ ? doc_->getFontByKey(font.fontKey()) : nullptr;
  std::vector<std::unique_ptr<TWord>> owned;
  float total = 0.0f;
  if (docFont && docFont->getFontObject() && !text.empty()) {
    for (std::size_t i = 0; i < text.size();) {
      const std::size_t n = charLength(text, i);
      owned.push_back(std::make_unique<TWordText>(doc_, text.substr(i, n), font, "", ""));
      total += owned.back()->width();
      i += n;
    }
  }
  float gap = width - total;
  if (owned.size() >= 2) gap = gap / static_cast<float>(owned.size() - 1);
  std::vector<TWord*> words;
  words.reserve(owned.size());
  for (auto& w : owned) {
    w->width(gap);
    words.push_back(w.get());
  }
  _printLine(words, TextAlign::Stretched, subset);
  c.endText();
}

void TPaper::_printLine(std::vector<TWord*>& words, TextAlign align, FontSubset subset) {
  if (words.empty() || !canvas_) return;
  graphics::TCanvas& c = *canvas_;
  const float size = c.font().size();
  const bool smallCaps = c.variant() == FontVariant::SmallCaps;
  switch (align) {
    case TextAlign::Stretched:
      c.openArray();
      for (TWord* w : words) {
        _addText(w->text(), subset);
        addSpacing(c, tjUnits(w->width(), size));
      }
      c.closeArray();
      // Outside the array the name joins its operator's text as the literal operator
      // would, without an operator made only to be glued and freed.
      c += std::string_view("TJ");
      break;
    case TextAlign::Justify: {
      c.openArray();
      const std::int32_t tracking = c.tracking();
      const FontKerning kerning = c.kerning();
      if (tracking == 0 && kerning != FontKerning::Normal && !smallCaps && _printJustified(words, size, subset)) {
        c.closeArray();
        c += std::string_view("TJ");
        break;
      }
      for (TWord* w : words) {
        if (w->isSpace()) {
          if (c.font().fontKey() <= 0) continue;
          if (tracking != 0) c += literal("()");
          addSpacing(c, tjUnits(w->width(), size));
          c.lastChar(0);  // no kerning pair spans the gap
          continue;
        }
        std::string upper;
        if (smallCaps) upper = utf8Upper(w->text());
        const std::string& text = smallCaps ? upper : w->text();
        if (tracking != 0)
          _addTextWithTracking(text, subset);
        else if (kerning == FontKerning::Normal)
          _addTextWithKerning(text, subset);
        else
          _addText(text, subset);
      }
      c.closeArray();
      c += std::string_view("TJ");
      break;
    }
    default: {
      std::string line;
      for (TWord* w : words) line += smallCaps ? utf8Upper(w->text()) : w->text();
      const std::int32_t tracking = c.tracking();
      const FontKerning kerning = c.kerning();
      // The pairs matter only to the kerned form; a font that cannot be had is told of all the same.
      const bool hasKern = _checkKerningData(line, tracking == 0 && kerning == FontKerning::Normal);
      if (tracking != 0) {
        c.openArray();
        _addTextWithTracking(line, subset);
        c.closeArray();
        c += std::string_view("TJ");
      } else if (hasKern && kerning == FontKerning::Normal) {
        c.openArray();
        _addTextWithKerning(line, subset);
        c.closeArray();
        c += std::string_view("TJ");
      } else if (!line.empty()) {
        // An empty line shows nothing: "Tj" without its string would break the stream.
        _addText(line, subset);
        c += std::string_view("Tj");
      }
      break;
    }
  }
  words.clear();
}

void TPaper::_addText(const std::string& text, FontSubset subset) {
  if (text.empty() || !canvas_) return;
  graphics::TCanvas& c = *canvas_;
  std::string upper;
  if (c.variant() == FontVariant::SmallCaps) upper = utf8Upper(text);
  const std::string& shown = c.variant() == FontVariant::SmallCaps ? upper : text;
  if (shown.empty()) return;
  c.lastChar(static_cast<std::uint8_t>(shown.back()));
  const std::int32_t key = c.font().fontKey();
  switch (_stringForm(key, subset)) {
    case StringForm::Wide: c += std::make_unique<TEscapedWideStringRawOps>(shown); break;
    case StringForm::Index: c += std::make_unique<TEscapedIndexStringRawOps>(doc_, subset, key, shown); break;
    case StringForm::Iso:
      // Most words join the line before them: their text goes there without an operator.
      if (TPDFOps* last = c.glueTarget()) {
        std::string& ops = last->opsText();
        if (!c.inArray() && !ops.empty() && ops.back() != ' ') ops += ' ';
        appendIsoString(ops, shown);
      } else {
        c += std::make_unique<TEscapedStringISORaw>(shown);
      }
      break;
  }
}

bool TPaper::_printJustified(const std::vector<TWord*>& words, float size, FontSubset subset) {
  graphics::TCanvas& c = *canvas_;
  const std::int32_t key = c.font().fontKey();
  if (_stringForm(key, subset) != StringForm::Iso) return false;
  TPDFOps* last = c.glueTarget();
  if (!last) return false;
  std::string& ops = last->opsText();
  // Strings end with ")", displacements with a digit: only a number after a number needs a blank.
  bool number = last->endsWithNumber();
  std::uint8_t lastChar = c.lastChar();
  // The pieces gather in a buffer that goes onto the operator's text a chunk at a time.
  constexpr std::size_t kRoom = 512, kNumber = 16;
  char buf[kRoom];
  std::size_t n = 0;
  // The spaces of a justified line are all as wide: their number is written once.
  float spaceWidth = kNoNumber;
  char digits[kNumber] = {};
  std::size_t digitCount = 0;
  for (TWord* w : words) {
    const WordKind kind = wordKind(*w);
    if (kind == WordKind::Space || (kind == WordKind::Other && w->isSpace())) {
      if (key <= 0) continue;
      if (n + 1 + kNumber > kRoom) {  // a blank, then the whole digit buffer
        ops.append(buf, n);
        n = 0;
      }
      if (number) buf[n++] = ' ';
      const float width = kind == WordKind::Space ? static_cast<TWordSpace*>(w)->TWordSpace::width() : w->width();
      if (!(width == spaceWidth)) {
        spaceWidth = width;
        digitCount = static_cast<std::size_t>(std::to_chars(digits, digits + kNumber, tjUnits(width, size)).ptr - digits);
      }
      std::memcpy(buf + n, digits, kNumber);  // all of it: a fixed copy, and the room is there
      n += digitCount;
      number = true;
      lastChar = 0;
      continue;
    }
    const std::string& text = kind == WordKind::Text ? static_cast<TWordText*>(w)->TWordText::text() : w->text();
    if (text.empty()) continue;
    lastChar = static_cast<std::uint8_t>(text.back());
    number = false;
    if (text.size() + 2 <= kRoom - n) {
      // Copied as it is checked; a text that needs escapes or is not ASCII is taken back.
      char* out = buf + n;
      *out++ = '(';
      bool plain = true;
      for (char ch : text) {
        plain &= kPlain[static_cast<unsigned char>(ch)];
        *out++ = ch;
      }
      if (plain) {
        *out++ = ')';
        n = static_cast<std::size_t>(out - buf);
        continue;
      }
    }
    ops.append(buf, n);
    n = 0;
    appendIsoString(ops, text);
  }
  ops.reserve(ops.size() + n + 4);  // room for "] TJ"
  ops.append(buf, n);
  c.lastChar(lastChar);
  return true;
}

TPaper::StringForm TPaper::_stringForm(std::int32_t key, FontSubset subset) {
  // The kind of the document font decides how its codes are written; the mode only when
  // the key has no font, so that a face registered in one mode and drawn in another
  // still writes the codes its font program reads. Keys are never reused, so the kind
  // found for a key stays right.
  if (key > 0 && key == formKey_) return form_;
  TDocFont* docFont = doc_ ? doc_->getFontByKey(key) : nullptr;
  StringForm form;
  if (dynamic_cast<TDocFontTTF*>(docFont))
    form = StringForm::Index;
  else if (dynamic_cast<TDocFontCID*>(docFont) || dynamic_cast<TDocFontFull*>(docFont))
    form = StringForm::Wide;
  else if (docFont)
    form = StringForm::Iso;
  else if (subset == FontSubset::Cid || subset == FontSubset::Full)
    return StringForm::Wide;
  else if (subset == FontSubset::Ttf)
    return StringForm::Index;
  else
    return StringForm::Iso;
  formKey_ = key;
  form_ = form;
  return form;
}

void TPaper::_addTextWithTracking(const std::string& text, FontSubset subset) {
  if (text.empty() || !canvas_) return;
  graphics::TCanvas& c = *canvas_;
  const std::string shown = c.variant() == FontVariant::SmallCaps ? utf8Upper(text) : text;
  const std::int32_t tracking = c.tracking();
  for (std::size_t i = 0; i < shown.size();) {
    const std::size_t n = charLength(shown, i);
    _addText(shown.substr(i, n), subset);
    addSpacing(c, -tracking);
    i += n;
  }
}

void TPaper::_addTextWithKerning(const std::string& text, FontSubset subset) {
  if (text.empty() || !canvas_) return;
  graphics::TCanvas& c = *canvas_;
  TDocFont* docFont = doc_ ? doc_->getFontByKey(c.font().fontKey()) : nullptr;
  TFont* font = docFont ? docFont->getFontObject() : nullptr;
  if (!font) return;
  auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  if (c.lastChar() != 0)
    if (const int k = font->getKernSpace(c.lastChar(), byte(0)); k != 0) addSpacing(c, -k);
  std::string piece;
  // A pair inside one multi-byte character would split the character: its number waits
  // until the character is whole.
  int pending = 0;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const unsigned char prev = byte(i - 1);
    if (prev == 0) continue;
    piece += static_cast<char>(prev);
    const int k = font->getKernSpace(prev, byte(i));
    if (isContinuationByte(byte(i))) {
      pending += k;
      continue;
    }
    const int total = pending + k;
    pending = 0;
    if (total != 0) {
      _addText(piece, subset);
      addSpacing(c, -total);
      piece.clear();
    }
  }
  if (byte(text.size() - 1) != 0) piece += text.back();
  if (!piece.empty()) _addText(piece, subset);
  if (pending != 0) addSpacing(c, -pending);
}

bool TPaper::_checkKerningData(const std::string& text, bool pairs) {
  if (!canvas_) return false;
  const std::int32_t key = canvas_->font().fontKey();
  TDocFont* docFont = doc_ ? doc_->getFontByKey(key) : nullptr;
  if (!docFont) return false;
  TFont* font = docFont->getFontObject();
  if (!font) {
    g_logExclamation(doc_->log(), "Font not found by key %d, when checking kerning data", key);
    return false;
  }
  if (text.empty() || !pairs) return false;
  std::uint8_t prev = canvas_->lastChar();
  for (char ch : text) {
    const auto b = static_cast<unsigned char>(ch);
    if (prev != 0 && font->getKernSpace(prev, b) != 0) return true;
    prev = b;
  }
  return false;
}
