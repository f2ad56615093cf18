/*
 * Embeds the rebuilt face whole as a composite font, with widths asked for up to code 0xFFFF. The
 * inherited toSubsets records nothing and only warns about characters above U+FFFF.
 */
#include "pdf/docfonts/docfontfull.h"

#include "commons/errors.h"
#include "commons/indirectobj.h"
#include "fnt/font.h"
#include "pdf/docfonts/compositefont.h"

std::uint64_t TDocFontFull::objSpecs(TObjects& objects) {
  const std::unique_ptr<TFont> copy = _fontCopy();
  const std::unique_ptr<TBuffer> whole = copy->repackage();
  if (!whole) throw TException("Font '" + fontStyleKey_ + "' could not be rebuilt for embedding");

  const SCompositeFontObjects o = addCompositeFontObjects(
      objects, {true, "CIDFont glyph descriptions", "To Unicode", "Font descriptor", "Embed CIDToGIDMap", ""});
  // The face's flags pass unchanged here, unlike in the cid subset, which forces Symbolic.
  writeCompositeFont(o, *copy, copy->postscriptName() + "-FULL", copy->flags(), 0xFFFF, copy->getCid2GidMap(true),
                     *whole);
  return o.type0->num();
}
