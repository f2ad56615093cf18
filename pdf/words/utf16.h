#pragma once
// UTF-16 views of word texts: hyphenation, dashes and cutting count UTF-16 code units.
#include <cstddef>
#include <string>
#include <string_view>

#include "commons/core/encoding.h"

inline constexpr char16_t kHyphenMinus = u'-';
inline constexpr char16_t kSoftHyphen = u'\u00AD';

inline bool isDashUnit(char16_t u) { return u == kHyphenMinus || u == kSoftHyphen; }

// The number of UTF-16 code units of a UTF-8 text.
inline std::size_t utf16Length(std::string_view text) {
  std::size_t n = 0;
  forEachUtf16Unit(text, [&n](char16_t) { ++n; });
  return n;
}

// The UTF-8 form of UTF-16 text; a lone surrogate becomes U+FFFD.
inline std::string utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    if (cp >= 0xD800 && cp <= 0xDFFF) {
      const bool pair = cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
      if (pair) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
        ++i;
      } else {
        cp = 0xFFFD;
      }
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}
