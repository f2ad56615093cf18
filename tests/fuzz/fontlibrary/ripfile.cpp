// Rip files as the fonts library reads them; every family has its name as key.
#include "fnt/ripfiles.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TRipTable table;
  addRipText(std::string_view(reinterpret_cast<const char*>(data), size), table);
  for (const auto& [name, item] : table)
    if (name != item.family) std::abort();
  return 0;
}
