#include "pdf/docfonts/docfontstandard.h"

#include "commons/indirectobj.h"
#include "fnt/font.h"
#include "pdf/docfonts/fontobjects.h"

std::uint64_t TDocFontStandard::objSpecs(TObjects& objects) {
  const std::unique_ptr<TFont> copy = _fontCopy();
  const std::string& name = copy->familyName();
  TIndirectObject* font = objects.add(0);
  font->args({"Type", "Font"});
  font->args({"Subtype", "Type1"});
  setNameEntry(*font, "BaseFont", name);
  if (name != "Symbol" && name != "ZapfDingbats") font->args({"Encoding", "WinAnsiEncoding"});
  return font->num();
}
