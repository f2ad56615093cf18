/*
 * Converts between bytes and Base64, and from UTF-8 to Windows-1252 and UTF-16. The text
 * conversions walk their input with utf8NextCodePoint, which reports a bad sequence as -1 and
 * moves on by one byte, so damaged text is replaced piece by piece and never stops a conversion.
 * Base64 decoding is strict instead and throws on the first thing it cannot accept. The functions
 * share only constant tables.
 */
#include "commons/core/encoding.h"

#include <cstdint>

#include "commons/errors.h"

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int base64Value(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Windows-1252 bytes 0x80..0x9F; 0 where the code page has no character.
constexpr std::uint16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

}  // namespace

// Chooses the length by the size of the value and spreads its bits six at a time over the trailing
// bytes. U+20AC falls in the three-byte range and becomes E2 82 AC.
void appendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Needs i below the size of s. The lead byte tells how many bytes follow, and each adds six bits:
// E2 82 AC gives 0x20AC.
std::int32_t utf8NextCodePoint(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i++]);
  if (b0 < 0x80) return b0;
  int extra;
  std::int32_t cp;
  std::int32_t min;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3, cp = b0 & 0x07, min = 0x10000;
  } else {
    return -1;
  }
  // j runs ahead while i stays just past the lead byte, so a failure skips that one byte and the
  // next call looks at the following byte afresh.
  std::size_t j = i;
  for (int k = 0; k < extra; ++k, ++j) {
    if (j >= s.size()) return -1;
    const auto b = static_cast<unsigned char>(s[j]);
    if ((b & 0xC0) != 0x80) return -1;
    cp = (cp << 6) | (b & 0x3F);
  }
  // min refuses overlong forms, such as C0 80 for 0; surrogates and values above U+10FFFF are
  // refused too.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
  i = j;
  return cp;
}

// Padding may be left out, but if present it must fill the last group of four. White space is
// refused, so callers clean the text first.
std::string base64Decode(std::string_view text) {
  std::size_t n = text.size();
  std::size_t pad = 0;
  while (pad < 2 && n > 0 && text[n - 1] == '=') --n, ++pad;
  if (pad > 0 && (n + pad) % 4 != 0) throw EConvertError("Invalid Base64 text: bad padding");
  // One character left over carries six bits, too few for a byte.
  if (n % 4 == 1) throw EConvertError("Invalid Base64 text: bad length");
  std::string out;
  out.reserve(n / 4 * 3 + 3);
  std::uint32_t acc = 0;
  int bits = 0;
  for (std::size_t i = 0; i < n; ++i) {
    int v = base64Value(static_cast<unsigned char>(text[i]));
    if (v < 0) throw EConvertError("Invalid Base64 text: unexpected character at " + std::to_string(i));
    // Older bits fall off the top of acc, which is harmless as only the lowest ones are still
    // needed. "TQ==" gives 19 and 16, so acc is 1232; shifted right by 4 that is 77, "M", and the
    // four bits left are dropped.
    acc = (acc << 6) | static_cast<std::uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((acc >> bits) & 0xFF));
    }
  }
  return out;
}

std::string base64Encode(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    std::uint32_t v = (static_cast<unsigned char>(bytes[i]) << 16) |
                      (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
    out.push_back(kAlphabet[(v >> 18) & 63]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
    out.push_back(kAlphabet[(v >> 6) & 63]);
    out.push_back(kAlphabet[v & 63]);
  }
  std::size_t rest = bytes.size() - i;
  // One or two bytes remain and are filled up with zero bits: "M" gives "TQ==", two bytes give
  // three characters and one "=".
  if (rest > 0) {
    std::uint32_t v = static_cast<unsigned char>(bytes[i]) << 16;
    if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out.push_back(kAlphabet[(v >> 18) & 63]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
    out.push_back(rest == 2 ? kAlphabet[(v >> 6) & 63] : '=');
    out.push_back('=');
  }
  return out;
}

// ASCII and 0xA0 to 0xFF have the same value in both sets; the rest is searched in the table,
// where U+20AC at index 0 gives 0x80. Code points U+0080 to U+009F give -1.
int win1252Byte(std::int32_t cp) {
  if ((cp >= 0 && cp < 0x80) || (cp >= 0xA0 && cp <= 0xFF)) return cp;
  if (cp > 0)
    for (int k = 0; k < 32; ++k)
      if (kCp1252High[k] == cp) return 0x80 + k;
  return -1;
}

std::string utf8ToWin1252(std::string_view text) {
  // ASCII runs are the same in both: copied whole rather than a code point at a time.
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t run = i;
    while (run < text.size() && static_cast<unsigned char>(text[run]) < 0x80) ++run;
    if (run > i) {
      out.append(text.data() + i, run - i);
      i = run;
      continue;
    }
    // Here text[i] is at least 0x80. An invalid sequence comes back as -1, which has no byte
    // either, so both cases end as "?"; a cut-off E2 82 gives two of them.
    const int byte = win1252Byte(utf8NextCodePoint(text, i));
    out.push_back(byte < 0 ? '?' : static_cast<char>(byte));
  }
  return out;
}

// Stops at the first misfit, so a caller can test a text without converting it.
std::int32_t firstOutsideWin1252(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {  // the common case, without decoding
      ++i;
      continue;
    }
    const std::int32_t cp = utf8NextCodePoint(text, i);
    if (win1252Byte(cp) < 0) return cp < 0 ? 0xFFFD : cp;
  }
  return -1;
}

std::u16string utf8ToUtf16(std::string_view text) {
  std::u16string out;
  // Enough for any input: no sequence gives more units than it has bytes.
  out.reserve(text.size());
  forEachUtf16Unit(text, [&out](char16_t u) { out.push_back(u); });
  return out;
}
