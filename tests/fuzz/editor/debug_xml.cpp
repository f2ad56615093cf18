// The document a formatting request re-reads: any bytes, with the frames menu's items
// checked or not by the first byte's bits.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "commons/platform.h"
#include "editor/core/debugxml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string file = "/tmp/fuzz_debug_xml." + std::to_string(getpid()) + ".xml";
  const unsigned mask = size > 0 ? data[0] : 0u;
  if (!writeFileReplacing(file, std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
  SDebugXml made = g_makeDebugXml(file, [mask](int k) { return ((mask >> (k % 8)) & 1u) == 0; });
  if (made.ok && made.xml.empty()) __builtin_trap();
  return 0;
}
