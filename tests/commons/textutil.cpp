#include "commons/textutil.h"

#include <gtest/gtest.h>

TEST(TextUtil, ReplaceAll) {
  struct Case {
    std::string text, what, with, want;
  } cases[] = {
      {"a.b.c", ".", "{%dot%}", "a{%dot%}b{%dot%}c"},
      {"aaa", "a", "aa", "aaaaaa"},  // replaced text is not searched again
      {"aaaa", "aa", "a", "aa"},
      {"abc", "x", "y", "abc"},
      {"abc", "", "y", "abc"},
      {"", "a", "b", ""},
      {"xabcx", "abc", "", "xx"},
      {"%Y-%Y", "%Y", "2026", "2026-2026"},
  };
  for (auto c : cases) {
    replaceAll(c.text, c.what, c.with);
    EXPECT_EQ(c.text, c.want) << c.what;
  }
  // A long text with a match every few bytes: built in one pass, not shifted per match.
  std::string big;
  for (int i = 0; i < 300000; ++i) big += "a.b ";
  replaceAll(big, " ", "{%20%}");
  EXPECT_EQ(big.size(), 300000u * 9);
  EXPECT_EQ(big.substr(0, 18), "a.b{%20%}a.b{%20%}");
}
