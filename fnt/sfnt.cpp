/*
 * Decodes character maps, name texts and checksums from raw TrueType bytes. Both map decoders
 * append code and glyph pairs in ascending order, tracking the highest code walked so that
 * overlapping ranges add no code twice; findGlyph's binary search depends on that order. Reads
 * past the table give 0 through SSfntSpan, and the counts are cut to the room available so damaged
 * data cannot cause huge loops.
 */
#include "fnt/sfnt.h"

#include "commons/core/encoding.h"

#include <algorithm>

namespace {

// Mac OS Roman, bytes 0x80 to 0xFF.
constexpr std::uint16_t kMacRomanHigh[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5,
    0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F2, 0x00F4,
    0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6,
    0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265,
    0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF,
    0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5,
    0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044,
    0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9,
    0x0131, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7};

}  // namespace

void decodeCmap4(const SSfntSpan& cmap, std::uint32_t offset, TCodeMap& out) {
  const std::size_t s = offset;
  const std::size_t length = cmap.u16(s + 2);
  // Glyph index reads stop at the subtable's end as its length gives it.
  const std::size_t subEnd = std::min(s + length, cmap.size());
  // The table stores twice the segment count.
  std::size_t segCount = cmap.u16(s + 6) / 2;
  // The four arrays must lie inside the table.
  const std::size_t room = cmap.size() > s + 16 ? cmap.size() - s - 16 : 0;
  // Each segment takes 8 bytes, 2 in each of four arrays, after 14 header bytes and a 2-byte pad
  // between ends and starts.
  segCount = std::min(segCount, room / 8);
  const std::size_t ends = s + 14;
  const std::size_t starts = ends + 2 * segCount + 2;
  const std::size_t deltas = starts + 2 * segCount;
  const std::size_t rangeOffsets = deltas + 2 * segCount;
  std::int64_t walked = -1;  // highest code mapped so far
  for (std::size_t i = 0; i < segCount; ++i) {
    const std::uint32_t end = cmap.u16(ends + 2 * i);
    const std::uint32_t start = cmap.u16(starts + 2 * i);
    const std::uint16_t delta = cmap.u16(deltas + 2 * i);
    const std::uint32_t rangeOffset = cmap.u16(rangeOffsets + 2 * i);
    if (start > end || static_cast<std::int64_t>(end) <= walked) continue;
    // After a segment ending at 0x40, one covering 0x30 to 0x50 starts at 0x41.
    const std::uint32_t from = std::max<std::int64_t>(start, walked + 1);
    const std::size_t base = rangeOffsets + 2 * i + rangeOffset;
    // The 32-bit counter can pass an end of 0xFFFF; a 16-bit one would wrap and loop forever.
    for (std::uint32_t c = from; c <= end; ++c) {
      std::uint32_t glyph;
      if (rangeOffset == 0) {
        glyph = (c + delta) & 0xFFFF;
      } else {
        // The offset counts from the segment's own rangeOffset word: with 4 there, the code start
        // + 3 is read 10 bytes past that word.
        const std::size_t at = base + 2 * std::size_t{c - start};
        glyph = at + 2 <= subEnd ? cmap.u16(at) : 0;
        // Glyph 0 means missing and takes no delta. Such codes are still stored, so findGlyph can
        // succeed with glyph 0.
        if (glyph != 0) glyph = (glyph + delta) & 0xFFFF;
      }
      out.push_back({c, glyph});
    }
    walked = end;
  }
}

void decodeCmap12(const SSfntSpan& cmap, std::uint32_t offset, TCodeMap& out, bool& sipset, bool& smpset) {
  const std::size_t s = offset;
  const std::size_t length = cmap.u32(s + 4);
  const std::size_t size = std::min(length, cmap.size() > s ? cmap.size() - s : 0);
  // Groups take 12 bytes after a 16-byte header, so a length of 40 allows at most 2.
  const std::size_t groups = std::min<std::size_t>(cmap.u32(s + 12), size > 16 ? (size - 16) / 12 : 0);
  std::int64_t walked = -1;
  for (std::size_t i = 0; i < groups; ++i) {
    const std::size_t g = s + 16 + 12 * i;
    const std::uint32_t start = cmap.u32(g);
    const std::uint32_t end = cmap.u32(g + 4);
    const std::uint32_t startGlyph = cmap.u32(g + 8);
    // Judged by the end code alone: 0x1F600 sets smpset, while a group from plane 1 to 0x20010
    // sets only sipset.
    if (end >= 0x20001 && end <= 0x2FFFE)
      sipset = true;
    else if (end >= 0x10001 && end <= 0x1FFFE)
      smpset = true;
    if (start > end) continue;
    const std::int64_t from = std::max<std::int64_t>(start, walked + 1);
    const std::int64_t to = std::min<std::uint32_t>(end, kMaxFontCode);
    if (from > to) continue;
    for (std::uint32_t c = static_cast<std::uint32_t>(from); c <= static_cast<std::uint32_t>(to); ++c)
      out.push_back({c, startGlyph + (c - start)});
    walked = to;
  }
}

bool findGlyph(const TCodeMap& map, std::uint32_t code, std::uint32_t& glyph) {
  auto it = std::lower_bound(map.begin(), map.end(), code,
                             [](const SCmapEntry& e, std::uint32_t c) { return e.code < c; });
  if (it == map.end() || it->code != code) return false;
  glyph = it->glyph;
  return true;
}

std::string utf16beToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  const auto unit = [&](std::size_t i) {
    return static_cast<std::uint32_t>((static_cast<std::uint8_t>(bytes[i]) << 8) | static_cast<std::uint8_t>(bytes[i + 1]));
  };
  // An odd last byte is ignored.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    std::uint32_t u = unit(i);
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
      const std::uint32_t lo = unit(i + 2);
      if (lo >= 0xDC00 && lo <= 0xDFFF) {
        // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00));
        i += 2;
        continue;
      }
    }
    if (u >= 0xD800 && u <= 0xDFFF) u = 0xFFFD;
    appendUtf8(out, u);
  }
  return out;
}

std::string macRomanToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    const auto b = static_cast<std::uint8_t>(ch);
    appendUtf8(out, b < 0x80 ? b : kMacRomanHigh[b - 0x80]);
  }
  return out;
}

std::uint32_t sfntChecksum(const std::uint8_t* data, std::size_t size) {
  std::uint32_t sum = 0;
  std::size_t i = 0;
  for (; i + 4 <= size; i += 4)
    sum += (std::uint32_t{data[i]} << 24) | (std::uint32_t{data[i + 1]} << 16) | (std::uint32_t{data[i + 2]} << 8) |
           data[i + 3];
  if (i < size) {
    std::uint32_t last = 0;
    // A tail of 01 02 03 becomes 0x01020300; the sum wraps at 32 bits.
    for (std::size_t k = 0; k < 4; ++k) last = (last << 8) | (i + k < size ? data[i + k] : 0);
    sum += last;
  }
  return sum;
}
