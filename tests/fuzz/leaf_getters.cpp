// Declarations of a hostile style sheet through every getter of the region, inline,
// table-part, list, leader, canvas, arrow and barcode styles. Only the conversion error
// of an unreadable number may come out; anything else (another exception, a crash) is
// a finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/support/leafgetters.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;
  (void)leafgetters::readAll(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
