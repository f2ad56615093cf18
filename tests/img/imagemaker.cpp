/*
 * Builds small image files and colour profiles entirely in memory and returns their bytes as
 * strings. The raster makers ask the picture function for the colour at each pixel position and
 * pack the answers into the layout of their format. PNG, JPEG and GIF data goes through the
 * format's library, while BMP and SVG are put together by hand. Indexed formats first run all
 * pixels through one palette, because the colour table is written ahead of the pixel data. Nothing
 * is kept between calls: each call has its own palette, buffers and library handles.
 */
#include "tests/img/imagemaker.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>

#include <gif_lib.h>
#include <jpeglib.h>
#include <lcms2.h>
#include <png.h>

namespace imgtest {
namespace {

// The io pointer is the output string that makePng registers with png_set_write_fn, so libpng's
// chunks pile up there in order.
void pngWrite(png_structp png, png_bytep data, png_size_t n) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), n);
}
// It has to exist although it does nothing: given a null flush function, libpng falls back to its
// own, which takes the io pointer for a FILE.
void pngFlush(png_structp) {}

// Low byte first, as BMP wants it: 0x1234 becomes the bytes 34 12. Bits above the sixteenth are
// dropped.
void put16(std::string& s, unsigned v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& s, std::uint32_t v) {
  put16(s, v & 0xFFFF);
  put16(s, v >> 16);
}

// Takes over the profile and closes it, so a caller must not use or close it afterwards. The first
// save, with no buffer, only reports the size; the second fills the string.
std::string saved(cmsHPROFILE p) {
  cmsUInt32Number n = 0;
  cmsSaveProfileToMem(p, nullptr, &n);
  std::string out(n, '\0');
  cmsSaveProfileToMem(p, out.data(), &n);
  cmsCloseProfile(p);
  return out;
}

// Palette of a picture: position of every distinct colour (alpha 0 ones share one).
struct SPalette {
  std::vector<SRgba> colours;
  std::map<std::uint32_t, int> at;
  // Stays -1 until a pixel with alpha 0 is added, which makeGif reads as having no transparent
  // entry.
  int transparent = -1;
  // Returns the position of a colour, adding it on first use. Once 256 entries exist, a new colour
  // gets position 0, so the result always fits in a byte.
  int of(SRgba c) {
    if (c.a == 0) c = SRgba{0, 0, 0, 0};
    // Bit 24 lies above the RGB bits and keeps the transparent entry apart from opaque black: the
    // keys are 0x1000000 and 0. Other alpha values are not part of the key, so pixels of equal RGB
    // share an entry that keeps the alpha seen first.
    const std::uint32_t key = (c.a == 0 ? 0x1000000u : 0u) | (c.r << 16) | (c.g << 8) | c.b;
    auto it = at.find(key);
    if (it != at.end()) return it->second;
    const int n = static_cast<int>(colours.size());
    if (n >= 256) return 0;
    if (c.a == 0) transparent = n;
    colours.push_back(c);
    at.emplace(key, n);
    return n;
  }
};

}  // namespace

// The integer division gives the middle row of an odd height to blue: with height 9, rows 0 to 3
// are red and 4 to 8 blue.
SRgba redOverBlue(int, int y, int height) { return y < height / 2 ? SRgba{255, 0, 0, 255} : SRgba{0, 0, 255, 255}; }

std::string makePng(int w, int h, PngKind kind, const TPicture& picture, bool interlaced, const std::string& icc) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by jumping back here, where the write struct is released and the failure
  // becomes an exception.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("png writing failed");
  }
  png_set_write_fn(png, &out, pngWrite, pngFlush);
  int type = PNG_COLOR_TYPE_RGB, depth = 8;
  switch (kind) {
    case PngKind::Rgba: type = PNG_COLOR_TYPE_RGBA; break;
    case PngKind::Gray:
    case PngKind::GrayTrns: type = PNG_COLOR_TYPE_GRAY; break;
    case PngKind::Palette:
    case PngKind::PaletteTrns: type = PNG_COLOR_TYPE_PALETTE; break;
    case PngKind::Rgb16: depth = 16; break;
    default: break;
  }
  png_set_IHDR(png, info, w, h, depth, type, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  SPalette palette;
  // All rows are filled before anything is written, because the palette is complete only after the
  // last pixel and has to precede the image data.
  std::vector<std::vector<std::uint8_t>> rows(h);
  const int channels = type == PNG_COLOR_TYPE_RGBA ? 4 : type == PNG_COLOR_TYPE_RGB ? 3 : 1;
  for (int y = 0; y < h; ++y) {
    rows[y].resize(static_cast<std::size_t>(w) * channels * (depth / 8));
    for (int x = 0; x < w; ++x) {
      const SRgba c = picture(x, y);
      std::uint8_t* p = rows[y].data() + static_cast<std::size_t>(x) * channels * (depth / 8);
      if (type == PNG_COLOR_TYPE_PALETTE) {
        p[0] = static_cast<std::uint8_t>(palette.of(c));
      } else if (type == PNG_COLOR_TYPE_GRAY) {
        // Grey 0 is the value declared transparent further down, so pixels with alpha 0 are
        // written as 0. Otherwise the red channel alone serves as the grey level.
        p[0] = kind == PngKind::GrayTrns && c.a == 0 ? 0 : c.r;
      } else if (depth == 16) {
        const std::uint8_t v[3] = {c.r, c.g, c.b};
        // Doubling the byte stretches 8 bits to the full 16-bit range, 0xFF to 0xFFFF and 0x80 to
        // 0x8080, and makes the byte order irrelevant.
        for (int k = 0; k < 3; ++k) p[2 * k] = p[2 * k + 1] = v[k];
      } else {
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        if (channels == 4) p[3] = c.a;
      }
    }
  }
  if (type == PNG_COLOR_TYPE_PALETTE) {
    std::vector<png_color> entries;
    std::vector<png_byte> alpha;
    for (const SRgba& c : palette.colours) {
      entries.push_back(png_color{c.r, c.g, c.b});
      alpha.push_back(c.a);
    }
    if (entries.empty()) entries.push_back(png_color{0, 0, 0});
    png_set_PLTE(png, info, entries.data(), static_cast<int>(entries.size()));
    // One alpha value per palette entry, in the same order. The plain Palette kind leaves this
    // out, so its entries all read as opaque.
    if (kind == PngKind::PaletteTrns) png_set_tRNS(png, info, alpha.data(), static_cast<int>(alpha.size()), nullptr);
  }
  if (kind == PngKind::GrayTrns) {
    png_color_16 trans{};
    trans.gray = 0;
    png_set_tRNS(png, info, nullptr, 0, &trans);
  }
  if (!icc.empty())
    png_set_iCCP(png, info, "test", PNG_COMPRESSION_TYPE_BASE, reinterpret_cast<png_const_bytep>(icc.data()),
                 static_cast<png_uint_32>(icc.size()));
  png_write_info(png, info);
  std::vector<png_bytep> pointers;
  for (auto& r : rows) pointers.push_back(r.data());
  // Takes the complete rows and does the Adam7 passes itself when the header asks for interlacing.
  png_write_image(png, pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::string makeJpeg(int w, int h, JpegKind kind, const TPicture& picture, const std::string& icc) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // libjpeg allocates the buffer and may replace it as it grows; pointer and size are final only
  // after jpeg_finish_compress, and freeing it is left to the caller.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = w;
  info.image_height = h;
  info.input_components = kind == JpegKind::Gray ? 1 : kind == JpegKind::Rgb ? 3 : 4;
  info.in_color_space = kind == JpegKind::Gray ? JCS_GRAYSCALE : kind == JpegKind::Rgb ? JCS_RGB : JCS_CMYK;
  // The defaults depend on the input colour space, so they come after it and before the settings
  // that adjust them.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  if (kind == JpegKind::AdobeCmyk) info.write_Adobe_marker = TRUE;
  jpeg_start_compress(&info, TRUE);
  // The profile goes into markers, which must follow jpeg_start_compress and precede the first
  // scanline.
  if (!icc.empty())
    jpeg_write_icc_profile(&info, reinterpret_cast<const JOCTET*>(icc.data()), static_cast<unsigned>(icc.size()));
  std::vector<std::uint8_t> row(static_cast<std::size_t>(w) * info.input_components);
  while (info.next_scanline < info.image_height) {
    const int y = static_cast<int>(info.next_scanline);
    for (int x = 0; x < w; ++x) {
      const SRgba c = picture(x, y);
      std::uint8_t* p = row.data() + static_cast<std::size_t>(x) * info.input_components;
      if (kind == JpegKind::Gray) {
        p[0] = c.r;
      } else if (kind == JpegKind::Rgb) {
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
      } else {
        // Adobe files hold their inks inverted.
        const int k = 255 - std::max({c.r, c.g, c.b});
        // Zero only for black, where the colour inks are set to 0 instead of dividing. Red (255,
        // 0, 0) gives k 0 and inks 0, 255, 255, stored as 255, 0, 0, 255; black is stored as 255,
        // 255, 255, 0.
        const int div = 255 - k;
        const int cy = div ? (255 - c.r - k) * 255 / div : 0, m = div ? (255 - c.g - k) * 255 / div : 0,
                  ye = div ? (255 - c.b - k) * 255 / div : 0;
        p[0] = static_cast<std::uint8_t>(255 - cy);
        p[1] = static_cast<std::uint8_t>(255 - m);
        p[2] = static_cast<std::uint8_t>(255 - ye);
        p[3] = static_cast<std::uint8_t>(255 - k);
      }
    }
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&info, &r, 1);
  }
  jpeg_finish_compress(&info);
  std::string out(reinterpret_cast<const char*>(buffer), size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return out;
}

namespace {
// giflib takes a return value other than n as a failed write.
int gifWrite(GifFileType* gif, const GifByteType* data, int n) {
  static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), n);
  return n;
}
}  // namespace

std::string makeGif(int w, int h, const TPicture& picture, bool interlaced) {
  SPalette palette;
  std::vector<std::uint8_t> indexes(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) indexes[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>(palette.of(picture(x, y)));
  // A GIF colour table has a power of two entries, at least 2: three colours give bits 2 and a
  // table of four, whose last entry stays black.
  int bits = 1;
  while ((1 << bits) < static_cast<int>(palette.colours.size())) ++bits;
  std::vector<GifColorType> colours(1u << bits);
  for (std::size_t i = 0; i < palette.colours.size(); ++i)
    colours[i] = GifColorType{palette.colours[i].r, palette.colours[i].g, palette.colours[i].b};
  ColorMapObject* map = GifMakeMapObject(1 << bits, colours.data());
  std::string out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, gifWrite, &error);
  // The transparency extension belongs to GIF89, and the version is written along with the screen
  // descriptor, so it is chosen before that.
  EGifSetGifVersion(gif, true);
  EGifPutScreenDesc(gif, w, h, bits, 0, map);
  if (palette.transparent >= 0) {
    GraphicsControlBlock control{};
    control.TransparentColor = palette.transparent;
    GifByteType block[4];
    const size_t n = EGifGCBToExtension(&control, block);
    // A graphics control block applies to the image that follows it, hence its place before the
    // image descriptor.
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(n), block);
  }
  EGifPutImageDesc(gif, 0, 0, w, h, interlaced, nullptr);
  if (interlaced) {
    // giflib writes lines in the order it gets them, so the interlacing order is made here: for 8
    // rows it is 0, 4, 2, 6, 1, 3, 5, 7.
    const int starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
      for (int y = starts[pass]; y < h; y += steps[pass]) EGifPutLine(gif, indexes.data() + static_cast<std::size_t>(y) * w, w);
  } else {
    for (int y = 0; y < h; ++y) EGifPutLine(gif, indexes.data() + static_cast<std::size_t>(y) * w, w);
  }
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  return out;
}

std::string makeBmp(int w, int h, int bits, const TPicture& picture, bool topDown, bool bitfields) {
  SPalette palette;
  std::vector<SRgba> px(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px[static_cast<std::size_t>(y) * w + x] = picture(x, y);
  const bool indexed = bits <= 8;
  std::vector<int> idx(px.size());
  // The mask keeps an index within its bits, so that it cannot spill into neighbouring pixels: at
  // 1 bit, palette position 2 becomes 0.
  if (indexed)
    for (std::size_t i = 0; i < px.size(); ++i) idx[i] = palette.of(px[i]) & ((1 << bits) - 1);
  const bool masks = bitfields && (bits == 16 || bits == 32);
  const std::uint32_t header = masks ? 108 : 40;
  const std::uint32_t paletteSize = indexed ? (1u << bits) * 4 : 0;
  // Rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits take 9 bytes and a stride of 12.
  const std::uint32_t stride = ((w * bits + 31) / 32) * 4;
  const std::uint32_t offset = 14 + header + paletteSize;
  std::string s = "BM";
  put32(s, offset + stride * h);
  put32(s, 0);
  put32(s, offset);
  put32(s, header);
  put32(s, static_cast<std::uint32_t>(w));
  put32(s, static_cast<std::uint32_t>(topDown ? -h : h));
  put16(s, 1);
  put16(s, static_cast<unsigned>(bits));
  // Compression 3 tells readers to take the channel positions from the masks; 0 means the standard
  // layout for the depth.
  put32(s, masks ? 3 : 0);
  put32(s, stride * h);
  put32(s, 2835);
  put32(s, 2835);
  put32(s, indexed ? (1u << bits) : 0);
  put32(s, 0);
  if (masks) {
    // 16 bits: 5-6-5; 32 bits: alpha in the top byte, then red, green, blue.
    const std::uint32_t r = bits == 16 ? 0xF800 : 0x00FF0000, g = bits == 16 ? 0x07E0 : 0x0000FF00,
                        b = bits == 16 ? 0x001F : 0x000000FF, a = bits == 16 ? 0 : 0xFF000000;
    put32(s, r);
    put32(s, g);
    put32(s, b);
    put32(s, a);
    put32(s, 0x73524742);  // "sRGB"
    // Fills the colour endpoints and gammas with zeros and completes the header: 40 + 16 for the
    // masks + 4 + 48 = 108 bytes.
    s.append(36 + 12, '\0');
  }
  // The table is padded to the full count announced in the header, since the pixel offset reckons
  // with that size.
  for (std::uint32_t i = 0; i < (indexed ? (1u << bits) : 0); ++i) {
    const SRgba c = i < palette.colours.size() ? palette.colours[i] : SRgba{};
    s += static_cast<char>(c.b);
    s += static_cast<char>(c.g);
    s += static_cast<char>(c.r);
    s += '\0';
  }
  for (int row = 0; row < h; ++row) {
    const int y = topDown ? row : h - 1 - row;
    std::string line(stride, '\0');
    for (int x = 0; x < w; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * w + x;
      const SRgba c = px[i];
      if (indexed) {
        const int bit = x * bits;
        // The leftmost pixel takes the highest bits: at 4 bits, x 0 is shifted by 4 and x 1 by 0
        // within the same byte.
        line[bit / 8] = static_cast<char>(line[bit / 8] | (idx[i] << (8 - bits - bit % 8)));
      } else if (bits == 24) {
        line[x * 3] = static_cast<char>(c.b);
        line[x * 3 + 1] = static_cast<char>(c.g);
        line[x * 3 + 2] = static_cast<char>(c.r);
      } else if (bits == 16) {
        // Without masks 16 bits mean 5-5-5: full red is 0x7C00 there and 0xF800 with the masks.
        const unsigned v = masks ? ((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3)
                                 : ((c.r >> 3) << 10) | ((c.g >> 3) << 5) | (c.b >> 3);
        line[x * 2] = static_cast<char>(v & 0xFF);
        line[x * 2 + 1] = static_cast<char>(v >> 8);
      } else {
        line[x * 4] = static_cast<char>(c.b);
        line[x * 4 + 1] = static_cast<char>(c.g);
        line[x * 4 + 2] = static_cast<char>(c.r);
        line[x * 4 + 3] = static_cast<char>(masks ? c.a : 0);
      }
    }
    s += line;
  }
  return s;
}

std::string makeSvg(int w, int h) {
  // Halved as a floating-point number, so an odd height splits evenly: 9 gives two rectangles of
  // 4.5.
  const std::string W = std::to_string(w), H = std::to_string(h), half = std::to_string(h / 2.0);
  return "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + W + "\" height=\"" + H +
         "\" viewBox=\"0 0 " + W + " " + H + "\">\n<rect x=\"0\" y=\"0\" width=\"" + W + "\" height=\"" + half +
         "\" fill=\"#ff0000\"/>\n<rect x=\"0\" y=\"" + half + "\" width=\"" + W + "\" height=\"" + half +
         "\" fill=\"#0000ff\"/>\n</svg>\n";
}

std::string srgbProfile() { return saved(cmsCreate_sRGBProfile()); }

std::string grayProfile() {
  cmsToneCurve* curve = cmsBuildGamma(nullptr, 2.2);
  std::string out = saved(cmsCreateGrayProfile(cmsD50_xyY(), curve));
  // Saving closes the profile but not the curve, which is still owned here.
  cmsFreeToneCurve(curve);
  return out;
}

std::string labProfile() { return saved(cmsCreateLab4Profile(nullptr)); }

}  // namespace imgtest
