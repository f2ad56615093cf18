// Number, date and time patterns of the format properties. The input is cut at NUL bytes
// into the value text, the pattern, the decimal point, the thousands separator and the
// zero text; each formatter either answers or raises its own error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "commons/errors.h"
#include "commons/formatting.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> f;
  const char* p = reinterpret_cast<const char*>(data);
  const char* end = p + size;
  while (f.size() < 5) {
    const char* nul = static_cast<const char*>(std::memchr(p, '\0', static_cast<std::size_t>(end - p)));
    const char* stop = nul ? nul : end;
    f.emplace_back(p, stop);
    if (!nul) break;
    p = nul + 1;
  }
  f.resize(5);
  try {
    (void)dateFormatter(f[0], f[1]);
  } catch (const TException&) {
  }
  try {
    (void)timeFormatter(f[0], f[1]);
  } catch (const TException&) {
  }
  SNumberFormat nf;
  nf.pattern = f[1];
  nf.decimalPoint = f[2];
  nf.thousandsSeparator = f[3];
  nf.zero = f[4].empty() ? "auto" : f[4];
  char* stop = nullptr;
  nf.value = std::strtod(f[0].c_str(), &stop);
  try {
    (void)numberFormatter(nf);
  } catch (const TException&) {
  }
  std::string signed0 = f[0];
  (void)checkSign(signed0);
  (void)checkDecimals(f[0], f[1]);
  (void)checkDigits(f[0], f[1]);
  (void)checkThousandsSeparator(f[0], f[3]);
  return 0;
}
