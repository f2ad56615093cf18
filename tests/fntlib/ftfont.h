#pragma once
// What FreeType reads from a font file: the family of the name table (the first
// record for Windows Unicode in US English or for Macintosh Roman) and the bold and italic marks the
// scanner goes by (OS/2 selection bit 5, a slanted italic angle).
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H
#include FT_TRUETYPE_TABLES_H

#include <string>

struct SFtFont {
  bool ok = false;
  std::string family;
  bool bold = false;
  bool italic = false;
  // The style key word of a rip or catalogue line.
  std::string style() const {
    return bold ? (italic ? "bold-italic" : "bold") : (italic ? "italic" : "normal");
  }
};

inline SFtFont ftReadFont(const std::string& path) {
  SFtFont out;
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib)) return out;
  FT_Face face = nullptr;
  if (FT_New_Face(lib, path.c_str(), 0, &face) == 0) {
    // The first record of either kind, in table order.
    const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
    for (FT_UInt i = 0; i < count && out.family.empty(); ++i) {
      FT_SfntName name;
      if (FT_Get_Sfnt_Name(face, i, &name) || name.name_id != TT_NAME_ID_FONT_FAMILY) continue;
      if (name.platform_id == TT_PLATFORM_MICROSOFT && name.encoding_id == TT_MS_ID_UNICODE_CS &&
          name.language_id == TT_MS_LANGID_ENGLISH_UNITED_STATES) {
        for (FT_UInt b = 1; b < name.string_len; b += 2) out.family += static_cast<char>(name.string[b]);
      } else if (name.platform_id == TT_PLATFORM_MACINTOSH && name.encoding_id == TT_MAC_ID_ROMAN &&
                 name.language_id == TT_MAC_LANGID_ENGLISH) {
        out.family.assign(reinterpret_cast<const char*>(name.string), name.string_len);
      }
    }
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2))) out.bold = (os2->fsSelection & 0x20) != 0;
    if (auto* post = static_cast<TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST))) out.italic = post->italicAngle != 0;
    out.ok = !out.family.empty();
    FT_Done_Face(face);
  }
  FT_Done_FreeType(lib);
  return out;
}
