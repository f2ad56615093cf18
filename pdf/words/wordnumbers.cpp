/*
 * Page numbers and generator values show and measure as "1" until prepare() writes the real digits
 * into text_ and sets prepared_. From then on to_string() gives text_, and further prepare() calls
 * do nothing. Widths are cached on first demand, so prepare() ends with reset() once the text has
 * changed.
 */
#include "pdf/words/wordnumbers.h"

#include <cstdint>

#include "commons/log.h"
#include "css/textstyles.h"
#include "pdf/document/document.h"
#include "pdf/document/links.h"

// The "0" given here is not shown: to_string() answers "1" until prepare() has run.
TWordPageNumber::TWordPageNumber(TPDFDocument* doc, TTextStyle* style, NumberGeneratorMode mode,
                                 const std::string& reference)
    : TWordText(doc, "0", SWordLook::withLinks(SWordLook::fromFont(SFont::create(0, 0.0f)), reference, ""), false),
      style_(style),
      mode_(mode) {}

TWordPageNumber::TWordPageNumber(TPDFDocument* doc, NumberGeneratorMode mode, TTextStyle* style,
                                 const STextSpecs& specs, const std::string& reference)
    : TWordPageNumber(doc, mode, style, SWordLook::fromSpecs(specs), reference) {}

TWordPageNumber::TWordPageNumber(TPDFDocument* doc, NumberGeneratorMode mode, TTextStyle* style,
                                 TWordLookPtr look, const std::string& reference)
    : TWordText(doc, "1", SWordLook::withLinks(look, reference, ""), false), style_(style), mode_(mode) {}

// text_ and prepared_ go over together: without the flag, a copy of a number already set to 12
// would show "1" again and take a new number at its next prepare().
TWordPtr TWordPageNumber::copy() const {
  auto c = std::make_shared<TWordPageNumber>(doc_, mode_, style_, look_, look_->link);
  c->text_ = text_;
  c->prepared_ = prepared_;
  return _linked(std::move(c));
}

float TWordPageNumber::width() const {
  if (isNoNumber(cachedWidth_)) cachedWidth_ = _plainWidth(to_string());
  return cachedWidth_;
}

bool TWordPageNumber::waitsForDocument() const {
  if (prepared_) return false;
  return mode_ != NumberGeneratorMode::Page && mode_ != NumberGeneratorMode::NextPage &&
         mode_ != NumberGeneratorMode::PrevPage;
}

void TWordPageNumber::prepare(TLinks* links, std::uint32_t pageNumber, std::uint32_t pagesCount, const TPageTargets&,
                              const TNumberGenerators&) {
  if (prepared_) return;
  switch (mode_) {
    case NumberGeneratorMode::Page:
      text_ = std::to_string(pageNumber);
      break;
    case NumberGeneratorMode::Pages:
      text_ = std::to_string(pagesCount);
      break;
    case NumberGeneratorMode::NextPage:
      // Widened to 64 bits, so the largest 32-bit page number gives 4294967296 and not 0.
      text_ = std::to_string(static_cast<std::uint64_t>(pageNumber) + 1);
      break;
    case NumberGeneratorMode::PrevPage:
      // Signed, so page 1 gives 0 and page 0 gives -1 instead of wrapping to a huge number.
      text_ = std::to_string(static_cast<std::int64_t>(pageNumber) - 1);
      break;
    case NumberGeneratorMode::Toc:
    case NumberGeneratorMode::Reference:
      // The link kept in the look is the key to the target's page; without a links object the
      // number is 0.
      text_ = std::to_string(links ? links->getPageNumByLinkReference(look_->link) : 0u);
      break;
    default:
      text_.assign(1, '?');
      if (doc_) g_logInfo(doc_->log(), "The page number could not be mapped.");
      break;
  }
  // The digits are rewritten in place only when the style has a number format; without a document
  // or a style they stay plain.
  if (doc_ && style_ && !style_->formatNumber(false).empty()) doc_->formatNumber(text_, style_);
  prepared_ = true;
  reset();
}

TWordRefNumber::TWordRefNumber(TPDFDocument* doc, TTextStyle* style, const std::string& reference,
                               const std::string& link)
    : TWordRefNumber(doc, style, reference, SWordLook::fromFont(SFont::create(0, 0.0f)), link) {}

TWordRefNumber::TWordRefNumber(TPDFDocument* doc, TTextStyle* style, const std::string& reference,
                               const STextSpecs& specs, const std::string& link)
    : TWordRefNumber(doc, style, reference, SWordLook::fromSpecs(specs), link) {}

TWordRefNumber::TWordRefNumber(TPDFDocument* doc, TTextStyle* style, const std::string& reference,
                               TWordLookPtr look, const std::string& link)
    : TWordText(doc, "1", SWordLook::withLinks(look, link, ""), false), style_(style), reference_(reference) {}

TWordPtr TWordRefNumber::copy() const {
  auto c = std::make_shared<TWordRefNumber>(doc_, style_, reference_, look_, look_->link);
  c->text_ = text_;
  c->prepared_ = prepared_;
  return _linked(std::move(c));
}

float TWordRefNumber::width() const {
  if (isNoNumber(cachedWidth_)) cachedWidth_ = _plainWidth(to_string());
  return cachedWidth_;
}

// The page arguments play no part here. A reference_ mapped to 7 gives "7"; an unknown one gives
// "?" and still counts as prepared, so a generator added later is not picked up.
void TWordRefNumber::prepare(TLinks*, std::uint32_t, std::uint32_t, const TPageTargets&, const TNumberGenerators& generators) {
  if (prepared_) return;
  auto it = generators.find(reference_);
  if (it != generators.end()) {
    text_ = std::to_string(it->second);
  } else {
    text_.assign(1, '?');
    if (doc_) g_logExclamation(doc_->log(), "No NumberGenerator (ng) objects found with reference '%s'", reference_);
  }
  prepared_ = true;
  reset();
}
