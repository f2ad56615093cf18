// Any value encoded by any barcode type: the first byte picks the type (the values past
// the last type have no symbology), the second the size, the rest is the value. A
// check-digit rule may refuse the value; otherwise the sizes are finite and the bar
// lines add up to the max width.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

#include "commons/errors.h"
#include "commons/nonumber.h"
#include "commons/propertytext.h"
#include "pdf/barcodes/barcodeobj.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2 || size > 1 << 20) return 0;
  static const float kSizes[] = {1.0f, 2.0f, 0.5f, kNoNumber, 0.0f, -1.0f,
                                 std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity()};
  const auto type = static_cast<Barcode>(data[0] % 27);
  const std::string value(reinterpret_cast<const char*>(data + 2), size - 2);

  std::unique_ptr<TBarcodeObj> obj = TBarcodeObj::create(type, "fuzz.pdf");
  if (!obj) return 0;
  try {
    obj->generate(value);
  } catch (const EConvertError&) {
    return 0;
  }
  float sum = 0.0f;
  for (const SBarLine& l : obj->getBarLines()) {
    check(std::isfinite(l.width) && l.width >= 0.0f && l.height == 1.0f);
    sum += l.width;
  }
  check(sum == aN(obj->maxWidth()));
  check(obj->getBarLines().empty() || obj->maxHeight() == 1.0f);
  (void)obj->code();
  (void)obj->checkSum();
  obj->size(kSizes[data[1] % std::size(kSizes)]);
  check(std::isfinite(obj->width()) && std::isfinite(obj->height()));
  return 0;
}
