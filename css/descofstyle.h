#pragma once
// The help record of one style property, as the editor shows it.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

enum class Tag : std::uint32_t;

struct SDescOfStyle {
  std::vector<std::string> description;  // paragraphs, may carry inline markup
  std::vector<Tag> tags;                 // element kinds whose style offers the property
  std::vector<std::string> values;       // accepted values, the default in "[...]"
  std::int32_t inherited = 0;            // 1 when presented as taken from the parent
  std::vector<std::string> examples;     // example declarations
};

using TStyleDescs = std::map<std::string, SDescOfStyle>;
