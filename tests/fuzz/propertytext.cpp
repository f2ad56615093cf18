// The property-text helpers behind style declarations: value splitting (one part a line),
// property names, function tests, hexadecimal escapes and the date and number variables.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "commons/errors.h"
#include "commons/propertytext.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t nl; (nl = text.find('\n', from)) != std::string::npos; from = nl + 1)
    parts.push_back(text.substr(from, nl - from));
  parts.push_back(text.substr(from));
  try {
    (void)getPropertyAndKeyValues(parts);
  } catch (const EConvertError&) {
  }
  (void)parsePropertyName(text);
  (void)hasFunc(text);
  (void)isInheritableProperty(text);
  (void)hasColorSpaceModification(text);
  try {
    (void)convertHexas(text);
  } catch (const EConvertError&) {
  }
  (void)replaceDateVars(text, 2026, 3, 8);
  (void)replaceNumberVar(text, size);
  (void)index(parts, text);
  return 0;
}
