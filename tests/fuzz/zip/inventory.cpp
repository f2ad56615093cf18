// Reading hostile inventory texts: each ends in sections filled or a conversion error,
// and the questions asked of the inventory afterwards answer.
#include <cstddef>
#include <cstdint>
#include <string>

#include "commons/errors.h"
#include "commons/inventory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  TInventory inventory("/nonexistent-fuzz-package/");
  try {
    inventory.parse(text);
  } catch (const TException&) {
  }
  inventory.acceptFile("resources/images/a.png");
  inventory.acceptFile("resources/fonts/a.ttf");
  TInventory other("/nonexistent-fuzz-package/");
  inventory.compare(other);
  return 0;
}
