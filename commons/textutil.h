#pragma once
// Small text helpers shared by the libraries. Case mapping is ASCII only, so the other
// bytes of a UTF-8 text never change, whatever locale the host program has set.
#include <string>
#include <string_view>

// White space of trimming: blank, tab, line feed, carriage return, form feed, vertical tab.
inline constexpr std::string_view kWhiteSpace = " \t\n\r\f\v";

inline bool isWhiteSpace(char c) { return kWhiteSpace.find(c) != std::string_view::npos; }

inline std::string trimLeft(std::string_view s) {
  const std::size_t b = s.find_first_not_of(kWhiteSpace);
  return b == std::string_view::npos ? std::string() : std::string(s.substr(b));
}

inline std::string trimRight(std::string_view s) {
  const std::size_t e = s.find_last_not_of(kWhiteSpace);
  return e == std::string_view::npos ? std::string() : std::string(s.substr(0, e + 1));
}

inline std::string trimBoth(std::string_view s) {
  const std::size_t b = s.find_first_not_of(kWhiteSpace);
  if (b == std::string_view::npos) return {};
  const std::size_t e = s.find_last_not_of(kWhiteSpace);
  return std::string(s.substr(b, e - b + 1));
}

// The text up to its first line feed, without trailing white space (a null text is "").
inline std::string firstLineOf(const char* text) {
  std::string_view s = text ? text : "";
  return trimRight(s.substr(0, s.find('\n')));
}

inline std::string asciiLower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

inline std::string asciiUpper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

inline bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// ASCII letters compared without regard to case; other bytes exactly.
inline bool equalsNoCaseAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

inline bool holdsDigit(std::string_view s) {
  for (char c : s)
    if (c >= '0' && c <= '9') return true;
  return false;
}

// Replaces every occurrence, left to right; replaced text is not searched again.
// The result is built in one pass, so the cost stays linear in the text's length.
inline void replaceAll(std::string& text, std::string_view what, std::string_view with) {
  if (what.empty()) return;
  std::size_t p = text.find(what);
  if (p == std::string::npos) return;
  std::string out;
  out.reserve(text.size());
  std::size_t from = 0;
  for (; p != std::string::npos; p = text.find(what, from)) {
    out.append(text, from, p - from);
    out.append(with);
    from = p + what.size();
  }
  out.append(text, from, std::string::npos);
  text.swap(out);
}
