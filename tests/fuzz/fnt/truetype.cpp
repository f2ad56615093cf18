// TrueType files from outside: parsing never crashes, hangs or reads out of bounds, and
// a font that parses answers every operation.
#include <cstddef>
#include <cstdint>

#include "commons/errors.h"
#include "fnt/fontcustom.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (4u << 20)) return 0;
  TFontCustom font;
  try {
    font.parse(TBuffer(data, size));
  } catch (const TException&) {
    return 0;
  }
  volatile int sink = 0;
  for (int code : {0, 32, 65, 0xE9, 0x20AC, 0xFFFF, 0x1D400, 0x2FFFF}) sink = sink + font.getCharWidth(code);
  sink = sink + font.getKernSpace('A', 'V') + font.getSpaceIWidth() + font.stemV() + font.flags();
  sink = sink + static_cast<int>(font.bbox(Box::Top) + font.xHeight() + font.capHeight());
  sink = sink + static_cast<int>(font.getCid2GidMap(true).size());
  std::unique_ptr<TFont> copy = font.copy();
  sink = sink + copy->getCharWidth(65);
  return 0;
}
