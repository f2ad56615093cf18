// PNG files through libpng: 8 bits a component, palettes kept, transparency apart.
#include <csetjmp>
#include <cstring>

#include <png.h>

#include "outside/img/decoded.h"

namespace img {
namespace {

struct SSource {
  std::string_view bytes;
  std::size_t at = 0;
};

// libpng calls this whenever it wants more of the file. The position never passes the end, so the
// subtraction cannot wrap, and png_error does not return, so a short read copies nothing.
void readBytes(png_structp png, png_bytep out, png_size_t count) {
  auto* s = static_cast<SSource*>(png_get_io_ptr(png));
  if (count > s->bytes.size() - s->at) png_error(png, "the PNG file ends too early");
  std::memcpy(out, s->bytes.data() + s->at, count);
  s->at += count;
}

// libpng aborts without a jump point: every failure jumps back here with its text.
void onError(png_structp png, png_const_charp message) {
  // This is run's failure string, handed over in png_create_read_struct. The text is copied before
  // the jump, because libpng may have built it in a stack frame that the jump discards.
  auto* text = static_cast<std::string*>(png_get_error_ptr(png));
  if (text) *text = message ? message : "corrupt PNG data";
  png_longjmp(png, 1);
}

// Without a handler libpng prints its warnings to stderr. Whatever it only warns about does not
// stop the decoding.
void onWarning(png_structp, png_const_charp) {}

// Frees libpng's structures on whichever return run takes, including the one after a jump.
struct SPng {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~SPng() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

// Both entry points come here. The pixels are decoded even when none are asked for, so reading a
// header also fails on image data that is cut short or damaged. A failure late in the work can
// leave header partly filled.
bool run(std::string_view bytes, SHeader& header, SPixels* pixels, std::string& error) {
  if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0) {
    error = "not a PNG file";
    return false;
  }
  // The declared size is judged here first: libpng's own limits would answer in its words.
  if (bytes.size() >= 24 && bytes.substr(12, 4) == "IHDR") {
    // PNG numbers are big-endian: 00 00 01 00 gives 256. Widening the first byte to 64 bits keeps
    // values from 2^31 up positive, so checkSize sees them as too large rather than negative.
    // Width sits at 16, after the 8-byte signature and the chunk's 4-byte length and 4-byte type.
    auto u32 = [&](std::size_t at) {
      const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + at);
      return static_cast<std::int64_t>(b[0]) << 24 | b[1] << 16 | b[2] << 8 | b[3];
    };
    if (std::string too = checkSize(u32(16), u32(20)); !too.empty()) {
      error = too;
      return false;
    }
  }
  SSource source{bytes, 0};
  SPng p;
  std::string failure;
  p.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure, onError, onWarning);
  if (!p.png) return false;
  p.info = png_create_info_struct(p.png);
  if (!p.info) return false;
  std::vector<std::uint8_t> data;
  std::vector<std::uint8_t> alpha;
  std::vector<png_bytep> rows;
  // Declared before the jump point: a jump must not skip their destructors.
  std::vector<std::uint8_t> paletteAlpha;
  std::vector<std::uint8_t> palette;
  // Any png_error below lands here, in this same frame, so the return still runs the destructors
  // of the objects declared above.
  if (setjmp(png_jmpbuf(p.png))) {
    error = failure.empty() ? "corrupt PNG data" : failure;
    return false;
  }
  png_set_read_fn(p.png, &source, readBytes);
  png_set_user_limits(p.png, kMaxSide, kMaxSide);
  // Chunks that inflate (profiles, texts) stay small.
  png_set_chunk_malloc_max(p.png, kMaxInflated);
  png_set_chunk_cache_max(p.png, 1000);
  // Reads the chunks up to the first image data, which is where the palette, transparency and
  // profile asked for below must stand.
  png_read_info(p.png, p.info);
  png_uint_32 w = 0, h = 0;
  int depth = 0, type = 0, interlace = 0;
  png_get_IHDR(p.png, p.info, &w, &h, &depth, &type, &interlace, nullptr, nullptr);
  if (std::string too = checkSize(w, h); !too.empty()) {
    error = too;
    return false;
  }
  header.kind = Kind::Png;
  header.width = static_cast<std::int32_t>(w);
  header.height = static_cast<std::int32_t>(h);
  header.indexed = type == PNG_COLOR_TYPE_PALETTE;
  // The palette type has the colour bit set too, so an indexed image gets the RGB model.
  header.model = (type & PNG_COLOR_MASK_COLOR) ? Model::Rgb : Model::Gray;
  const bool trns = png_get_valid(p.png, p.info, PNG_INFO_tRNS) != 0;
  header.alpha = (type & PNG_COLOR_MASK_ALPHA) || trns;
  png_charp name = nullptr;
  int compression = 0;
  png_bytep profile = nullptr;
  png_uint_32 profileSize = 0;
  if (png_get_iCCP(p.png, p.info, &name, &compression, &profile, &profileSize) && profile)
    header.icc.assign(reinterpret_cast<const char*>(profile), profileSize);

  // Palette positions stay one byte each; everything else becomes 8-bit gray or RGB,
  // with an alpha byte when there is transparency.
  if (header.indexed) {
    png_colorp entries = nullptr;
    int count = 0;
    if (!png_get_PLTE(p.png, p.info, &entries, &count) || count <= 0) png_error(p.png, "PNG palette missing");
    for (int i = 0; i < count; ++i) {
      palette.push_back(entries[i].red);
      palette.push_back(entries[i].green);
      palette.push_back(entries[i].blue);
    }
    // A tRNS chunk may be shorter than the palette, and the entries it leaves out are opaque: four
    // colours with two tRNS values a and b give a, b, 255, 255.
    paletteAlpha.assign(static_cast<std::size_t>(count), 255);
    png_bytep trans = nullptr;
    int transCount = 0;
    if (trns && png_get_tRNS(p.png, p.info, &trans, &transCount, nullptr) && trans)
      for (int i = 0; i < transCount && i < count; ++i) paletteAlpha[static_cast<std::size_t>(i)] = trans[i];
    // Packing gives each index its own byte and leaves its value alone, while the gray expansion
    // below scales: a 4-bit gray 15 becomes 255.
    if (depth < 8) png_set_packing(p.png);
  } else {
    if (depth < 8) png_set_expand_gray_1_2_4_to_8(p.png);
    if (trns) png_set_tRNS_to_alpha(p.png);
  }
  if (depth == 16) png_set_strip_16(p.png);
  png_set_interlace_handling(p.png);
  // Must follow every png_set call above: the row size and channel count read next then describe
  // the converted rows, not those in the file.
  png_read_update_info(p.png, p.info);
  const std::size_t stride = png_get_rowbytes(p.png, p.info);
  const int channels = png_get_channels(p.png, p.info);
  const std::uint64_t inflated = static_cast<std::uint64_t>(stride) * h;
  if (inflated > kMaxDecoded) {
    error = "the PNG image would inflate to more than " + std::to_string(kMaxDecoded >> 20) + " MB";
    return false;
  }
  // The fixed allowance lets small flat pictures through: 100 by 100 RGB is 30000 bytes and passes
  // however short the file is. Both checks come before the buffer is allocated.
  if (inflated > kPngBytesPerByte * bytes.size() + 65536) {
    error = "the PNG file holds too little data for its size";
    return false;
  }
  data.resize(stride * h);
  rows.resize(h);
  // The rows point into data, which must not be resized from here on.
  for (png_uint_32 y = 0; y < h; ++y) rows[y] = data.data() + stride * y;
  png_read_image(p.png, rows.data());
  // The rest of the file (further data, text chunks) is not inflated.
  if (!pixels) return true;

  pixels->width = header.width;
  pixels->height = header.height;
  pixels->model = header.model;
  pixels->icc = header.icc;
  const std::size_t count = static_cast<std::size_t>(w) * h;
  if (header.indexed) {
    pixels->palette = palette;
    pixels->data.resize(count);
    // The palette has at least one entry here, so this cannot wrap. With 3 colours top is 2, and a
    // stray index 7 becomes 2, which keeps the paletteAlpha lookups in range.
    const std::size_t top = palette.size() / 3 - 1;
    bool seeThrough = false;
    for (std::size_t i = 0; i < count; ++i) {
      std::uint8_t v = data[(i / w) * stride + i % w];
      if (v > top) v = static_cast<std::uint8_t>(top);
      pixels->data[i] = v;
      // Alpha is filled only if a pixel really uses a see-through entry; otherwise it stays empty.
      if (paletteAlpha[v] != 255) seeThrough = true;
    }
    if (seeThrough) {
      pixels->alpha.resize(count);
      for (std::size_t i = 0; i < count; ++i) pixels->alpha[i] = paletteAlpha[pixels->data[i]];
    }
    return true;
  }
  const int colours = static_cast<int>(header.model);
  // The model's number is its component count, so 2 channels against 1, or 4 against 3, means an
  // alpha byte follows the colours.
  const bool hasAlpha = channels > colours;
  pixels->data.resize(count * static_cast<std::size_t>(colours));
  if (hasAlpha) pixels->alpha.resize(count);
  for (png_uint_32 y = 0; y < h; ++y) {
    const std::uint8_t* from = data.data() + stride * y;
    std::uint8_t* to = pixels->data.data() + static_cast<std::size_t>(y) * w * colours;
    for (png_uint_32 x = 0; x < w; ++x) {
      // For RGB with alpha, pixel 2 is read from byte 8 and written to byte 6, and its alpha comes
      // from byte 11.
      for (int c = 0; c < colours; ++c) to[x * colours + c] = from[x * channels + c];
      if (hasAlpha) pixels->alpha[static_cast<std::size_t>(y) * w + x] = from[x * channels + colours];
    }
  }
  return true;
}

}  // namespace

bool readPngHeader(std::string_view bytes, SHeader& header, std::string& error) {
  return run(bytes, header, nullptr, error);
}

bool decodePng(std::string_view bytes, SPixels& pixels, std::string& error) {
  SHeader header;
  return run(bytes, header, &pixels, error);
}

}  // namespace img
