/*
 * Upper-cases UTF-8 text one code point at a time: utf8Upper handles ASCII bytes directly, decodes
 * the rest, maps each code point with upperCodePoint and encodes it again. The mapping is a chain
 * of range tests that returns at the first match, so special cases have to stand before the ranges
 * that contain them.
 */
#include "commons/unicase.h"

#include "commons/core/encoding.h"

namespace {

// In a run of case pairs, the lower-case letter is the odd (or even) one and its upper
// case the code point before it.
bool pairLower(std::uint32_t cp, std::uint32_t from, std::uint32_t to, bool odd) {
  // With odd true, 0x101 in the run from 0x100 counts as lower case and maps to 0x100; 0x100
  // itself doesn't.
  return cp >= from && cp <= to && ((cp & 1) != 0) == odd;
}

}  // namespace

std::uint32_t upperCodePoint(std::uint32_t cp) {
  if (cp >= 'a' && cp <= 'z') return cp - 32;
  if (cp < 0xB5) return cp;
  if (cp == 0xB5) return 0x39C;
  // 0xF7 is the division sign amid the letters.
  if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 32;
  if (cp == 0xFF) return 0x178;
  if (cp < 0x100) return cp;
  // Latin Extended-A and -B.
  if (pairLower(cp, 0x100, 0x12F, true) || pairLower(cp, 0x132, 0x137, true) || pairLower(cp, 0x139, 0x148, false) ||
      pairLower(cp, 0x14A, 0x177, true) || pairLower(cp, 0x179, 0x17E, false))
    return cp - 1;
  if (cp == 0x131) return 'I';
  if (cp == 0x17F) return 'S';
  if (cp == 0x192) return 0x191;
  if (pairLower(cp, 0x1CD, 0x1DC, false) || pairLower(cp, 0x1DE, 0x1EF, true) || pairLower(cp, 0x1F8, 0x21F, true) ||
      pairLower(cp, 0x222, 0x233, true))
    return cp - 1;
  // Greek.
  if (cp == 0x3AC) return 0x386;
  if (cp >= 0x3AD && cp <= 0x3AF) return cp - 37;
  // Final sigma shares its capital with 0x3C3; the range below would turn it into 0x3A2, which is
  // no letter.
  if (cp == 0x3C2) return 0x3A3;
  if (cp >= 0x3B1 && cp <= 0x3CB) return cp - 32;
  if (cp == 0x3CC) return 0x38C;
  if (cp == 0x3CD || cp == 0x3CE) return cp - 63;
  // Cyrillic.
  if (cp >= 0x430 && cp <= 0x44F) return cp - 32;
  if (cp >= 0x450 && cp <= 0x45F) return cp - 80;
  if (pairLower(cp, 0x460, 0x481, true) || pairLower(cp, 0x48A, 0x4BF, true) || pairLower(cp, 0x4C1, 0x4CE, false) ||
      pairLower(cp, 0x4D0, 0x52F, true))
    return cp - 1;
  if (cp == 0x4CF) return 0x4C0;
  // Armenian.
  if (cp >= 0x561 && cp <= 0x586) return cp - 48;
  // Latin Extended Additional.
  if (pairLower(cp, 0x1E00, 0x1E95, true) || pairLower(cp, 0x1EA0, 0x1EFF, true)) return cp - 1;
  // Full-width Latin letters.
  if (cp >= 0xFF41 && cp <= 0xFF5A) return cp - 32;
  return cp;
}

std::string utf8Upper(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      out += static_cast<char>(b >= 'a' && b <= 'z' ? b - 32 : b);
      ++i;
      continue;
    }
    const std::size_t start = i;
    const std::int32_t cp = utf8NextCodePoint(text, i);
    // The loop relies on the decoder to move i on even for invalid bytes, otherwise it would not
    // end.
    if (cp < 0) {
      out.append(text.substr(start, i - start));
      continue;
    }
    appendUtf8(out, upperCodePoint(static_cast<std::uint32_t>(cp)));
  }
  return out;
}
