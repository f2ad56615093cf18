/*
 * Gives the answers of a word whose class overrides nothing, mostly empty ones, and copies forced
 * breaks.
 */
#include "pdf/words/word.h"

#include "pdf/words/wordcollection.h"
#include "pdf/words/wordmarker.h"

const std::string& TWord::emptyText() {
  // One string for the whole process, so the references returned stay valid after the word is
  // gone.
  static const std::string empty;
  return empty;
}

std::shared_ptr<TWordMarker> TWord::copyWithoutMarker(const STextSpecs&) const { return nullptr; }

float TWord::calcWidth(TTypographyView*, bool useWidth) { return useWidth ? width() : groupWidth(); }

const std::string& TWord::link() const { return emptyText(); }

const std::string& TWord::linkRef() const { return emptyText(); }

void TWord::prepare(TLinks*, std::uint32_t, std::uint32_t, const TPageTargets&, const TNumberGenerators&) {}

const std::string& TWord::text() const { return emptyText(); }

TWordPtr TWordBreak::copy() const {
  auto b = std::make_shared<TWordBreak>();
  // The copy joins the collection but gets no next link.
  b->collectionOf(*this);
  return b;
}
