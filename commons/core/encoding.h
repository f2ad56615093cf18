#pragma once
// Base64 and the text transcodings the buffers need.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Standard alphabet ("+", "/", "=" padding). Throws EConvertError on invalid input.
std::string base64Decode(std::string_view text);
std::string base64Encode(std::string_view bytes);
// UTF-8 to Windows-1252; characters outside it (and invalid sequences) become "?".
std::string utf8ToWin1252(std::string_view text);
// The Windows-1252 byte of a code point; -1 when the code page has none.
int win1252Byte(std::int32_t cp);
// The first character of a UTF-8 text that Windows-1252 cannot hold (U+FFFD for an
// invalid sequence); -1 when there is none.
std::int32_t firstOutsideWin1252(std::string_view text);
// UTF-8 to UTF-16 (surrogate pairs above U+FFFF); invalid sequences become U+FFFD.
std::u16string utf8ToUtf16(std::string_view text);

// Appends the UTF-8 form of a code point.
void appendUtf8(std::string& out, std::uint32_t cp);

// The code point of the UTF-8 sequence at i, moving i past it; -1 for an invalid
// sequence, of which one byte is skipped.
std::int32_t utf8NextCodePoint(std::string_view text, std::size_t& i);

// Calls f with each UTF-16 code unit of the UTF-8 text, as utf8ToUtf16 gives them,
// without building the converted text.
template <class F>
void forEachUtf16Unit(std::string_view text, F&& f) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      ++i;
      f(static_cast<char16_t>(b));
      continue;
    }
    std::int32_t cp = utf8NextCodePoint(text, i);
    if (cp < 0) cp = 0xFFFD;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      f(static_cast<char16_t>(0xD800 + (cp >> 10)));
      f(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      f(static_cast<char16_t>(cp));
    }
  }
}
