// How the text of an element is read and written as a number, date or time.
#include <string>

#include "commons/tags.h"
#include "commons/textutil.h"
#include "css/mixins.h"
#include "css/style.h"
#include "css/styleread.h"

using styleread::cachedInt;
using styleread::firstWord;
using styleread::inheritedWord;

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

// The raw text of a separator: its own property, else its word of "format-number",
// both inherited.
std::string separatorText(const TStyle& s, const std::string& name, int numberWord, const std::string& def) {
  static const std::string formatNumber = "format-number";
  return s.hasProperty(name, kEmpty) ? inheritedWord(s, name, kEmpty) : inheritedWord(s, formatNumber, def, numberWord);
}

// The words that name a separator; "none" and "space" only where the caller knows them.
std::string separatorOf(const std::string& raw, bool knowsNoneAndSpace) {
  if (knowsNoneAndSpace && raw == "none") return std::string();
  if (knowsNoneAndSpace && raw == "space") return " ";
  if (raw == "comma") return ",";
  if (raw == "point") return ".";
  return separatorChar(raw);
}

const std::string kFormatNumber = "format-number";

}  // namespace

Format IFormats::textFormat() {
  static const TStyleKey key("format");
  TStyle& s = *style();
  return cachedInt<Format>(s, key, [&] { return str2Format(inheritedWord(s, key.name(), kEmpty)); });
}

std::string IFormats::formatNumber(bool inherit) {
  static const TStyleKey key("format-number");
  TStyle& s = *style();
  if (const std::string* hit = s.findStrings(key)) return *hit;
  return s.strings(key, inherit ? inheritedWord(s, kFormatNumber, kEmpty) : firstWord(s, kFormatNumber, kEmpty));
}

std::string IFormats::decimalPoint() {
  static const TStyleKey key("format-decimal-point");
  TStyle& s = *style();
  if (const std::string* hit = s.findStrings(key)) return *hit;
  return s.strings(key, separatorOf(separatorText(s, key.name(), 1, "."), false));
}

std::string IFormats::thousandsSeparator() {
  static const TStyleKey key("format-thousands-separator");
  TStyle& s = *style();
  if (const std::string* hit = s.findStrings(key)) return *hit;
  return s.strings(key, separatorOf(separatorText(s, key.name(), 2, kEmpty), true));
}

std::string IFormats::zero() {
  static const TStyleKey key("format-zero");
  TStyle& s = *style();
  if (const std::string* hit = s.findStrings(key)) return *hit;
  static const std::string name = "format-zero", autom = "auto";
  // Only the element's own "format-zero" counts (a text's style stands for the element
  // that holds the text); the word of "format-number" is inherited.
  TStyle* holder = s.tag() == Tag::Text ? dynamic_cast<TStyle*>(s.parent()) : nullptr;
  TStyle* own = holder ? holder : &s;
  std::string v = own->hasDProperty(name) ? firstWord(*own, name, autom) : inheritedWord(s, kFormatNumber, autom, 3);
  if (trimBoth(v).empty()) v = autom;
  return s.strings(key, v);
}

std::string IFormats::formatDate() {
  static const TStyleKey key("format-date");
  TStyle& s = *style();
  if (const std::string* hit = s.findStrings(key)) return *hit;
  static const std::string name = "format-date", def = "Y-m-d";
  return s.strings(key, inheritedWord(s, name, def));
}

std::string IFormats::formatTime() {
  static const TStyleKey key("format-time");
  TStyle& s = *style();
  if (const std::string* hit = s.findStrings(key)) return *hit;
  static const std::string name = "format-time", def = "hh:mm:ss";
  return s.strings(key, inheritedWord(s, name, def));
}
