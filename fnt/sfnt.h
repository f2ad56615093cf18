#pragma once
// Reading the bytes of TrueType tables: bounded big-endian reads, the character map
// decoders and the name text decoders shared by the reader and the subsetter.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A read-only window on table bytes. A read that would pass the window's end gives 0,
// so hostile offsets never leave the table.
class SSfntSpan {
public:
  SSfntSpan() = default;
  SSfntSpan(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  const std::uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // n bytes at `at` lie inside the window.
  bool has(std::size_t at, std::size_t n) const { return at <= size_ && n <= size_ - at; }

  std::uint8_t u8(std::size_t at) const { return has(at, 1) ? data_[at] : 0; }
  std::uint16_t u16(std::size_t at) const {
    return has(at, 2) ? static_cast<std::uint16_t>((data_[at] << 8) | data_[at + 1]) : 0;
  }
  std::int16_t s16(std::size_t at) const { return static_cast<std::int16_t>(u16(at)); }
  std::uint32_t u32(std::size_t at) const {
    if (!has(at, 4)) return 0;
    const std::uint8_t* p = data_ + at;
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
  }
  // The part of [at, at + n) inside the window.
  SSfntSpan sub(std::size_t at, std::size_t n) const {
    if (at >= size_) return {};
    return {data_ + at, n < size_ - at ? n : size_ - at};
  }
  std::string_view bytes() const { return {reinterpret_cast<const char*>(data_), size_}; }

private:
  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};

// Character codes the reader keeps: planes 0 to 2.
inline constexpr std::uint32_t kMaxFontCode = 0x2FFFF;

// One character map entry; a decoded map lists each code once, in ascending order.
struct SCmapEntry {
  std::uint32_t code;
  std::uint32_t glyph;
};
using TCodeMap = std::vector<SCmapEntry>;

// The format of the subtable at `offset` of the "cmap" table.
inline std::uint16_t cmapFormat(const SSfntSpan& cmap, std::uint32_t offset) { return cmap.u16(offset); }

// Format 4. A segment count, start or end the subtable cannot hold, overlapping or
// falling segments and a final segment at 0xFFFF all end: every code is walked once.
void decodeCmap4(const SSfntSpan& cmap, std::uint32_t offset, TCodeMap& out);
// Format 12, codes up to kMaxFontCode; the group count is bounded by the subtable's
// length. sipset and smpset tell whether a group ends in plane 2 or plane 1.
void decodeCmap12(const SSfntSpan& cmap, std::uint32_t offset, TCodeMap& out, bool& sipset, bool& smpset);

// The glyph of a code, or false when the map has none.
bool findGlyph(const TCodeMap& map, std::uint32_t code, std::uint32_t& glyph);

// Name texts as UTF-8: UTF-16BE (unpaired surrogates become U+FFFD) and Mac Roman.
std::string utf16beToUtf8(std::string_view bytes);
std::string macRomanToUtf8(std::string_view bytes);

// The TrueType checksum: big-endian 32-bit words, the tail padded with zeros.
std::uint32_t sfntChecksum(const std::uint8_t* data, std::size_t size);
