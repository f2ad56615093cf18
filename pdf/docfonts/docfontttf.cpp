/*
 * Embeds a face as a simple font with at most 256 one-byte codes. Text passes through _position,
 * which gives each new UTF-16 unit the next slot in chars_ and notes the slot in positions_.
 * objSpecs later walks chars_ in slot order, so the widths, the ToUnicode entries and the list
 * handed to the subset agree on each code. initFont has to come before any text, because ASCII
 * codes are returned on the assumption that the first 128 slots are filled.
 */
#include "pdf/docfonts/docfontttf.h"

#include "commons/core/encoding.h"
#include "commons/directobj.h"
#include "commons/errors.h"
#include "commons/indirectobj.h"
#include "commons/log.h"
#include "commons/strformat.h"
#include "fnt/font.h"
#include "pdf/docfonts/fontobjects.h"
#include "pdf/document/document.h"

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void appendHex(std::string& out, unsigned v, int digits) {
  // The highest digit comes first: 0x41 with 4 digits is shifted by 12, 8, 4 and 0, giving 0041.
  for (int d = digits - 1; d >= 0; --d) out += kHex[(v >> (4 * d)) & 0xF];
}

}  // namespace

TDocFontTTF::TDocFontTTF(TPDFDocument* document) : TDocFont(document), positions_(0x10000, 0) {
  chars_.reserve(kMaxCodes);
}

void TDocFontTTF::initFont(std::int32_t key, const TFont& font) {
  TDocFont::initFont(key, font);
  // The list must be empty at this point, so that each ASCII unit lands on the slot equal to its
  // own value.
  for (std::uint16_t u = 0; u < 128; ++u) chars_.push_back(u);
}

std::uint32_t TDocFontTTF::_position(char16_t unit) {
  if (unit < 128) return unit;
  // 0 can mean "none yet" because units stored in this table have slots from 128 on.
  if (const std::uint8_t at = positions_[unit]) return at;
  // Tested before the cast below: slot 255 is the last that fits a byte, and 256 would wrap to 0.
  if (chars_.size() >= kMaxCodes) {
    if (!warnedFull_) {
      warnedFull_ = true;
      g_logExclamation(document_ ? document_->log() : nullptr,
                       "Font '%s' shows more than %u characters, which its ttf subset cannot hold; the others "
                       "are shown as code 0. Use the cid subset for this face",
                       fontStyleKey_, static_cast<unsigned>(kMaxCodes));
    }
    return 0;
  }
  const auto at = static_cast<std::uint8_t>(chars_.size());
  chars_.push_back(unit);
  positions_[unit] = at;
  return at;
}

std::uint32_t TDocFontTTF::toSubsets(std::string_view text) {
  _warnBeyondTwoBytes(text);
  std::uint32_t sum = 0;
  // "AB" gives 65 + 66 = 131, so the sum is a usable code only for a text of one unit.
  forEachUtf16Unit(text, [&](char16_t u) { sum += _position(u); });
  return sum;
}

std::uint64_t TDocFontTTF::objSpecs(TObjects& objects) {
  const std::unique_ptr<TFont> copy = _fontCopy();
  const std::string& name = copy->postscriptName();

  // Widths and descriptor numbers first: the simple subset turns the copy's widths into
  // font units.
  const std::uint16_t fallback = copy->defaultWidth();
  std::string widths = "[";
  std::string bfchar;
  // A line such as "<41> <0041>" takes 12 bytes with its newline, so the string does not grow
  // again in the loop.
  bfchar.reserve(chars_.size() * 14);
  for (std::size_t i = 0; i < chars_.size(); ++i) {
    const std::uint16_t u = chars_[i];
    auto w = static_cast<std::uint16_t>(u != 0 ? copy->getCharWidth(u) : 0);
    // Unit 0 and characters whose width is 0 or 0xFFFF get the font's default width, so every slot
    // has an entry in Widths.
    if (w == 0 || w == 0xFFFF) w = fallback;
    if (i > 0) widths += ' ';
    appendInt(widths, w);
    bfchar += '<';
    appendHex(bfchar, static_cast<unsigned>(i), 2);
    bfchar += "> <";
    appendHex(bfchar, u, 4);
    bfchar += ">\n";
  }
  widths += ']';
  const std::int32_t flags = symbolicFlags(copy->flags());
  const std::string bbox = fontBBoxText(*copy);
  const std::int32_t stemV = copy->stemV();
  const std::string count = strFormat("%d beginbfchar\n", static_cast<std::int64_t>(chars_.size()));
  const std::string cmap = toUnicodeCMap("<00> <FF>", count + bfchar + "endbfchar\n");
  const std::unique_ptr<TBuffer> subset = copy->makeSubset(chars_);
  // The table has not been touched yet, so a failure adds no partial font.
  if (!subset) throw TException("Font '" + fontStyleKey_ + "' could not be subset for embedding");

  // All objects are added before any is filled, as the entries refer to numbers that exist only
  // then; the order of these calls sets the numbering.
  TIndirectObject* font = objects.add(0);
  TDirectObject* widthsObj = objects.addDirect(widths);
  TIndirectObject* descriptor = objects.add(0);
  TIndirectObject* toUnicode = objects.add(0);
  TIndirectObject* file = objects.add(0);

  font->args({"Type", "Font"});
  setNameEntry(*font, "BaseFont", name);
  font->args({"Subtype", "TrueType"});
  font->args("FirstChar").value = "0";
  // The last code is one less than the count: with only the ASCII slots filled, 128 characters
  // give 127.
  font->args("LastChar").value = strFormat("%d", static_cast<std::int64_t>(chars_.size()) - 1);
  font->args("Widths").value = objRef(widthsObj->num());
  font->args("FontDescriptor").value = objRef(descriptor->num());
  font->args("ToUnicode").value = objRef(toUnicode->num());

  descriptor->comment("Description");
  descriptor->args({"Type", "FontDescriptor"});
  setNameEntry(*descriptor, "FontName", name);
  descriptor->args("Flags").value = strFormat("%d", flags);
  addMetricEntries(*descriptor, *copy);
  descriptor->args("FontBBox").value = bbox;
  descriptor->args("Leading").value = "0";
  descriptor->args("StemV").value = strFormat("%d", stemV);
  descriptor->args("MissingWidth").value = strFormat("%u", fallback);
  descriptor->args("FontFile2").value = objRef(file->num());

  toUnicode->comment("To unocode map");
  const TMemory cmapBytes(cmap);
  toUnicode->setStream(&cmapBytes, "");

  file->comment("Subset");
  file->setStream(subset.get(), "");
  return font->num();
}
