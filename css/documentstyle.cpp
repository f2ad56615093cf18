// The getters of the document's own style.
#include "css/documentstyle.h"

#include "commons/textutil.h"
#include "css/styleread.h"

using styleread::cachedInt;
using styleread::firstWord;
using styleread::inheritedWord;

namespace {
const std::string kEmpty;

bool cachedFlag(TStyle& s, const TStyleKey& key, bool lowerCased) {
  // The lookup gives a pointer, so a stored false counts as a hit too and the word is not
  // converted again.
  if (const bool* hit = s.findBooleans(key)) return *hit;
  const std::string word = firstWord(s, key.name(), kEmpty);
  // makeBookmarks hands the word on as written, while debugShowLinkRectangles folds it first, so
  // "TRUE" reaches str2Boolean as "true" only for the second.
  return s.booleans(key, str2Boolean(lowerCased ? asciiLower(word) : word));
}
}  // namespace

ColorSpace TDocumentStyle::colorSpace() {
  static const TStyleKey key("color-space");
  // Declared here only: a parent's colour space is never taken.
  return cachedInt<ColorSpace>(*this, key, [&] { return str2ColorSpace(firstWord(*this, key.name(), "auto")); });
}

ConvertImages TDocumentStyle::convertImages() {
  static const TStyleKey key("convert-images");
  // The test has to come first: without it an absent property would reach str2ConvertImages as the
  // empty default, like any other unknown word.
  return cachedInt<ConvertImages>(*this, key, [&] {
    // An unknown word converts; only an absent property does not.
    return hasDProperty(key.name()) ? str2ConvertImages(inheritedWord(*this, key.name(), kEmpty)) : ConvertImages::No;
  });
}

std::string TDocumentStyle::colorProfileID() {
  static const TStyleKey key("color-profile");
  if (const std::string* hit = findStrings(key)) return *hit;
  return strings(key, firstWord(*this, key.name(), kEmpty));
}

std::string TDocumentStyle::colorProfileType() {
  static const TStyleKey key("color-profile-type");
  if (const std::string* hit = findStrings(key)) return *hit;
  static const std::string name = "color-profile-type", profile = "color-profile";
  std::string v;
  // A type declared on this style ends the search, even if its word is empty. Otherwise the second
  // word of "color-profile" is taken, which may be inherited: "color-profile: p1 cmyk" gives
  // "cmyk".
  if (hasDProperty(name))
    v = inheritedWord(*this, name, kEmpty);
  else if (hasProperty(profile, kEmpty))
    v = inheritedWord(*this, profile, kEmpty, 1);  // "color-profile: <id> <type>"
  // With neither property, or with an id alone in "color-profile", the text is still empty. The
  // default is stored like a found word, so the next call ends at the lookup.
  if (v.empty()) v = "generic";
  return strings(key, v);
}

bool TDocumentStyle::makeBookmarks() {
  static const TStyleKey key("make-bookmarks");
  return cachedFlag(*this, key, false);
}

Hyphens TDocumentStyle::hyphens() {
  static const TStyleKey key("hyphens");
  // Folding to lower case makes "Auto" and "auto" convert alike.
  return cachedInt<Hyphens>(*this, key, [&] { return str2Hyphens(asciiLower(inheritedWord(*this, key.name(), kEmpty))); });
}

HyphenatorMethod TDocumentStyle::hyphenatorMethod() {
  static const TStyleKey key("hyphenator-method");
  return cachedInt<HyphenatorMethod>(
      *this, key, [&] { return str2HyphenatorMethod(asciiLower(inheritedWord(*this, key.name(), kEmpty))); });
}

bool TDocumentStyle::debugShowLinkRectangles() {
  static const TStyleKey key("debug-show-link-rectangles");
  return cachedFlag(*this, key, true);
}
