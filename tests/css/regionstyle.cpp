// The columns of a region.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/errors.h"
#include "commons/nonumber.h"
#include "commons/tags.h"
#include "css/regionstyle.h"

namespace {

std::vector<std::uint32_t> weights(TRegionStyle& s) {
  std::vector<std::uint32_t> out;
  for (const css::SColumn& c : s.columns()) out.push_back(c.weight);
  return out;
}

std::unique_ptr<TRegionStyle> region(const std::string& declarations) {
  auto s = std::make_unique<TRegionStyle>(nullptr, Tag::RegionBody);
  s->initialize(declarations);
  return s;
}

struct SColumnsCase {
  const char* declarations;
  std::vector<std::uint32_t> weights;
};

TEST(RegionColumns, Weights) {
  const SColumnsCase cases[] = {
      {"", {1}},
      {"columns: 1", {1}},
      {"columns: 3", {1, 1, 1}},
      {"columns: 1 2 1", {1, 2, 1}},
      {"columns: 2 2", {2, 2}},
      {"columns: 0 2", {1, 1}},
      {"columns: 3 -1 0", {1, 1, 1}},
      {"columns: +4", {1, 1, 1, 1}},
      {"columns: 1 2, 5 5", {1, 2}},
      // No positive weight: one column, as without the declaration.
      {"columns: 0", {1}},
      {"columns: -5", {1}},
      {"columns: 0 0 -1", {1}},
  };
  for (const SColumnsCase& c : cases) {
    auto s = region(c.declarations);
    EXPECT_EQ(weights(*s), c.weights) << c.declarations;
    for (const css::SColumn& col : s->columns()) {
      EXPECT_TRUE(isNoNumber(col.width));
      EXPECT_FALSE(col.flag);
      EXPECT_EQ(col.overflow, css::ColumnOverflow::Normal);
    }
  }
}

// A lone count makes as many columns as the token form can give, no more.
TEST(RegionColumns, CountIsBounded) {
  EXPECT_EQ(region("columns: 2000000000")->columns().size(), 100u);
  EXPECT_EQ(region("columns: 2147483647")->columns().size(), 100u);
  EXPECT_EQ(region("columns: 100")->columns().size(), 100u);
  EXPECT_EQ(region("columns: 99")->columns().size(), 99u);
  // At most 100 tokens are read.
  std::string many = "columns:";
  for (int i = 0; i < 10000; ++i) many += " 2";
  EXPECT_EQ(region(many)->columns().size(), 100u);
}

// A value without a positive weight keeps one column from the first call on.
TEST(RegionColumns, KeptFromTheFirstCall) {
  auto s = region("columns: 0");
  const std::vector<css::SColumn>* first = &s->columns();
  s->overRide("columns: 4");
  EXPECT_EQ(&s->columns(), first);
  EXPECT_EQ(s->columns().size(), 1u);
  auto t = region("columns: 2");
  EXPECT_EQ(t->columns().size(), 2u);
  t->overRide("columns: 5");
  EXPECT_EQ(t->columns().size(), 2u);
}

TEST(RegionColumns, TokensThatAreNotWholeNumbers) {
  for (const char* decl : {"columns: 2.5", "columns: two", "columns: 1 two", "columns: 99999999999", "columns: 1e2",
                           "columns: nan"}) {
    auto s = region(decl);
    EXPECT_THROW(s->columns(), EConvertError) << decl;
    EXPECT_THROW(s->columns(), EConvertError) << decl << " (again)";
  }
}

}  // namespace
