#include "css/styleread.h"

#include <iterator>

namespace styleread {

std::string firstWord(const TStyle& s, const std::string& name, const std::string& def) {
  return s.hasDProperty(name) ? s.getDValue(name, def, 0, 0) : def;
}

std::string inheritedWord(const TStyle& s, const std::string& name, const std::string& def, int index) {
  return s.getValue(name, index, def, -1, true, 0);
}

ReferenceOrientation referenceOrientation(TStyle& s) {
  static const TStyleKey key("reference-orientation");
  return cachedInt<ReferenceOrientation>(s, key, [&] { return str2ReferenceOrientation(firstWord(s, key.name(), "")); });
}

const std::vector<std::string>* clampedWords(const TStyle& s, const std::string& name, std::uint32_t n) {
  const TPropertyMap& props = s.getProperties();
  auto it = props.find(name);
  if (it == props.end() || it->second.empty()) return nullptr;
  const TPropertyGroups& groups = it->second;
  auto g = groups.find(n);
  if (g != groups.end()) return &g->second;
  // Groups run from 0 without gaps: past the end reads the last one.
  auto last = std::prev(groups.end());
  return n > last->first ? &last->second : nullptr;
}

}  // namespace styleread
