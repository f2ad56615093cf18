// TrueType files from outside: parsing never crashes, hangs or reads out of bounds, and
// a font that parses answers every operation and is subset and rebuilt; one that parses
// and gives no subset is a finding.
#include <cstddef>
#include <cstdint>
#include <vector>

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
  // A font that parses gives a subset (a Unicode map of one kind may serve only one of
  // them); the rebuilt font cannot fail either.
  const std::vector<std::uint16_t> codes = {'A', 'V', 0xE9, 0x20AC, 0x1FA, 1, 0xFFFF};
  bool subset = false;
  if (auto simple = copy->makeSubset(codes)) {
    sink = sink + static_cast<int>(simple->size());
    subset = true;
  }
  if (auto cid = font.makeSubsetCID(codes)) {
    sink = sink + static_cast<int>(font.getCid2GidMap(false).size());
    subset = true;
  }
  if (!subset) __builtin_trap();
  sink = sink + static_cast<int>(font.repackage()->size());
  return 0;
}
