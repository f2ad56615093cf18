// The columns of a region.
#include "css/regionstyle.h"

#include <string>

#include "css/wholenumber.h"

namespace {

// The token form reads at most this many weights, and a single count makes no more columns.
constexpr int kMaxColumns = 100;

}  // namespace

const std::vector<css::SColumn>& TRegionStyle::columns() {
  static const std::string name = "columns", one = "1", none;
  if (!columns_.empty()) return columns_;
  if (hasDProperty(name)) {
    std::vector<css::SColumn> declared;
    for (int i = 0; i < kMaxColumns; ++i) {
      const std::string token = getDValue(name, none, i, 0);
      if (token.empty() && i > 0) break;
      const std::int32_t weight = wholeNumber(token.empty() ? one : token);
      if (weight > 0) declared.push_back(css::SColumn{static_cast<std::uint32_t>(weight)});
    }
    // One count n >= 2 stands for n equal columns.
    if (declared.size() == 1 && declared[0].weight >= 2) {
      const std::uint32_t count = declared[0].weight < kMaxColumns ? declared[0].weight : kMaxColumns;
      declared.assign(count, css::SColumn{});
    }
    columns_ = std::move(declared);
  }
  // Nothing declared, or no positive weight: one column, the least a region has.
  if (columns_.empty()) columns_.push_back(css::SColumn{});
  return columns_;
}
