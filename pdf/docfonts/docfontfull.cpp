#include "pdf/docfonts/docfontfull.h"

#include "commons/errors.h"
#include "commons/indirectobj.h"
#include "fnt/font.h"
#include "pdf/docfonts/compositefont.h"

std::uint64_t TDocFontFull::objSpecs(TObjects& objects) {
  const std::unique_ptr<TFont> copy = _fontCopy();
  const std::unique_ptr<TBuffer> whole = copy->repackage();
  if (!whole) throw TException("Font '" + fontStyleKey_ + "' could not be rebuilt for embedding");

  SCompositeFontObjects o;
  o.fontFile = objects.add(0);
  o.type0 = objects.add(0);
  o.cidFont = objects.add(0);
  o.cidFont->comment("CIDFont glyph descriptions");
  o.toUnicode = objects.add(0);
  o.toUnicode->comment("To Unicode");
  o.systemInfo = objects.add(0);
  o.systemInfo->comment("CIDSystemInfo dictionary");
  o.descriptor = objects.add(0);
  o.descriptor->comment("Font descriptor");
  o.cidToGidMap = objects.add(0);
  o.cidToGidMap->comment("Embed CIDToGIDMap");
  writeCompositeFont(o, *copy, copy->postscriptName() + "-FULL", copy->flags(), 0xFFFF, copy->getCid2GidMap(true),
                     *whole);
  return o.type0->num();
}
