#pragma once
// Turns a libhyphen dictionary (the hyph_*.dic files of Debian's hyphen-* packages) into
// the JSON pattern file the hyphenator reads.
#include <cstddef>
#include <string>
#include <string_view>

struct SDicConversion {
  std::string json;
  std::size_t patterns = 0;     // written
  std::size_t nonStandard = 0;  // "/" patterns, skipped
  std::size_t withoutValue = 0; // no digit 1-9, dropped
};

// Throws std::runtime_error for a character set it cannot read or a file without patterns.
SDicConversion convertHyphenDic(std::string_view bytes);
