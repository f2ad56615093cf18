// Hyphenation points from pattern files: the edge cases of the pattern rules, files that
// cannot be used (each refused with its reason, none read or written out of bounds),
// and real English and German words of the converted en.json and de.json.
#include "pdf/hyphenation/hyphenator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/hyphenation/hyphenfiles.h"

namespace {

using TIndexes = std::vector<std::int32_t>;

std::string patternFile(const std::string& chars, const std::string& groups, int leftmin = 1, int rightmin = 1,
                        int arrayLength = 1000, int storeLength = 1000) {
  return "{\"leftmin\": " + std::to_string(leftmin) + ", \"rightmin\": " + std::to_string(rightmin) +
         ", \"patternArrayLength\": " + std::to_string(arrayLength) +
         ", \"valueStoreLength\": " + std::to_string(storeLength) + ", \"patternChars\": \"" + chars +
         "\", \"patterns\": {" + groups + "}}";
}

}  // namespace

TEST(Hyphenator, PatternRules) {
  struct SCase {
    const char* what;
    std::string file;
    std::string word;
    TIndexes expected;
  };
  const std::string everyA = patternFile("a_", "\"2\": \"1a\"", 2, 3);
  const SCase cases[] = {
      {"the one-pattern example: a break before b", patternFile("ab_", "\"3\": \"1ba\""), "aba", {1}},
      {"upper case is matched in lower case", patternFile("ab_", "\"3\": \"1ba\""), "ABA", {1}},
      {"non-ASCII upper case too", patternFile("äb_", "\"3\": \"1bä\""), "ÄBÄ", {1}},
      {"leftmin 2 and rightmin 3 bound the points", everyA, "aaaaaaa", {2, 3, 4}},
      {"no minima: every point", patternFile("a_", "\"2\": \"1a\"", 0, 0), "aaaa", {0, 1, 2, 3}},
      {"a character missing from patternChars ends the walk", patternFile("ab_", "\"3\": \"a1b\""), "axb", {}},
      {"but a walk that starts after it is made", patternFile("ab_", "\"3\": \"a1b\""), "xab", {2}},
      {"even values are no points", patternFile("ab_", "\"3\": \"a2b\""), "ab", {}},
      {"the highest value wins", patternFile("abc_", "\"3\": \"a1b\", \"4\": \"a2bc\""), "abc", {}},
      {"patterns at the word boundary", patternFile("ab_", "\"4\": \"_a1b\""), "abab", {1}},
      {"a 62-unit word still has points", everyA, std::string(62, 'a'), {}},
  };
  for (const SCase& c : cases) {
    SHyphenationFiles files;
    files.add("xx", c.file);
    THyphenator h("XX");
    ASSERT_TRUE(h.initialize()) << c.what << "\n" << files.log();
    EXPECT_EQ(h.language(), "xx");
    TIndexes expected = c.expected;
    if (c.word.size() == 62)
      for (std::int32_t i = 2; i <= 59; ++i) expected.push_back(i);
    EXPECT_EQ(h.getHyphensIndexesByWord(c.word), expected) << c.what;
  }
}

// The longest words: 62 units still get points, 63 none. A pattern that ends at the
// word's end raises the value after the closing mark, one past 64 for 62 units.
TEST(Hyphenator, LongWords) {
  SHyphenationFiles files;
  files.add("yy", patternFile("a_", "\"3\": \"a_1\", \"2\": \"1a\""));
  THyphenator h("yy");
  ASSERT_TRUE(h.initialize()) << files.log();
  TIndexes all;
  for (std::int32_t i = 1; i < 62; ++i) all.push_back(i);
  EXPECT_EQ(h.getHyphensIndexesByWord(std::string(62, 'a')), all);
  EXPECT_EQ(h.getHyphensIndexesByWord(std::string(63, 'a')), TIndexes());
  EXPECT_EQ(h.hyphenWord("aaa"), "a|a|a");
}

TEST(Hyphenator, HyphenWordMarksEveryPoint) {
  SHyphenationFiles files;
  files.add("xx", patternFile("ab_", "\"3\": \"1ba\""));
  THyphenator h("xx");
  ASSERT_TRUE(h.initialize());
  EXPECT_EQ(h.hyphenWord("ababa"), "a|ba|ba");
  EXPECT_EQ(h.hyphenWord("Abab"), "A|bab");
  EXPECT_EQ(h.hyphenWord(""), "");
}

TEST(Hyphenator, LanguagesWithoutPatterns) {
  SHyphenationFiles files;
  files.add("e", patternFile("ab_", "\"3\": \"1ba\""));
  files.add("ab", R"({"leftmin": 1})");
  files.add("ac", R"({"patterns": {}})");
  THyphenator one("e");
  EXPECT_FALSE(one.initialize());
  EXPECT_FALSE(one.isInitialized());
  THyphenator none("zz");
  EXPECT_FALSE(none.initialize());
  EXPECT_NE(files.log().find("Could not find configuration 'zz.json' for hyphenation"), std::string::npos)
      << files.log();
  // Without patterns, or with none in the group object, the file fails silently.
  const std::string before = files.log();
  THyphenator noPatterns("ab"), emptyPatterns("ac");
  EXPECT_FALSE(noPatterns.initialize());
  EXPECT_FALSE(emptyPatterns.initialize());
  EXPECT_EQ(files.log(), before);
  EXPECT_EQ(noPatterns.getHyphensIndexesByWord("abab"), TIndexes());
}

// Each file is refused with the warning naming what cannot be used; none of them may
// write or read outside the trie and the value store (AddressSanitizer watches).
TEST(Hyphenator, FilesThatCannotBeUsed) {
  struct SCase {
    const char* what;
    std::string file;
    const char* reason;
  };
  const SCase cases[] = {
      {"not JSON", "{\"patterns\": {\"3\": \"1ba\"", "parse error"},
      {"a minimum of the wrong type", R"({"leftmin": "2", "patternChars": "ab_", "patterns": {"3": "1ba"}})",
       "'leftmin' is not an integer"},
      {"a group of the wrong type", R"({"patternChars": "ab_", "patterns": {"3": 7}})", "type must be string"},
      {"patterns not an object", R"({"patternChars": "ab_", "patterns": ["1ba"]})", "'patterns' is not an object"},
      {"a negative length", R"({"patternArrayLength": -1, "patternChars": "ab_", "patterns": {"3": "1ba"}})",
       "'patternArrayLength' is out of range"},
      {"the trie is larger than declared", patternFile("ab_", "\"3\": \"1ba\"", 1, 1, 5, 1000),
       "the trie does not fit patternArrayLength 5"},
      {"no trie at all", patternFile("ab_", "\"3\": \"1ba\"", 1, 1, 0, 1000),
       "the trie does not fit patternArrayLength 0"},
      {"the value store is larger than declared", patternFile("ab_", "\"3\": \"1ba\"", 1, 1, 1000, 2),
       "the value store does not fit valueStoreLength 2"},
      {"a pattern character not in patternChars", patternFile("a_", "\"3\": \"1ba\""),
       "the pattern character U+0062 is not in patternChars"},
      {"no patternChars", R"({"patterns": {"3": "1ba"}})", "patternChars is empty"},
      {"a group key 0", patternFile("ab_", "\"0\": \"1ba\""), "the pattern group key '0' is not a positive length"},
      {"a negative group key", patternFile("ab_", "\"-3\": \"1ba\""),
       "the pattern group key '-3' is not a positive length"},
      {"a group key that is no number", patternFile("ab_", "\"three\": \"1ba\""),
       "the pattern group key 'three' is not a positive length"},
      {"a group key with a sign", patternFile("ab_", "\"+3\": \"1ba\""),
       "the pattern group key '+3' is not a positive length"},
  };
  for (const SCase& c : cases) {
    SHyphenationFiles files;
    files.add("xx", c.file);
    THyphenator h("xx");
    EXPECT_FALSE(h.initialize()) << c.what;
    const std::string log = files.log();
    EXPECT_NE(log.find("Can't parse 'xx.json' - "), std::string::npos) << c.what << "\n" << log;
    EXPECT_NE(log.find(c.reason), std::string::npos) << c.what << "\n" << log;
    EXPECT_EQ(h.getHyphensIndexesByWord("abab"), TIndexes()) << c.what;
  }
}

// The declared lengths are exactly what the patterns need: one cell less does not fit.
TEST(Hyphenator, DeclaredLengthsAreBoundsNotSizes) {
  SHyphenationFiles files;
  files.add("xa", patternFile("ab_", "\"3\": \"1ba\"", 1, 1, 6, 3));
  files.add("xb", patternFile("ab_", "\"3\": \"1ba\"", 1, 1, 5, 3));
  files.add("xc", patternFile("ab_", "\"3\": \"1ba\"", 1, 1, 6, 2));
  files.add("xd", patternFile("ab_", "\"3\": \"1ba\"", 1, 1, 1 << 30, 1 << 30));
  THyphenator exact("xa"), shortTrie("xb"), shortStore("xc"), huge("xd");
  EXPECT_TRUE(exact.initialize());
  EXPECT_FALSE(shortTrie.initialize());
  EXPECT_FALSE(shortStore.initialize());
  // A generous declaration costs nothing: only the cells the patterns use are taken.
  EXPECT_TRUE(huge.initialize());
  EXPECT_EQ(huge.getHyphensIndexesByWord("aba"), TIndexes{1});
}

// A pattern without a value leaves no end mark: its reading stops at the store's end
// instead of running past it.
TEST(Hyphenator, PatternWithoutValueReadsNoFurtherThanTheStore) {
  SHyphenationFiles files;
  files.add("xx", patternFile("abc_", "\"2\": \"1a\", \"3\": \"bca\"", 0, 0, 1000, 3));
  THyphenator h("xx");
  ASSERT_TRUE(h.initialize()) << files.log();
  EXPECT_EQ(h.getHyphensIndexesByWord("bca"), TIndexes{2});
  EXPECT_EQ(h.getHyphensIndexesByWord("bcbc"), TIndexes());
}

// Real words through the patterns Debian ships for US English (leftmin 2, rightmin 3).
TEST(Hyphenator, EnglishWords) {
  SHyphenationFiles files;
  files.addBuilt("en");
  THyphenator h("en");
  ASSERT_TRUE(h.initialize()) << files.log();
  EXPECT_EQ(h.leftMin(), 2);
  EXPECT_EQ(h.rightMin(), 3);
  struct SCase {
    const char* word;
    const char* hyphenated;
  };
  const SCase cases[] = {
      {"hyphenation", "hy|phen|ation"},   {"computer", "com|puter"},         {"Typography", "Ty|pog|ra|phy"},
      {"algorithm", "al|go|rithm"},       {"justification", "jus|ti|fi|ca|tion"},
      {"paragraph", "para|graph"},        {"international", "in|ter|na|tional"},
      {"pattern", "pat|tern"},            {"dictionary", "dic|tio|nary"},    {"university", "uni|ver|sity"},
      {"information", "in|for|ma|tion"},  {"the", "the"},                    {"table", "ta|ble"},
  };
  for (const SCase& c : cases) EXPECT_EQ(h.hyphenWord(c.word), c.hyphenated) << c.word;
  EXPECT_EQ(h.getHyphensIndexesByWord("hyphenation"), (TIndexes{2, 6}));
}

// German through the converted last level of the two-level file (leftmin and rightmin 2).
TEST(Hyphenator, GermanWords) {
  SHyphenationFiles files;
  files.addBuilt("de");
  THyphenator h("de");
  ASSERT_TRUE(h.initialize()) << files.log();
  EXPECT_EQ(h.hyphenWord("Silbentrennung"), "Sil|ben|tren|nung");
  EXPECT_EQ(h.hyphenWord("Straße"), "Stra|ße");
  EXPECT_EQ(h.hyphenWord("Übung"), "Übung");
}

// The patterns read for one document serve the next one while the file's bytes are the
// same; a file changed in between is read again.
TEST(Hyphenator, LaterDocumentsFollowTheFile) {
  const std::string breakBeforeB = patternFile("ab_", "\"3\": \"1ba\"");
  const std::string breakAfterB = patternFile("ab_", "\"3\": \"b1a\"");
  const struct {
    const std::string* file;
    TIndexes expected;
  } documents[] = {{&breakBeforeB, {1}}, {&breakBeforeB, {1}}, {&breakAfterB, {2}}, {&breakBeforeB, {1}}};
  for (const auto& d : documents) {
    SHyphenationFiles files;
    files.add("zz", *d.file);
    THyphenator h("zz");
    ASSERT_TRUE(h.initialize()) << files.log();
    EXPECT_EQ(h.getHyphensIndexesByWord("abab"), d.expected);
    EXPECT_EQ(h.leftMin(), 1);
  }
}
