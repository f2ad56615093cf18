#include "pdf/words/word.h"

#include <cmath>

#include "commons/core/encoding.h"
#include "commons/unicase.h"
#include "fnt/font.h"
#include "pdf/docfonts/docfont.h"
#include "pdf/document.h"

const std::string& TWord::text() const {
  static const std::string empty;
  return empty;
}

namespace {

// Read once: every word starts with them, and copies share the colour objects.
const SColor& black() {
  static const SColor c("black");
  return c;
}

const SColor& noColour() {
  static const SColor c("none");
  return c;
}

}  // namespace

TWordText::TWordText(TPDFDocument* doc, std::string text, SFont font, std::string link, std::string linkRef)
    : TWord(doc),
      color(black()),
      background(noColour()),
      text_(std::move(text)),
      font_(font),
      link_(std::move(link)),
      linkRef_(std::move(linkRef)) {}

float TWordText::measure(std::string_view text, const TFont* font) const {
  const float size = font_.size();
  float w = 0.0f;
  forEachUtf16Unit(text, [&](char16_t u) {
    if (!font) {
      w += size / 600.0f;
    } else if (u != 0x00AD) {
      w += static_cast<float>(font->getCharWidth(u) + tracking) * size / 1000.0f;
    }
  });
  return w;
}

float TWordText::width() {
  if (!std::isnan(cachedWidth_)) return cachedWidth_;
  const std::string measured =
      variant == FontVariant::SmallCaps && !text_.empty() && text_[0] >= 'a' && text_[0] <= 'z' ? utf8Upper(text_)
                                                                                                  : text_;
  float w = 0.0f;
  TDocFont* docFont = font_.fontKey() < 1 || !doc_ ? nullptr : doc_->getFontByKey(font_.fontKey());
  if (font_.fontKey() < 1 || (docFont && !docFont->getFontObject())) {
    w = measure(measured, nullptr);
  } else if (docFont) {
    const TFont* f = docFont->getFontObject();
    if (!useKerning() || measured.empty()) {
      w = measure(measured, f);
    } else {
      // Pairs of single bytes: the pending run is measured whole, a kerned character alone.
      const float size = font_.size();
      auto byte = [&](std::size_t i) { return static_cast<unsigned char>(measured[i]); };
      std::string pending;
      for (std::size_t i = 1; i < measured.size(); ++i) {
        const int kern = f->getKernSpace(byte(i - 1), byte(i));
        if (kern == 0) {
          pending += measured[i - 1];
        } else {
          w += measure(pending, f);
          w += static_cast<float>(f->getCharWidth(byte(i - 1)) + kern + tracking) * size / 1000.0f;
          pending.clear();
        }
      }
      pending += measured.back();
      w += measure(pending, f);
      if (TWord* n = next(); n && n->isText() && !n->text().empty()) {
        const int kern = f->getKernSpace(byte(measured.size() - 1), static_cast<unsigned char>(n->text()[0]));
        if (kern != 0) w += static_cast<float>(kern) * size / 1000.0f;
      }
    }
  }
  cachedWidth_ = w;
  return w;
}

float TWordText::getXHeight() const {
  TDocFont* f = doc_ ? doc_->getFontByKey(font_.fontKey()) : nullptr;
  return f ? f->xHeight(font_.size()) : 0.0f;
}

float TWordText::getCapHeight() const {
  TDocFont* f = doc_ ? doc_->getFontByKey(font_.fontKey()) : nullptr;
  return f ? font_.size() * f->capHeight() / 1000.0f : 0.0f;
}

TWordSpace::TWordSpace(TPDFDocument* doc, SFont font, bool fixed) : TWordText(doc, " ", font, "", ""), fixed_(fixed) {}

float TWordSpace::width() { return std::isnan(spaceWidth_) ? TWordText::width() : spaceWidth_; }
