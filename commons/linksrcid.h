#pragma once
// The document image index a vector image's sub-image received, with its source.
#include <cstdint>
#include <string>

struct SLinkSrcId {
  std::uint64_t index = 0;
  std::string source;
};
