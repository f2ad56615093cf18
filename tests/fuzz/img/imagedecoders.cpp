// The image library's decoders over any bytes: the file's kind by its first bytes, its
// header, then its pixels and the conversions they may go through.
#include <cstddef>
#include <cstdint>
#include <string>

#include "outside/img/colorconvert.h"
#include "outside/img/decoded.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace img;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  SHeader header;
  SPixels pixels;
  std::string error;
  bool ok = false;
  switch (sniff(bytes)) {
    case Kind::Jpeg: ok = readJpegHeader(bytes, header, error) && decodeJpeg(bytes, pixels, error); break;
    case Kind::Png: ok = readPngHeader(bytes, header, error) && decodePng(bytes, pixels, error); break;
    case Kind::Gif: ok = readGifHeader(bytes, header, error) && decodeGif(bytes, pixels, error); break;
    case Kind::Bmp: ok = readBmpHeader(bytes, header, error) && decodeBmp(bytes, pixels, error); break;
    case Kind::Svg: ok = readSvgHeader(bytes, header, error); break;
    default: break;
  }
  if (ok && !pixels.data.empty()) {
    transformPixels(pixels, pixels.model == Model::Cmyk ? Model::Rgb : Model::Cmyk);
    Model m = Model::Rgb;
    if (!header.icc.empty()) profileModel(header.icc, m);
  }
  return 0;
}
