// The transformation functions of a box, kept as the calls written in "transform".
#include <string>
#include <string_view>
#include <vector>

#include "commons/textutil.h"
#include "css/mixins.h"
#include "css/style.h"

namespace {

bool namesFunction(const std::string& word) {
  static constexpr std::string_view kNames[] = {"rotate(", "skew(",  "skewx(",     "skewy(",      "scale(",
                                                "scalex(", "scaley(", "translate(", "translatex(", "translatey("};
  if (word.find('(') == std::string::npos) return false;
  const std::string lower = asciiLower(word);
  for (std::string_view name : kNames)
    if (lower.find(name) != std::string::npos) return true;
  return false;
}

}  // namespace

// The store keeps each call as three words (the call, its name, its arguments); only the
// calls carry a parenthesis. The scan ends at the first empty or "none" word.
const std::vector<std::string>& ITransforms::transforms() {
  static const TStyleKey key("transform");
  static const std::string name = "transform";
  TStyle& s = *style();
  if (const std::vector<std::string>* hit = s.findArray(key)) return *hit;
  std::vector<std::string> calls;
  const TPropertyMap& props = s.getProperties();
  if (auto it = props.find(name); it != props.end()) {
    if (auto g = it->second.find(0); g != it->second.end())
      for (const std::string& word : g->second) {
        if (word.empty() || word == "none") break;
        if (namesFunction(word)) calls.push_back(word);
      }
  }
  return s.array(key, calls);
}

bool ITransforms::hasTransforms() {
  static const TStyleKey key("has-transforms");
  TStyle& s = *style();
  if (const bool* hit = s.findBooleans(key)) return *hit;
  bool any = false;
  for (const std::string& call : transforms())
    for (std::string_view name : {"rotate", "scale", "skew", "translate"})
      if (call.find(name) != std::string::npos) any = true;
  return s.booleans(key, any);
}
