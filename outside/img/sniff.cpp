// What kind of file an image is, by its first bytes, and the size limits of pictures.
#include <cstring>

#include "outside/img/decoded.h"

namespace img {

std::string checkSize(std::int64_t width, std::int64_t height) {
  if (width <= 0 || height <= 0) return "the image has no size";
  if (width > kMaxSide || height > kMaxSide)
    return "the image is larger than " + std::to_string(kMaxSide) + " pixels a side";
  if (width * height > kMaxPixels) return "the image has more than 100 megapixels";
  return {};
}

Kind sniff(std::string_view b) {
  auto starts = [&](const char* magic, std::size_t n) { return b.size() >= n && std::memcmp(b.data(), magic, n) == 0; };
  if (starts("\xFF\xD8\xFF", 3)) return Kind::Jpeg;
  if (starts("\x89PNG\r\n\x1A\n", 8)) return Kind::Png;
  if (starts("GIF87a", 6) || starts("GIF89a", 6)) return Kind::Gif;
  if (starts("BM", 2)) return Kind::Bmp;
  if (starts("\xD7\xCD\xC6\x9A", 4) || starts("\x01\x00\x09\x00", 4) || starts("\x02\x00\x09\x00", 4)) return Kind::Wmf;
  // An SVG is XML text whose root is svg: look for it near the start.
  std::string_view head = b.substr(0, 4096);
  std::size_t at = 0;
  if (head.size() >= 3 && std::memcmp(head.data(), "\xEF\xBB\xBF", 3) == 0) at = 3;
  while (at < head.size() && (head[at] == ' ' || head[at] == '\t' || head[at] == '\r' || head[at] == '\n')) ++at;
  if (at < head.size() && head[at] == '<' && head.find("<svg") != std::string_view::npos) return Kind::Svg;
  return Kind::Unknown;
}

}  // namespace img
