/*
 * Keeps what the kinds of document font share: the two keys, the metrics copied from the face, and
 * the ways back to that face in the global fonts library. The library is searched by
 * fontStyleKey_, so initFont has to run before text is registered or objects are written. Drawing
 * uses the shared face through getFontObject, while the writers take a copy of their own from
 * _fontCopy. Destroying a font moves a process-wide counter that outside caches compare.
 */
#include "pdf/docfonts/docfont.h"

#include "commons/core/encoding.h"
#include "commons/errors.h"
#include "commons/log.h"
#include "commons/nonumber.h"
#include "commons/propertytext.h"
#include "fnt/font.h"
#include "fnt/fontslib.h"
#include "pdf/document/document.h"

std::atomic<std::uint64_t> TDocFont::generation_{0};

TDocFont::TDocFont(TPDFDocument* document)
    : document_(document),
      typoDescent_(kNoNumber),
      hheaDescent_(kNoNumber),
      ascent_(kNoNumber),
      hheaAscent_(kNoNumber),
      capHeight_(kNoNumber),
      xHeight_(kNoNumber),
      underlineThickness_(kNoNumber),
      underlinePosition_(kNoNumber) {}

TDocFont::~TDocFont() {
  generation_.fetch_add(1, std::memory_order_acq_rel);
  document_ = nullptr;
  fontStyleKey_.clear();
}

void TDocFont::initFont(std::int32_t key, const TFont& font) {
  fontStyleKey_ = font.fontStyleKey();
  fontKey_ = key;
  typoDescent_ = aN(font.typoDescender());
  hheaDescent_ = aN(font.hheaDescender());
  ascent_ = aN(font.typoAscender());
  hheaAscent_ = aN(font.hheaAscender());
  capHeight_ = aN(font.capHeight());
  xHeight_ = aN(font.xHeight());
  underlineThickness_ = aN(font.underlineThickness());
  underlinePosition_ = aN(font.underlinePosition());
  hasKernData_ = font.hasKernData();
}

std::uint32_t TDocFont::toSubsets(std::string_view text) {
  _warnBeyondTwoBytes(text);
  return 0;
}

void TDocFont::_warnBeyondTwoBytes(std::string_view text) {
  if (warnedBeyondTwoBytes_) return;
  // Four-byte UTF-8 sequences alone hold such characters.
  for (std::size_t i = 0; i < text.size();) {
    // Bytes below 0xF0, continuation bytes included, are stepped over one at a time without
    // decoding.
    if (static_cast<unsigned char>(text[i]) < 0xF0) {
      ++i;
      continue;
    }
    // The call has to move i past the sequence, since the continue below does not advance it.
    const std::int32_t cp = utf8NextCodePoint(text, i);
    if (cp < 0x10000) continue;
    warnedBeyondTwoBytes_ = true;
    std::shared_ptr<TLog> log = document_ ? document_->log() : nullptr;
    if (!log) log = g_log;
    const TFont* face = getFontObject();
    g_logExclamation(log, "The font '%s' cannot show the character U+%04X (and maybe others above U+FFFF): it shows as "
                          "empty boxes", face ? face->familyName() : fontStyleKey_, static_cast<unsigned>(cp));
    return;
  }
}

TFont* TDocFont::getFontObject() {
  // A failed look-up is not remembered: shared_ stays null and the next call searches again, so a
  // face loaded later is still found.
  if (!shared_ && g_fontsLib) shared_ = g_fontsLib->getFontByStyleKey(fontStyleKey_);
  return shared_;
}

std::unique_ptr<TFont> TDocFont::_fontCopy() const {
  std::unique_ptr<TFont> copy(g_fontsLib ? g_fontsLib->getCopyOfFont(fontStyleKey_) : nullptr);
  // Throwing here lets the objSpecs methods use the copy without a null test.
  if (!copy)
    throw TException("Font '" + fontStyleKey_ + "' (F" + std::to_string(fontKey_) +
                     ") is no longer loaded in the fonts library, it cannot be written");
  return copy;
}
