// How the text of an element is read and written as a number, date or time.
#include <string>

#include "commons/textutil.h"
#include "css/mixins.h"
#include "css/style.h"

namespace {

const std::string kEmpty;

// Bytes of the first UTF-8 character (a stray continuation byte counts as one).
std::size_t firstCharLength(const std::string& text) {
  if (text.empty()) return 0;
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t n = 1;
  if (lead >= 0xF0) n = 4;
  else if (lead >= 0xE0) n = 3;
  else if (lead >= 0xC0) n = 2;
  std::size_t i = 1;
  while (i < n && i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
  return i;
}

// A separator word: a single character stays, a longer text gives its first character.
std::string separatorChar(const std::string& text) {
  const std::size_t n = firstCharLength(text);
  return n == text.size() ? text : text.substr(0, n);
}

// Inherited reading of one word.
std::string inheritedWord(const TStyle& s, const std::string& name, int index, const std::string& def) {
  return s.hasProperty(name, kEmpty) ? s.getValue(name, index, def, -1, true, 0) : def;
}

const std::string kFormatNumber = "format-number";

}  // namespace

Format IFormats::textFormat() {
  static const TStyleKey key("format");
  TStyle& s = *style();
  if (const std::int32_t* hit = s.findInts(key)) return static_cast<Format>(*hit);
  static const std::string name = "format";
  const Format f = s.hasProperty(name, kEmpty) ? str2Format(s.getValue(name, 0, kEmpty, -1, true, 0)) : Format::General;
  return static_cast<Format>(s.ints(key, static_cast<std::int32_t>(f)));
}

std::string IFormats::formatNumber(bool inherit) {
  static const TStyleKey key("format-number");
  TStyle& s = *style();
  if (const std::string* hit = s.findStrings(key)) return *hit;
  std::string pattern;
  if (inherit)
    pattern = inheritedWord(s, kFormatNumber, 0, kEmpty);
  else if (s.hasDProperty(kFormatNumber))
    pattern = s.getDValue(kFormatNumber, kEmpty, 0, 0);
  return s.strings(key, pattern);
}

std::string IFormats::decimalPoint() {
  static const TStyleKey key("format-decimal-point");
  TStyle& s = *style();
  if (const std::string* hit = s.findStrings(key)) return *hit;
  static const std::string name = "format-decimal-point", point = ".";
  std::string raw = point;
  if (s.hasProperty(name, kEmpty))
    raw = s.getValue(name, 0, kEmpty, -1, true, 0);
  else
    raw = inheritedWord(s, kFormatNumber, 1, point);
  std::string v;
  if (raw == "comma")
    v = ",";
  else if (raw == "point")
    v = ".";
  else
    v = separatorChar(raw);
  return s.strings(key, v);
}

std::string IFormats::thousandsSeparator() {
  static const TStyleKey key("format-thousands-separator");
  TStyle& s = *style();
  if (const std::string* hit = s.findStrings(key)) return *hit;
  static const std::string name = "format-thousands-separator";
  const std::string raw =
      s.hasProperty(name, kEmpty) ? s.getValue(name, 0, kEmpty, -1, true, 0) : inheritedWord(s, kFormatNumber, 2, kEmpty);
  std::string v;
  if (raw == "none")
    v.clear();
  else if (raw == "space")
    v = " ";
  else if (raw == "comma")
    v = ",";
  else if (raw == "point")
    v = ".";
  else
    v = separatorChar(raw);
  return s.strings(key, v);
}

std::string IFormats::zero() {
  static const TStyleKey key("format-zero");
  TStyle& s = *style();
  if (const std::string* hit = s.findStrings(key)) return *hit;
  static const std::string name = "format-zero", autom = "auto";
  // Only this style's own "format-zero" counts; the word of "format-number" is inherited.
  std::string v = s.hasDProperty(name) ? s.getDValue(name, autom, 0, 0) : inheritedWord(s, kFormatNumber, 3, autom);
  if (trimBoth(v).empty()) v = autom;
  return s.strings(key, v);
}

std::string IFormats::formatDate() {
  static const TStyleKey key("format-date");
  TStyle& s = *style();
  if (const std::string* hit = s.findStrings(key)) return *hit;
  static const std::string name = "format-date", def = "Y-m-d";
  return s.strings(key, inheritedWord(s, name, 0, def));
}

std::string IFormats::formatTime() {
  static const TStyleKey key("format-time");
  TStyle& s = *style();
  if (const std::string* hit = s.findStrings(key)) return *hit;
  static const std::string name = "format-time", def = "hh:mm:ss";
  return s.strings(key, inheritedWord(s, name, 0, def));
}
