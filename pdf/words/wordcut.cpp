/*
 * Builds text pieces without links: the constructors all end in the one taking a look, which
 * strips its links before TWordText receives it.
 */
#include "pdf/words/wordcut.h"

TWordCut::TWordCut(TPDFDocument* doc, const std::string& text)
    : TWordCut(doc, text, SWordLook::fromFont(SFont::create(0, 0.0f))) {}

TWordCut::TWordCut(TPDFDocument* doc, const std::string& text, const STextSpecs& specs)
    : TWordCut(doc, text, SWordLook::fromSpecs(specs)) {}

TWordCut::TWordCut(TPDFDocument* doc, const std::string& text, const TWordLookPtr& look)
    : TWordText(doc, std::string_view(text), SWordLook::withoutLinks(look)) {}

TWordPtr TWordCut::copy() const { return _linked(std::make_shared<TWordCut>(doc_, text_, look_)); }
