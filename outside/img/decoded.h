#pragma once
// What the decoders give: the facts of a file's header, and its pixels while an image is
// being written.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace img {

// Refused beyond these: a side, the whole picture, and what one file may inflate to.
inline constexpr std::int64_t kMaxSide = 30000;
inline constexpr std::int64_t kMaxPixels = 100'000'000;
inline constexpr std::uint64_t kMaxInflated = 64ull << 20;  // a profile or other inflated chunk
inline constexpr std::uint64_t kMaxDecoded = 256ull << 20;  // the rows of one picture as decoded
// No file's compressed data fills more than this many times its own size: deflate gives
// at most about 1,032 bytes a byte, LZW at most 4,096 pixels a code of 3 bits or more.
// A picture that declares more is refused before it is decoded.
inline constexpr std::uint64_t kPngBytesPerByte = 1100;
inline constexpr std::uint64_t kGifPixelsPerByte = 11000;
// A Huffman-coded JPEG spends at least one bit on each 8 x 8 block of its fullest
// component (a progressive file's first DC scan), so at most 512 pixels a byte.
inline constexpr std::uint64_t kJpegPixelsPerByte = 512;

// The longer side of a rendered vector image.
inline constexpr int kVectorSide = 2048;

enum class Kind { Unknown, Jpeg, Png, Gif, Bmp, Svg, Wmf };

// The colour model of the pixels (or of a JPEG's stream).
enum class Model { Gray = 1, Rgb = 3, Cmyk = 4 };

struct SHeader {
  Kind kind = Kind::Unknown;
  std::int32_t width = 0;
  std::int32_t height = 0;
  Model model = Model::Rgb;
  bool indexed = false;
  bool alpha = false;          // any transparency
  bool invertedCmyk = false;   // an Adobe CMYK or YCCK JPEG
  std::string icc;             // an embedded profile
};

// 8 bits a component, rows top-down without padding. Indexed pixels are palette
// positions, the palette holding RGB triples; alpha, when there is any, one byte a pixel.
struct SPixels {
  std::int32_t width = 0;
  std::int32_t height = 0;
  Model model = Model::Rgb;
  std::vector<std::uint8_t> data;
  std::vector<std::uint8_t> palette;  // indexed: 3 bytes an entry
  std::vector<std::uint8_t> alpha;
  std::string icc;

  bool indexed() const { return !palette.empty(); }
  int components() const { return indexed() ? 1 : static_cast<int>(model); }
};

// A side and area within the limits; the text of the refusal otherwise.
std::string checkSize(std::int64_t width, std::int64_t height);

// Each decoder: false with the reason on a file it cannot read. Reading the header reads
// what it takes to know the file is whole.
bool readJpegHeader(std::string_view bytes, SHeader& header, std::string& error);
bool decodeJpeg(std::string_view bytes, SPixels& pixels, std::string& error);
// Plain (not indexed) pixels as a baseline JPEG of the quality.
bool encodeJpeg(const SPixels& pixels, int quality, std::string& out, std::string& error);
bool readPngHeader(std::string_view bytes, SHeader& header, std::string& error);
bool decodePng(std::string_view bytes, SPixels& pixels, std::string& error);
bool readGifHeader(std::string_view bytes, SHeader& header, std::string& error);
bool decodeGif(std::string_view bytes, SPixels& pixels, std::string& error);
bool readBmpHeader(std::string_view bytes, SHeader& header, std::string& error);
bool decodeBmp(std::string_view bytes, SPixels& pixels, std::string& error);
bool readSvgHeader(std::string_view bytes, SHeader& header, std::string& error);
// Rendered with the longer side kVectorSide pixels, alpha kept.
bool renderSvg(std::string_view bytes, SPixels& pixels, std::string& error);

// The kind a file's first bytes show; Unknown for anything else.
Kind sniff(std::string_view bytes);

}  // namespace img
