// BMP files, read here: 1, 4, 8, 16, 24 and 32 bits, bit fields, rows bottom-up or
// top-down. Run-length encoded files are refused.
#include <bit>
#include <cstring>

#include "outside/img/decoded.h"

namespace img {
namespace {

// Reads past the end give 0 instead of failing, so a caller that must tell a missing field from a
// zero one checks the length itself. The top byte is widened before its shift to keep it out of an
// int's sign bit.
std::uint32_t u32(std::string_view b, std::size_t at) {
  if (at + 4 > b.size()) return 0;
  const auto* p = reinterpret_cast<const std::uint8_t*>(b.data() + at);
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t u16(std::string_view b, std::size_t at) {
  if (at + 2 > b.size()) return 0;
  const auto* p = reinterpret_cast<const std::uint8_t*>(b.data() + at);
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// One channel of a bit-field pixel, scaled to 8 bits.
struct SField {
  std::uint32_t mask = 0;
  int shift = 0;
  int bits = 0;
  // Position and width come from the mask: 0x03E0 gives shift 5 and 5 bits. The set bits are taken
  // to be contiguous, and a zero mask means the channel is absent.
  explicit SField(std::uint32_t m = 0) : mask(m) {
    if (!m) return;
    shift = std::countr_zero(m);
    bits = std::popcount(m);
  }
  std::uint8_t of(std::uint32_t v) const {
    if (!mask) return 0;
    const std::uint32_t x = (v & mask) >> shift;
    // Wide channels drop their low bits, so a 10-bit 1023 becomes 255. Narrow ones are stretched
    // until their largest value reaches 255: a 5-bit 16 becomes 16 * 255 / 31 = 131.
    if (bits >= 8) return static_cast<std::uint8_t>(x >> (bits - 8));
    const std::uint32_t top = (1u << bits) - 1;
    return static_cast<std::uint8_t>(top ? x * 255 / top : 0);
  }
};

// Width and height are 64-bit so that negating the height or multiplying by the bit depth cannot
// overflow. The stride counts the bytes of one padded row, and the palette holds red, green, blue
// triples.
struct SLayout {
  std::int64_t width = 0, height = 0;
  bool topDown = false;
  int bpp = 0;
  std::uint32_t compression = 0;
  std::size_t pixelsAt = 0;
  std::size_t stride = 0;
  std::vector<std::uint8_t> palette;
  SField red, green, blue, alpha;
};

// Checks that the palette and all the rows lie inside the file, which lets decodeBmp index them
// without checks of its own. On false, error is set and l may be partly filled.
bool layout(std::string_view b, SLayout& l, std::string& error) {
  if (b.size() < 26 || b[0] != 'B' || b[1] != 'M') {
    error = "not a BMP file";
    return false;
  }
  l.pixelsAt = u32(b, 10);
  const std::uint32_t dib = u32(b, 14);
  if (dib != 12 && dib < 40) {
    error = "unknown BMP header";
    return false;
  }
  // The sum is made in 64 bits so that a huge header size cannot wrap around and pass.
  if (14 + static_cast<std::uint64_t>(dib) > b.size()) {
    error = "the BMP file ends too early";
    return false;
  }
  std::uint32_t used = 0;
  int entrySize = 4;
  if (dib == 12) {
    l.width = u16(b, 18);
    l.height = u16(b, 20);
    l.bpp = u16(b, 24);
    entrySize = 3;
  } else {
    l.width = static_cast<std::int32_t>(u32(b, 18));
    l.height = static_cast<std::int32_t>(u32(b, 22));
    l.bpp = u16(b, 28);
    l.compression = u32(b, 30);
    used = u32(b, 46);
  }
  // A negative height marks top-down rows: -480 becomes 480 with topDown set. This must come
  // before the size checks, which refuse anything not positive.
  if (l.height < 0) {
    l.topDown = true;
    l.height = -l.height;
  }
  if (l.compression == 1 || l.compression == 2) {
    error = "run-length encoded BMP files are not supported";
    return false;
  }
  if (l.compression != 0 && l.compression != 3 && l.compression != 6) {
    error = "unsupported BMP compression";
    return false;
  }
  if (l.width <= 0 || l.height <= 0) {
    error = "the BMP image has no size";
    return false;
  }
  if (std::string too = checkSize(l.width, l.height); !too.empty()) {
    error = too;
    return false;
  }
  switch (l.bpp) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default:
      error = "unsupported BMP bit depth";
      return false;
  }
  std::size_t after = 14 + dib;
  if (l.compression == 3 || l.compression == 6) {
    // The masks follow a short header; longer headers hold them in place.
    const std::size_t at = dib >= 52 ? 54 : after;
    l.red = SField(u32(b, at));
    l.green = SField(u32(b, at + 4));
    l.blue = SField(u32(b, at + 8));
    // Without a mask here alpha stays absent, so the fourth byte of a plain 32-bit pixel is
    // ignored.
    if (l.compression == 6 || dib >= 56) l.alpha = SField(u32(b, at + 12));
    if (dib < 52) after += l.compression == 6 ? 16 : 12;
  } else if (l.bpp == 16) {
    l.red = SField(0x7C00);
    l.green = SField(0x03E0);
    l.blue = SField(0x001F);
  } else if (l.bpp == 32) {
    l.red = SField(0x00FF0000);
    l.green = SField(0x0000FF00);
    l.blue = SField(0x000000FF);
  }
  if (l.bpp <= 8) {
    // A count of 0 stands for the full set, 16 entries at 4 bits.
    std::uint64_t n = used ? used : (1u << l.bpp);
    if (n > 256) n = 256;
    if (after + n * entrySize > b.size()) {
      error = "the BMP palette is cut off";
      return false;
    }
    // Entries are stored blue first and are turned to red, green, blue here; the fourth byte of a
    // longer entry is skipped.
    for (std::uint64_t i = 0; i < n; ++i) {
      const std::size_t at = after + i * entrySize;
      l.palette.push_back(static_cast<std::uint8_t>(b[at + 2]));
      l.palette.push_back(static_cast<std::uint8_t>(b[at + 1]));
      l.palette.push_back(static_cast<std::uint8_t>(b[at]));
    }
  }
  // Rows are padded to four bytes: 3 pixels of 24 bits make 72 bits, (72 + 31) / 32 = 3 words, 12
  // bytes.
  l.stride = static_cast<std::size_t>((l.width * l.bpp + 31) / 32) * 4;
  // The offset is tested first, so the subtraction after it cannot wrap.
  if (l.pixelsAt > b.size() || l.stride * static_cast<std::uint64_t>(l.height) > b.size() - l.pixelsAt) {
    error = "the BMP file ends too early";
    return false;
  }
  return true;
}

}  // namespace

// Runs the same checks as decoding, so it needs the bytes of the whole file, not just its start.
// The alpha flag reports a mask; decodeBmp may still drop an alpha plane that is zero throughout.
bool readBmpHeader(std::string_view bytes, SHeader& header, std::string& error) {
  SLayout l;
  if (!layout(bytes, l, error)) return false;
  header.kind = Kind::Bmp;
  header.width = static_cast<std::int32_t>(l.width);
  header.height = static_cast<std::int32_t>(l.height);
  header.model = Model::Rgb;
  header.indexed = l.bpp <= 8;
  header.alpha = l.alpha.mask != 0;
  return true;
}

bool decodeBmp(std::string_view b, SPixels& pixels, std::string& error) {
  SLayout l;
  if (!layout(b, l, error)) return false;
  const std::size_t w = static_cast<std::size_t>(l.width), h = static_cast<std::size_t>(l.height);
  pixels.width = static_cast<std::int32_t>(w);
  pixels.height = static_cast<std::int32_t>(h);
  pixels.model = Model::Rgb;
  const bool indexed = l.bpp <= 8;
  // The last valid palette index. Larger pixel values are clamped to it below, so with 16 entries
  // a 20 is stored as 15.
  const std::size_t top = indexed ? l.palette.size() / 3 - 1 : 0;
  pixels.data.resize(w * h * (indexed ? 1 : 3));
  if (l.alpha.mask) pixels.alpha.resize(w * h);
  const auto* base = reinterpret_cast<const std::uint8_t*>(b.data() + l.pixelsAt);
  for (std::size_t y = 0; y < h; ++y) {
    const std::uint8_t* row = base + (l.topDown ? y : h - 1 - y) * l.stride;
    for (std::size_t x = 0; x < w; ++x) {
      const std::size_t at = y * w + x;
      if (indexed) {
        const std::size_t bit = x * l.bpp;
        std::uint8_t v = row[bit / 8];
        // The leftmost pixel sits in the highest bits: at 4 bits, x = 3 gives bit 12, so byte 1
        // and shift 8 - 4 - 4 = 0, the low half.
        if (l.bpp < 8) v = static_cast<std::uint8_t>((v >> (8 - l.bpp - bit % 8)) & ((1 << l.bpp) - 1));
        pixels.data[at] = static_cast<std::uint8_t>(v > top ? top : v);
        continue;
      }
      std::uint8_t* rgb = pixels.data.data() + at * 3;
      if (l.bpp == 24) {
        rgb[0] = row[x * 3 + 2];
        rgb[1] = row[x * 3 + 1];
        rgb[2] = row[x * 3];
        continue;
      }
      std::uint32_t v = 0;
      if (l.bpp == 16) v = static_cast<std::uint32_t>(row[x * 2] | (row[x * 2 + 1] << 8));
      else
        v = row[x * 4] | (row[x * 4 + 1] << 8) | (row[x * 4 + 2] << 16) | (static_cast<std::uint32_t>(row[x * 4 + 3]) << 24);
      rgb[0] = l.red.of(v);
      rgb[1] = l.green.of(v);
      rgb[2] = l.blue.of(v);
      if (l.alpha.mask) pixels.alpha[at] = l.alpha.of(v);
    }
  }
  if (indexed) pixels.palette = std::move(l.palette);
  // Writers that leave the alpha byte empty mean an opaque picture.
  bool anySeen = false;
  for (std::uint8_t a : pixels.alpha) anySeen = anySeen || a != 0;
  if (!anySeen) pixels.alpha.clear();
  return true;
}

}  // namespace img
