/*
 * Gives each face of a document one document font, made at first use and found again afterwards.
 * fontFor tries the last face, then the face's address, then its style key, and refreshes the two
 * quicker routes on the way out. The style key map owns the fonts; the other containers hold bare
 * pointers to them. The document's toSubsets returns a font key, with which later text can go
 * straight to toSubsetsByFontKey.
 */
#include "pdf/docfonts/docfontregistry.h"

#include "fnt/font.h"
#include "pdf/docfonts/docfont.h"
#include "pdf/docfonts/docfontcid.h"
#include "pdf/docfonts/docfontfull.h"
#include "pdf/docfonts/docfontstandard.h"
#include "pdf/docfonts/docfontttf.h"
#include "pdf/document/document.h"

std::unique_ptr<TDocFont> makeDocFont(TPDFDocument* document, const TFont& font, FontSubset mode) {
  if (font.isStandard()) return std::make_unique<TDocFontStandard>(document);
  switch (mode) {
    case FontSubset::Cid: return std::make_unique<TDocFontCID>(document);
    case FontSubset::Ttf: return std::make_unique<TDocFontTTF>(document);
    case FontSubset::Full: return std::make_unique<TDocFontFull>(document);
    default: return std::make_unique<TDocFontStandard>(document);
  }
}

TDocFontRegistry::TDocFontRegistry() = default;

TDocFontRegistry::~TDocFontRegistry() { clear(); }

void TDocFontRegistry::clear() {
  // The bare pointers are dropped before byStyleKey_ destroys the fonts they point to.
  lastFace_ = nullptr;
  lastFont_ = nullptr;
  byFace_.clear();
  byKey_.clear();
  byStyleKey_.clear();
}

TDocFont& TDocFontRegistry::fontFor(TPDFDocument* document, const TFont& font, FontSubset mode) {
  // The face's address finds the font; the key comparison (no hashing, no copy) guards
  // against an address that a freed font left to another.
  const std::string& key = font.fontStyleKey();
  // lastFont_ is set together with lastFace_, so a matching address means it is not null.
  if (lastFace_ == &font && lastFont_->fontStyleKey() == key) return *lastFont_;
  TDocFont* found = nullptr;
  if (auto it = byFace_.find(&font); it != byFace_.end() && it->second->fontStyleKey() == key) {
    found = it->second;
  } else {
    // The mode counts only when the font is made: a face first used as Cid stays Cid even if Full
    // is asked for later.
    auto at = byStyleKey_.find(key);
    if (at == byStyleKey_.end()) {
      std::unique_ptr<TDocFont> made = makeDocFont(document, font, mode);
      made->initFont(nextFontKey_, font);
      // Room is made before the map takes the font, so the push_back below cannot fail and leave
      // an owned font without its key entry.
      byKey_.reserve(byKey_.size() + 1);
      at = byStyleKey_.emplace(key, std::move(made)).first;
      byKey_.push_back(at->second.get());
      ++nextFontKey_;
    }
    found = at->second.get();
    // Assignment, not insertion, so an entry left by an earlier face at this address is replaced.
    byFace_[&font] = found;
  }
  lastFace_ = &font;
  lastFont_ = found;
  return *found;
}

// ---- The document's registry operations -------------------------------------

TDocFont* TPDFDocument::getFontByKey(std::int32_t key) const { return fonts_.byKey(key); }

void TPDFDocument::toSubsetsByFontKey(std::int32_t key, std::string_view text) {
  if (TDocFont* font = fonts_.byKey(key)) font->toSubsets(text);
}

std::int32_t TPDFDocument::toSubsets(const TFont* font, FontSubset mode, std::string_view text,
                                     std::uint32_t* result) {
  // Keys start at 1, so 0 names no font; *result is left untouched.
  if (!font) return 0;
  TDocFont& docFont = fonts_.fontFor(this, *font, mode);
  const std::uint32_t answer = docFont.toSubsets(text);
  if (result) *result = answer;
  return docFont.fontKey();
}
