/*
 * Builds the PDF objects of a composite TrueType font in two steps. addCompositeFontObjects
 * creates all of them first, because their dictionaries refer to each other by object number;
 * writeCompositeFont then fills them in. The Type0 font leads to the CID font, which leads to the
 * descriptor, the glyph map and, through the descriptor, the font file.
 */
#include "pdf/docfonts/compositefont.h"

#include "commons/indirectobj.h"
#include "commons/strformat.h"
#include "fnt/font.h"
#include "pdf/docfonts/fontobjects.h"
#include "pdf/docfonts/widtharray.h"

namespace {

// Code units are their own CIDs and their own Unicode values.
const std::string& identityToUnicode() {
  // Built once and shared by all fonts, as it depends on none of them. The single range maps code
  // 0x0041 to U+0041, for example.
  static const std::string text = toUnicodeCMap("<0000> <FFFF>",
                                                "1 beginbfrange\n"
                                                "<0000> <FFFF> <0000>\n"
                                                "endbfrange\n");
  return text;
}

}  // namespace

SCompositeFontObjects addCompositeFontObjects(TObjects& objects, const SCompositeFontLayout& layout) {
  SCompositeFontObjects o;
  auto add = [&objects](const char* comment) {
    TIndirectObject* object = objects.add(0);
    object->comment(comment);
    return object;
  };
  // The layout only decides whether the font file is created before all the others or after them.
  if (layout.fileFirst) o.fontFile = add(layout.fontFile);
  o.type0 = add("");
  o.cidFont = add(layout.cidFont);
  o.toUnicode = add(layout.toUnicode);
  o.systemInfo = add("CIDSystemInfo dictionary");
  o.descriptor = add(layout.descriptor);
  o.cidToGidMap = add(layout.cidToGidMap);
  if (!layout.fileFirst) o.fontFile = add(layout.fontFile);
  return o;
}

// Every pointer in o must be set, as they are used without a test.
void writeCompositeFont(const SCompositeFontObjects& o, const TFont& font, const std::string& name,
                        std::int32_t flags, int lastCode, const TBytes& cidToGidMap, const TMemory& fontFile) {
  TIndirectObject& type0 = *o.type0;
  type0.args({"Type", "Font"});
  type0.args({"Subtype", "Type0"});
  setNameEntry(type0, "BaseFont", name);
  // Two-byte codes are taken directly as CIDs, which is what the ToUnicode map and the glyph map
  // below rely on.
  type0.args({"Encoding", "Identity-H"});
  // PDF wants an array here, even though it holds exactly one font.
  type0.args("DescendantFonts").value = "[" + objRef(o.cidFont->num()) + "]";
  type0.args("ToUnicode").value = objRef(o.toUnicode->num());

  TIndirectObject& cid = *o.cidFont;
  cid.args({"Type", "Font"});
  cid.args({"Subtype", "CIDFontType2"});
  setNameEntry(cid, "BaseFont", name);
  cid.args("CIDSystemInfo").value = objRef(o.systemInfo->num());
  cid.args("FontDescriptor").value = objRef(o.descriptor->num());
  addWidthArray(font, lastCode, cid);
  // The stream holds two bytes per CID, high byte first, with the glyph index: CID 0x0041 is found
  // at byte 130.
  cid.args("CIDToGIDMap").value = objRef(o.cidToGidMap->num());

  const TMemory cmap(identityToUnicode());
  o.toUnicode->setStream(&cmap, "");

  TIndirectObject& info = *o.systemInfo;
  // Registry and Ordering are PDF strings, hence the parentheses.
  info.args("Registry").value = "(Adobe)";
  info.args("Ordering").value = "(UCS)";
  info.args("Supplement").value = "0";

  TIndirectObject& d = *o.descriptor;
  d.args({"Type", "FontDescriptor"});
  setNameEntry(d, "FontName", name);
  d.args("Flags").value = strFormat("%d", flags);
  d.args("FontBBox").value = fontBBoxText(font);
  addMetricEntries(d, font);
  d.args("StemV").value = strFormat("%d", font.stemV());
  d.args("MissingWidth").value = "0";
  // FontFile2 is the key for TrueType programs and goes with the CIDFontType2 subtype above.
  d.args("FontFile2").value = objRef(o.fontFile->num());

  const TMemory map(cidToGidMap);
  o.cidToGidMap->setStream(&map, "");
  o.fontFile->setStream(&fontFile, "");
}
