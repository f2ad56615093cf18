// The lenient JSON reader: comments and trailing commas are removed outside strings only.
// A text that already is strict JSON must come back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "commons/lenientjson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string lenient = lenientJsonText(text);
  const std::string stripped = stripJsonComments(text);
  const std::string commas = removeTrailingCommas(text);
  (void)cutJsonComment(text);
  if (lenient.size() > size || stripped.size() > size || commas.size() > size) std::abort();
  // (The strict parser stops at a NUL byte, so a text with one says nothing here.)
  if (text.find('\0') == std::string_view::npos && nlohmann::json::accept(text) && lenient != text) std::abort();
  // The result goes to the strict parser as the configuration reader does.
  [[maybe_unused]] const auto parsed = nlohmann::json::parse(lenient, nullptr, false);
  return 0;
}
