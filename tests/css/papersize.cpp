/*
 * Looks up A, B and C paper sizes by name and compares width and height with a table, through
 * getPaperSize as well as getWidth and getHeight. An unknown name still yields a usable size, A4,
 * so isValidSize is what tells a real match from that fallback. The last test fixes the order of
 * the list of names.
 */
#include "css/papersize.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SSizeCase {
  const char* name;
  const char* width;
  const char* height;
};

TEST(PaperSize, EveryName) {
  const SSizeCase cases[] = {
      {"A0", "841mm", "1189mm"}, {"A1", "594mm", "841mm"},  {"A2", "420mm", "594mm"},  {"A3", "297mm", "420mm"},
      {"A4", "210mm", "297mm"},  {"A5", "148mm", "210mm"},  {"A6", "105mm", "148mm"},  {"A7", "74mm", "105mm"},
      {"A8", "52mm", "74mm"},    {"A9", "37mm", "52mm"},    {"A10", "26mm", "37mm"},   {"B0", "1000mm", "1414mm"},
      {"B1", "707mm", "1000mm"}, {"B2", "500mm", "707mm"},  {"B3", "353mm", "500mm"},  {"B4", "250mm", "353mm"},
      {"B5", "176mm", "250mm"},  {"B6", "125mm", "176mm"},  {"B7", "88mm", "125mm"},   {"B8", "62mm", "88mm"},
      {"B9", "44mm", "62mm"},    {"B10", "31mm", "44mm"},   {"C0", "917mm", "1297mm"}, {"C1", "648mm", "917mm"},
      {"C2", "458mm", "648mm"},  {"C3", "324mm", "458mm"},  {"C4", "229mm", "324mm"},  {"C5", "162mm", "229mm"},
      {"C6", "114mm", "162mm"},  {"C7", "81mm", "114mm"},   {"C8", "57mm", "81mm"},    {"C9", "40mm", "57mm"},
      {"C10", "28mm", "40mm"},
  };
  for (const auto& c : cases) {
    const SPaperSize s = TPaperSize::getPaperSize(c.name);
    EXPECT_EQ(s.width.text, c.width) << c.name;
    EXPECT_EQ(s.height.text, c.height) << c.name;
    EXPECT_EQ(TPaperSize::getWidth(c.name), SUnit(c.width)) << c.name;
    EXPECT_EQ(TPaperSize::getHeight(c.name), SUnit(c.height)) << c.name;
    EXPECT_TRUE(TPaperSize::isValidSize(c.name)) << c.name;
    std::string lower = c.name;
    // The series letter alone changes: 'B' - 'A' + 'a' is 'b', so "B10" is looked up as "b10".
    lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
    EXPECT_EQ(TPaperSize::getPaperSize(lower), s) << lower;
    EXPECT_TRUE(TPaperSize::isValidSize(lower)) << lower;
  }
}

// Anything else is A4: no trimming, no orientation words, no other series.
TEST(PaperSize, OtherNamesGiveA4) {
  const SPaperSize a4{"210mm", "297mm"};
  const std::string others[] = {"x", "", "A11", "A-1", "A01", "a4 ", " B5", "B5 landscape", "Letter", "D0", "A",
                                "C100", std::string(10000, 'A'), "\xff\xfe", "nan", "A1(", "\xc3"};
  for (const std::string& name : others) {
    EXPECT_EQ(TPaperSize::getPaperSize(name), a4) << name.substr(0, 20);
    EXPECT_FALSE(TPaperSize::isValidSize(name)) << name.substr(0, 20);
  }
  // The explicit length 3 keeps the zero byte in the string. Without it the constructor stops at
  // the zero and the name becomes "B5", a known size.
  EXPECT_EQ(TPaperSize::getPaperSize(std::string("B5\0", 3)), a4);
  EXPECT_NE(TPaperSize::getPaperSize("B5"), a4);
}

TEST(PaperSize, PointsAndNames) {
  // 420 mm / 25.4 * 72 is about 1190.55 points.
  EXPECT_FLOAT_EQ(TPaperSize::getHeight("A3").pt(), 1190.5513f);
  const std::vector<std::string> names = TPaperSize::getPaperSizes();
  ASSERT_EQ(names.size(), 33u);
  EXPECT_EQ(names[0], "[A4]");
  // A4 stands in front in brackets and is left out of its own series, so A5 follows A3 here.
  const std::vector<std::string> head(names.begin() + 1, names.begin() + 12);
  EXPECT_EQ(head, (std::vector<std::string>{"A0", "A1", "A2", "A3", "A5", "A6", "A7", "A8", "A9", "A10", "B0"}));
  // One A4, ten other A sizes and eleven B sizes fill indexes 0 to 21, so C0 is at 22 and C10 at
  // 32.
  EXPECT_EQ(names[21], "B10");
  EXPECT_EQ(names[22], "C0");
  EXPECT_EQ(names[32], "C10");
}

}  // namespace
