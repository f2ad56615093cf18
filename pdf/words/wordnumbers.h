#pragma once
// Numbers known only once the pages are numbered: page numbers and the values of
// number generators. Until then they hold "1" (as wide as the digit).
#include <string>

#include "css/consts.h"
#include "pdf/words/wordtext.h"

class TTextStyle;

class TWordPageNumber : public TWordText {
public:
  // reference: the link whose target's page the modes toc and reference show.
  TWordPageNumber(TPDFDocument* doc, TTextStyle* style, NumberGeneratorMode mode, const std::string& reference);
  TWordPageNumber(TPDFDocument* doc, NumberGeneratorMode mode, TTextStyle* style, const STextSpecs& specs,
                  const std::string& reference);
  TWordPageNumber(TPDFDocument* doc, NumberGeneratorMode mode, TTextStyle* style, TWordLookPtr look,
                  const std::string& reference);

  TWordPtr copy() const override;
  bool isRefNum() const override { return true; }
  // Digits only: no tracking and no kerning.
  float width() const override;
  std::string to_string() const override { return prepared_ ? text_ : "1"; }
  // The page count and the pages of references; not the page's own number or its neighbours'.
  bool waitsForDocument() const override;
  // Sets the number, once.
  void prepare(TLinks* links, std::uint32_t pageNumber, std::uint32_t pagesCount, const TPageTargets& targets,
               const TNumberGenerators& generators) override;

  NumberGeneratorMode mode() const { return mode_; }
  TTextStyle* css() const { return style_; }
  bool isPrepared() const { return prepared_; }

private:
  TTextStyle* style_;
  NumberGeneratorMode mode_;
  bool prepared_ = false;
};

class TWordRefNumber : public TWordText {
public:
  // reference: the id of the number generator; link: where the number links to.
  TWordRefNumber(TPDFDocument* doc, TTextStyle* style, const std::string& reference, const std::string& link);
  TWordRefNumber(TPDFDocument* doc, TTextStyle* style, const std::string& reference, const STextSpecs& specs,
                 const std::string& link);
  TWordRefNumber(TPDFDocument* doc, TTextStyle* style, const std::string& reference, TWordLookPtr look,
                 const std::string& link);

  TWordPtr copy() const override;
  bool isRefNum() const override { return true; }
  float width() const override;
  std::string to_string() const override { return prepared_ ? text_ : "1"; }
  bool waitsForDocument() const override { return !prepared_; }
  void prepare(TLinks* links, std::uint32_t pageNumber, std::uint32_t pagesCount, const TPageTargets& targets,
               const TNumberGenerators& generators) override;

  const std::string& reference() const { return reference_; }
  TTextStyle* css() const { return style_; }
  bool isPrepared() const { return prepared_; }

private:
  TTextStyle* style_;
  std::string reference_;
  bool prepared_ = false;
};
