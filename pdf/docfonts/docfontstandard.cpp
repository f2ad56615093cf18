/*
 * Writes a Type1 font dictionary that only names the font, with no widths, descriptor or font
 * file. Since nothing is embedded, toSubsets collects no characters and its answer is 0 in every
 * case. Its one task is to check text against Windows-1252 until the first character that does not
 * fit has been reported.
 */
#include "pdf/docfonts/docfontstandard.h"

#include "commons/core/encoding.h"
#include "commons/indirectobj.h"
#include "commons/log.h"
#include "fnt/font.h"
#include "pdf/docfonts/fontobjects.h"
#include "pdf/document/document.h"

void TDocFontStandard::initFont(std::int32_t key, const TFont& font) {
  TDocFont::initFont(key, font);
  familyName_ = font.familyName();
  winAnsi_ = familyName_ != "Symbol" && familyName_ != "ZapfDingbats";
}

std::uint32_t TDocFontStandard::toSubsets(std::string_view text) {
  // Symbol and ZapfDingbats skip the check because they are not written with WinAnsiEncoding;
  // after the warning, text is no longer scanned at all.
  if (warned_ || !winAnsi_) return 0;
  const std::int32_t cp = firstOutsideWin1252(text);
  // A negative result means that every character fits.
  if (cp < 0) return 0;
  warned_ = true;
  std::shared_ptr<TLog> log = document_ ? document_->log() : nullptr;
  if (!log) log = g_log;
  g_logExclamation(log,
                   "The standard font '%s' cannot show the character U+%04X (and maybe others): \"?\" stands in its place",
                   familyName_, static_cast<unsigned>(cp));
  return 0;
}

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
