#pragma once
// One declared column of a region. The layout engine keeps a column record of its own
// under the same name, hence the namespace.
#include <cstdint>

#include "commons/nonumber.h"

namespace css {

// How a column's content overflows; the style engine sets only the first value.
enum class ColumnOverflow : std::int32_t { Normal = 0 };

struct SColumn {
  std::uint32_t weight = 1;     // share of the region's width, relative to the other columns
  float width = kNoNumber;      // measured by the layout engine
  bool flag = false;
  ColumnOverflow overflow = ColumnOverflow::Normal;
};

}  // namespace css
