#include "pdf/docfonts/docfont.h"

#include "commons/errors.h"
#include "commons/nonumber.h"
#include "commons/propertytext.h"
#include "fnt/font.h"
#include "fnt/fontslib.h"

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

std::uint32_t TDocFont::toSubsets(std::string_view /*text*/) { return 0; }

TFont* TDocFont::getFontObject() {
  if (!shared_ && g_fontsLib) shared_ = g_fontsLib->getFontByStyleKey(fontStyleKey_);
  return shared_;
}

std::unique_ptr<TFont> TDocFont::_fontCopy() const {
  std::unique_ptr<TFont> copy(g_fontsLib ? g_fontsLib->getCopyOfFont(fontStyleKey_) : nullptr);
  if (!copy)
    throw TException("Font '" + fontStyleKey_ + "' (F" + std::to_string(fontKey_) +
                     ") is no longer loaded in the fonts library, it cannot be written");
  return copy;
}
