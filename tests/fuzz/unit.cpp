// Lengths and angles as written in style sheets: every conversion of any text either
// answers or raises the conversion error.
#include <cstddef>
#include <cstdint>
#include <string>

#include "commons/errors.h"
#include "commons/unit.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const SUnit u(text);
  (void)sUnit(unit(text));
  (void)u.isRelative();
  (void)u.isStaticDimension();
  auto guarded = [](auto f) {
    try {
      f();
    } catch (const EConvertError&) {
    }
  };
  guarded([&] { (void)SUnit::number(text); });
  guarded([&] { (void)SUnit::realNumber(text); });
  guarded([&] { (void)u.any(); });
  guarded([&] { (void)u.pt(); });
  guarded([&] { (void)u.mm(); });
  guarded([&] { (void)u.cm(); });
  guarded([&] { (void)u.inc(); });
  guarded([&] { (void)u.px(); });
  guarded([&] { (void)u.pc(); });
  guarded([&] { (void)u.rad(); });
  guarded([&] { (void)u.deg(); });
  guarded([&] { (void)u.dpiPixel2Pt(1.5f); });
  guarded([&] { (void)u.isPercent(200.0f).pt(); });
  return 0;
}
