#include "pdf/bookmark.h"

#include "commons/errors.h"

// Entries come with topics; until then only an outline without entries reaches here.
void SBookmark::setObjectNumbers(std::uint64_t&) {
  if (hasEntries()) throw TException("Outline entries cannot be written yet");
}

void SBookmark::setObjects(TObjects&) {
  if (hasEntries()) throw TException("Outline entries cannot be written yet");
}
