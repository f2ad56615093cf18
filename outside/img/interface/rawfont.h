#pragma once
// A font that the text of a vector image needs; the key and mode are filled by the
// formatting library.
#include <cstdint>
#include <string>

struct SRawFont {
  std::string name;    // font family
  std::string weight;
  std::string style;
  std::string text;    // the characters to embed
  std::int32_t fontKey = 0;
  std::int32_t subsetMode = 0;  // a FontSubset

  // The key and mode take no part.
  bool operator==(const SRawFont& o) const {
    return name == o.name && weight == o.weight && style == o.style && text == o.text;
  }
};
