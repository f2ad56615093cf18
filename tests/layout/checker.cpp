// The layout checker on words laid out by hand: each fault it must see, and the layouts
// it must let pass.
#include <gtest/gtest.h>

#include "tests/layout/layoutcheck.h"

namespace {

const std::vector<SPageSize> kPages{{200, 200}, {200, 200}};

SLayoutExpect expectOf(std::vector<SLayoutExpect::SRun> runs) {
  SLayoutExpect e;
  e.body = std::move(runs);
  e.hasBody = true;
  e.bodyLeft = 20;
  e.bodyTop = 20;
  e.bodyRight = 180;
  e.bodyBottom = 180;
  return e;
}

SWordBox word(const char* text, int page, float x, float y, float w = 20, float h = 10) {
  return {text, page, x, y, x + w, y + h};
}

struct SCase {
  const char* name;
  std::vector<SWordBox> words;
  std::vector<SLayoutExpect::SRun> runs;
  const char* fault;  // a text one of the faults holds; null when the layout is right
};

}  // namespace

TEST(LayoutChecker, SeesEveryKindOfFault) {
  const std::vector<SCase> cases = {
      {"a line, then the next", {word("a1", 1, 20, 20), word("b2", 1, 45, 20), word("c3", 1, 20, 32)},
       {{{"a1", "b2", "c3"}}}, nullptr},
      {"on to the next page", {word("a1", 1, 20, 160), word("b2", 2, 20, 20)}, {{{"a1", "b2"}}}, nullptr},
      {"a word hyphenated over two lines", {word("ab-", 1, 20, 20), word("cd", 1, 20, 32)}, {{{"abcd"}}}, nullptr},
      {"a leader's dots against the words", {word("ab..........cd", 1, 20, 20, 100)}, {{{"ab", "cd"}}}, nullptr},
      {"a short leader's dots after a word", {word("ab.", 1, 20, 20), word("cd", 1, 60, 20)}, {{{"ab", "cd"}}}, nullptr},
      {"a short leader's dots between two words", {word("ab.cd", 1, 20, 20), word("ef..gh", 1, 20, 32),
                                                   word("..ij", 1, 20, 44)},
       {{{"ab", "cd", "ef", "gh", "ij"}}}, nullptr},
      {"a dot inside a word parts it", {word("a.b", 1, 20, 20)}, {{{"ab"}}}, "'ab' is on no page"},
      {"a lost word", {word("a1", 1, 20, 20)}, {{{"a1", "b2"}}}, "'b2' is on no page"},
      {"a doubled word", {word("a1", 1, 20, 20), word("a1", 2, 20, 20)}, {{{"a1"}}}, "more than once"},
      {"a word read before the one before it", {word("a1", 1, 20, 40), word("b2", 1, 20, 20)}, {{{"a1", "b2"}}},
       "reads before"},
      {"leftwards on one line", {word("a1", 1, 60, 20), word("b2", 1, 20, 20)}, {{{"a1", "b2"}}}, "reads before"},
      {"a run after the anchor, read above it", {word("a1", 1, 20, 40), word("b2", 1, 20, 20)}, {{{"a1"}}, {{"b2"}}},
       "reads before"},
      {"a float beside its text", {word("a1", 1, 20, 40), word("f2", 1, 120, 20), word("b3", 1, 20, 52)},
       {{{"a1"}}, {{"f2"}, false, false}, {{"b3"}}}, nullptr},
      {"two words over each other", {word("a1", 1, 20, 20), word("b2", 1, 30, 24)}, {{{"a1", "b2"}}}, "overlap"},
      {"boxes of neighbouring lines touch", {word("a1", 1, 20, 20), word("b2", 1, 20, 29)}, {{{"a1", "b2"}}}, nullptr},
      {"a body word in the margin", {word("a1", 1, 20, 185)}, {{{"a1"}}}, "outside the body region"},
      {"a word off the page", {word("a1", 1, 190, 20)}, {{{}}}, "outside its page"},
  };
  for (const auto& c : cases) {
    const auto faults = g_checkWords(c.words, kPages, expectOf(c.runs));
    if (!c.fault) {
      EXPECT_TRUE(faults.empty()) << c.name << ": " << (faults.empty() ? "" : faults.front());
    } else {
      bool seen = false;
      for (const auto& f : faults) seen = seen || f.find(c.fault) != std::string::npos;
      EXPECT_TRUE(seen) << c.name << ": " << (faults.empty() ? "no fault" : faults.front());
    }
  }
}

// Two columns: the first word of the second column stands higher and still reads later.
TEST(LayoutChecker, ReadsColumnByColumn) {
  SLayoutExpect e = expectOf({{{"a1", "b2"}}});
  e.columns = 2;
  e.columnGap = 10;
  EXPECT_TRUE(g_checkWords({word("a1", 1, 20, 160), word("b2", 1, 110, 20)}, kPages, e).empty());
  EXPECT_FALSE(g_checkWords({word("a1", 1, 110, 20), word("b2", 1, 20, 160)}, kPages, e).empty());
}

// A table's header repeated atop the second column, its first word given by pdftotext
// before the header's first copy: the words are read where they first stand.
TEST(LayoutChecker, ReadsARepeatedHeaderWhereItFirstStands) {
  SLayoutExpect e = expectOf({{{"a1"}}, {{"h1", "h2"}, true, false, true}, {{"b1"}}});
  e.columns = 2;
  e.columnGap = 10;
  const std::vector<SWordBox> words = {word("h1", 1, 110, 20), word("a1", 1, 20, 100), word("h1", 1, 20, 120),
                                       word("h2", 1, 45, 120), word("b1", 1, 20, 132), word("h2", 1, 135, 20)};
  const auto faults = g_checkWords(words, kPages, e);
  EXPECT_TRUE(faults.empty()) << (faults.empty() ? "" : faults.front());
  // A word of the body drawn twice is still a fault, whichever copy comes first.
  e.body[1].repeats = false;
  EXPECT_FALSE(g_checkWords(words, kPages, e).empty());
}
