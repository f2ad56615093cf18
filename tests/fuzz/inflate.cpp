// Inflating hostile streams: zlib, raw deflate and gzip framing, under a small output
// limit. Every stream ends in the inflated bytes or in an error, never in a crash, a hang
// or unbounded memory; what deflating makes inflates back to the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "commons/core/memory.h"
#include "commons/errors.h"

namespace {
constexpr std::uint64_t kLimit = 4 * 1024 * 1024;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TMemory m;
  for (int windowBits : {15, -15, 31}) {
    try {
      const std::string out = m._uncomp(bytes, 0, windowBits, kLimit);
      if (out.size() > kLimit) std::abort();
    } catch (const TException&) {
    }
  }
  TMemory buffer{bytes};
  try {
    if (size > 0) buffer.uncomp(kLimit);
  } catch (const TException&) {
  }
  const std::string packed = m._comp(bytes, 6);
  if (m._uncomp(packed, 0, 15, size) != bytes) std::abort();
  return 0;
}
