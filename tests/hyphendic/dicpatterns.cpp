// libhyphen dictionaries turned into pattern files: what is kept, dropped and counted,
// and that the hyphenator reads the result with the lengths the converter computed.
#include "tools/hyphendic/dicpatterns.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "pdf/hyphenation/hyphenator.h"
#include "tests/hyphenation/hyphenfiles.h"

namespace {

nlohmann::json converted(const std::string& dic, SDicConversion* report = nullptr) {
  SDicConversion c = convertHyphenDic(dic);
  if (report) *report = c;
  return nlohmann::json::parse(c.json);
}

}  // namespace

TEST(DicPatterns, LinesKeptAndDropped) {
  SDicConversion report;
  const nlohmann::json j = converted(
      "UTF-8\n"
      "% a comment\n"
      "# another\n"
      "LEFTHYPHENMIN 1\r\n"
      "RIGHTHYPHENMIN 4\n"
      "\n"
      ".a1b\n"
      "b0a1\n"
      "c0a0\n"          // no value left: dropped
      "ab\n"            // none at all: dropped
      "a1b/a=b,1,1\n"   // non-standard: skipped and counted
      "1ba\n",
      &report);
  EXPECT_EQ(j["leftmin"], 1);
  EXPECT_EQ(j["rightmin"], 4);
  EXPECT_EQ(j["patternChars"], "_ab");
  EXPECT_EQ(j["specialChars"], "");
  EXPECT_EQ(j["patterns"], (nlohmann::json{{"3", "ba11ba"}, {"4", "_a1b"}}));
  EXPECT_EQ(report.patterns, 3u);
  EXPECT_EQ(report.nonStandard, 1u);
  EXPECT_EQ(report.withoutValue, 2u);
}

// Latin-1 text becomes UTF-8; minima default to 2 and 2; of two levels only the last counts.
TEST(DicPatterns, Latin1AndTwoLevels) {
  SDicConversion report;
  const nlohmann::json j = converted(
      "ISO8859-1\n"
      "COMPOUNDLEFTHYPHENMIN 2\n"
      "da1her1\n"
      "NOHYPHEN -,'\n"
      "1-1\n"
      "NEXTLEVEL\n"
      ".\xFC" "1b\n"
      "\xDF" "1e\n",
      &report);
  EXPECT_EQ(j["leftmin"], 2);
  EXPECT_EQ(j["rightmin"], 2);
  EXPECT_EQ(j["patternChars"], "_\xC3\xBC" "b\xC3\x9F" "e");
  EXPECT_EQ(j["specialChars"], "\xC3\xBC\xC3\x9F");
  EXPECT_EQ(j["patterns"], (nlohmann::json{{"3", "\xC3\x9F" "1e"}, {"4", "_\xC3\xBC" "1b"}}));
  EXPECT_EQ(report.patterns, 2u);
}

TEST(DicPatterns, Refused) {
  EXPECT_THROW(convertHyphenDic("KOI8-R\na1b\n"), std::runtime_error);
  EXPECT_THROW(convertHyphenDic("UTF-8\n# nothing\n"), std::runtime_error);
  EXPECT_THROW(convertHyphenDic("UTF-8\na\xFF" "1b\n"), std::runtime_error);
  EXPECT_THROW(convertHyphenDic(""), std::runtime_error);
}

// The lengths written are exactly those the hyphenator needs: the file loads, and with
// either length one less it is refused.
TEST(DicPatterns, LengthsFitTheReader) {
  const std::string dic = "UTF-8\nLEFTHYPHENMIN 1\nRIGHTHYPHENMIN 1\n1ba\n.a1b\nab1c\nb1c\n";
  nlohmann::json j = converted(dic);
  auto loads = [](const nlohmann::json& file) {
    SHyphenationFiles files;
    files.add("xx", file.dump());
    THyphenator h("xx");
    return h.initialize();
  };
  EXPECT_TRUE(loads(j));
  nlohmann::json shortTrie = j, shortStore = j;
  shortTrie["patternArrayLength"] = j["patternArrayLength"].get<int>() - 1;
  shortStore["valueStoreLength"] = j["valueStoreLength"].get<int>() - 1;
  EXPECT_FALSE(loads(shortTrie));
  EXPECT_FALSE(loads(shortStore));
}

// The files the build converted from Debian's dictionaries.
TEST(DicPatterns, BuiltFiles) {
  for (const char* lang : {"en", "de"}) {
    const nlohmann::json j = nlohmann::json::parse(readFile(builtPatternFile(lang)));
    EXPECT_GT(j["patternArrayLength"].get<long>(), 1000) << lang;
    EXPECT_GT(j["patterns"].size(), 5u) << lang;
    const std::string chars = j["patternChars"];
    EXPECT_NE(chars.find('_'), std::string::npos) << lang;
    SHyphenationFiles files;
    files.addBuilt(lang);
    THyphenator h(lang);
    EXPECT_TRUE(h.initialize()) << lang << "\n" << files.log();
  }
  const nlohmann::json de = nlohmann::json::parse(readFile(builtPatternFile("de")));
  EXPECT_NE(de["patternChars"].get<std::string>().find("\xC3\xA4"), std::string::npos);
  EXPECT_EQ(de["leftmin"], 2);
}
