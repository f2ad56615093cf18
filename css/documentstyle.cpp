// The getters of the document's own style.
#include "css/documentstyle.h"

#include "commons/textutil.h"

namespace {
const std::string kEmpty;
}  // namespace

ColorSpace TDocumentStyle::colorSpace() {
  static const TStyleKey key("color-space");
  if (const std::int32_t* hit = findInts(key)) return static_cast<ColorSpace>(*hit);
  static const std::string name = "color-space";
  ColorSpace v = ColorSpace::Auto;
  if (hasDProperty(name)) v = str2ColorSpace(getValue(name, 0, "auto", -1, false, 0));
  return static_cast<ColorSpace>(ints(key, static_cast<std::int32_t>(v)));
}

ConvertImages TDocumentStyle::convertImages() {
  static const TStyleKey key("convert-images");
  if (const std::int32_t* hit = findInts(key)) return static_cast<ConvertImages>(*hit);
  static const std::string name = "convert-images";
  ConvertImages v = ConvertImages::No;
  if (hasDProperty(name)) v = str2ConvertImages(getValue(name, 0, kEmpty, -1, true, 0));
  return static_cast<ConvertImages>(ints(key, static_cast<std::int32_t>(v)));
}

std::string TDocumentStyle::colorProfileID() {
  static const TStyleKey key("color-profile");
  if (const std::string* hit = findStrings(key)) return *hit;
  static const std::string name = "color-profile";
  return strings(key, hasDProperty(name) ? getValue(name, 0, kEmpty, -1, true, 0) : kEmpty);
}

std::string TDocumentStyle::colorProfileType() {
  static const TStyleKey key("color-profile-type");
  if (const std::string* hit = findStrings(key)) return *hit;
  static const std::string name = "color-profile-type", profile = "color-profile";
  std::string v;
  if (hasDProperty(name))
    v = getValue(name, 0, kEmpty, -1, true, 0);
  else if (hasProperty(profile, kEmpty))
    v = getValue(profile, 1, kEmpty, -1, true, 0);
  if (v.empty()) v = "generic";
  return strings(key, v);
}

bool TDocumentStyle::makeBookmarks() {
  static const TStyleKey key("make-bookmarks");
  if (const bool* hit = findBooleans(key)) return *hit;
  static const std::string name = "make-bookmarks";
  return booleans(key, hasDProperty(name) && str2Boolean(getDValue(name, kEmpty, 0, 0)));
}

Hyphens TDocumentStyle::hyphens() {
  static const TStyleKey key("hyphens");
  if (const std::int32_t* hit = findInts(key)) return static_cast<Hyphens>(*hit);
  static const std::string name = "hyphens";
  Hyphens v = Hyphens::Manual;
  if (hasProperty(name, kEmpty)) v = str2Hyphens(asciiLower(getValue(name, 0, kEmpty, -1, true, 0)));
  return static_cast<Hyphens>(ints(key, static_cast<std::int32_t>(v)));
}

HyphenatorMethod TDocumentStyle::hyphenatorMethod() {
  static const TStyleKey key("hyphenator-method");
  if (const std::int32_t* hit = findInts(key)) return static_cast<HyphenatorMethod>(*hit);
  static const std::string name = "hyphenator-method";
  HyphenatorMethod v = HyphenatorMethod::Buildin;
  if (hasProperty(name, kEmpty)) v = str2HyphenatorMethod(asciiLower(getValue(name, 0, kEmpty, -1, true, 0)));
  return static_cast<HyphenatorMethod>(ints(key, static_cast<std::int32_t>(v)));
}

bool TDocumentStyle::debugShowLinkRectangles() {
  static const TStyleKey key("debug-show-link-rectangles");
  if (const bool* hit = findBooleans(key)) return *hit;
  static const std::string name = "debug-show-link-rectangles";
  return booleans(key, hasDProperty(name) && str2Boolean(asciiLower(getDValue(name, kEmpty, 0, 0))));
}
