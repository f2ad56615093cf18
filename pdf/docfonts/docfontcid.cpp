/*
 * Collects the UTF-16 units of the shown text in a bit set and embeds a subset made from them as a
 * composite font. objSpecs takes the set as it stands, so text registered after it is not in the
 * written subset.
 */
#include "pdf/docfonts/docfontcid.h"

#include "commons/core/encoding.h"
#include "commons/errors.h"
#include "commons/indirectobj.h"
#include "fnt/font.h"
#include "pdf/docfonts/compositefont.h"
#include "pdf/docfonts/fontobjects.h"

void TDocFontCID::initFont(std::int32_t key, const TFont& font) {
  TDocFont::initFont(key, font);
  toSubsets(kFixedChars);
}

std::uint32_t TDocFontCID::toSubsets(std::string_view text) {
  _warnBeyondTwoBytes(text);
  forEachUtf16Unit(text, [this](char16_t u) {
    // Counting only newly set bits keeps count_ equal to the size of the set, which charSet
    // reserves by.
    if (!chars_.test(u)) {
      chars_.set(u);
      ++count_;
    }
  });
  return count_;
}

std::vector<std::uint16_t> TDocFontCID::charSet() const {
  std::vector<std::uint16_t> list;
  list.reserve(count_);
  // The index is wider than 16 bits because it must reach 65536 to end the loop.
  for (std::uint32_t u = 0; u < chars_.size(); ++u)
    if (chars_.test(u)) list.push_back(static_cast<std::uint16_t>(u));
  return list;
}

std::uint64_t TDocFontCID::objSpecs(TObjects& objects) {
  const std::unique_ptr<TFont> copy = _fontCopy();
  const std::unique_ptr<TBuffer> subset = copy->makeSubsetCID(charSet());
  // Thrown before any object is added, so a failure leaves the table as it was.
  if (!subset) throw TException("Font '" + fontStyleKey_ + "' could not be subset for embedding");

  const SCompositeFontObjects o =
      addCompositeFontObjects(objects, {false, "", "To unocode map", "Font Description", "Cid to Gidmap", "Subset CID"});
  writeCompositeFont(o, *copy, copy->postscriptName(), symbolicFlags(copy->flags()), copy->maxSubsetUniChar(),
                     copy->getCid2GidMap(false), *subset);
  return o.type0->num();
}
