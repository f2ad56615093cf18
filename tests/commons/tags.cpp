#include "commons/tags.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

Tag tag(std::uint32_t v) { return static_cast<Tag>(v); }

// Every name with its number, as the element factory and the paths use them.
const std::pair<const char*, std::uint32_t> kTable[] = {
    {"?", 1},          {"document", 2},       {"*", 3},              {"files", 4},        {"file", 5},
    {"output", 6},     {"style", 7},          {"variables", 8},      {"variable", 9},     {"var", 10},
    {"quote", 11},     {"with-variable", 12}, {"author", 13},        {"title", 14},       {"canvas", 15},
    {"path", 16},      {"pen", 17},           {"arrow", 18},         {"rectangle", 19},   {"caption", 20},
    {"ellipse", 21},   {"circle", 22},        {"diamond", 23},       {"doc", 24},         {"subject", 25},
    {"keywords", 26},  {"page", 27},          {"frame", 28},         {"toc", 29},         {"region", 30},
    {"region-before", 31}, {"region-after", 32}, {"region-start", 33}, {"region-end", 34}, {"region-body", 35},
    {"tab", 36},       {"topic", 37},         {"body", 38},          {"#text", 39},       {"p", 40},
    {"b", 41},         {"i", 42},             {"u", 43},             {"h", 44},           {"fig", 45},
    {"sup", 46},       {"sub", 47},           {"inline", 48},        {"leader", 49},      {"uni", 50},
    {"ng", 51},        {"rn", 52},            {"br", 53},            {"barcode", 54},     {"image", 56},
    {"ul", 58},        {"ol", 59},            {"li", 60},            {"table", 61},       {"columns", 62},
    {"column", 63},    {"theader", 64},       {"tbody", 65},         {"tfooter", 66},     {"trow", 67},
    {"collection", 68}, {"template", 69},     {"entry", 70}};

TEST(Tags, EveryKeywordGivesItsNumber) {
  for (const auto& [name, value] : kTable) {
    EXPECT_EQ(str2Tag(name, Tag::Unknown), tag(value)) << name;
    EXPECT_EQ(str2Tag(name, Tag::Page), tag(value)) << name;
  }
  EXPECT_EQ(str2Tag("text", Tag::Unknown), Tag::Text);
  EXPECT_EQ(str2Tag("#text", Tag::P), Tag::Text);
}

TEST(Tags, NamesRoundTrip) {
  for (const auto& [name, value] : kTable) {
    if (value >= 3) {
      EXPECT_EQ(tag2Str(tag(value)), name) << value;
    }
    if (value >= 4) {
      EXPECT_EQ(toStr(tag(value)), name) << value;
    }
  }
}

TEST(Tags, MatchingIsCaseSensitiveAndWhole) {
  for (const char* name : {"Page", "PAGE", "page ", " page", "pag", "pages", "", "Text", "#TEXT", "Image"})
    EXPECT_EQ(str2Tag(name, Tag::Unknown), Tag::Unknown) << "'" << name << "'";
  EXPECT_EQ(str2Tag("page", Tag::Unknown), Tag::Page);
}

TEST(Tags, CanvasVariants) {
  EXPECT_EQ(str2Tag("image", Tag::Canvas), Tag::CanvasImage);
  EXPECT_EQ(str2Tag("image", Tag::Page), Tag::Image);
  EXPECT_EQ(str2Tag("barcode", Tag::Canvas), Tag::CanvasBarcode);
  EXPECT_EQ(str2Tag("barcode", Tag::P), Tag::Barcode);
  EXPECT_EQ(static_cast<std::uint32_t>(Tag::CanvasBarcode), 55u);
  EXPECT_EQ(static_cast<std::uint32_t>(Tag::CanvasImage), 57u);
  EXPECT_EQ(tag2Str(Tag::Image), "image");
  EXPECT_EQ(tag2Str(Tag::CanvasImage), "image");
  EXPECT_EQ(tag2Str(Tag::Barcode), "barcode");
  EXPECT_EQ(tag2Str(Tag::CanvasBarcode), "barcode");
  EXPECT_EQ(toStr(Tag::CanvasImage), "image");
  // Only image and barcode look at the parent; the parent is never returned.
  EXPECT_EQ(str2Tag("path", Tag::Canvas), Tag::Path);
  EXPECT_EQ(str2Tag("nothing", Tag::Canvas), Tag::Unknown);
}

TEST(Tags, TextsOfTheSpecialValues) {
  EXPECT_EQ(tag2Str(Tag::Document), "?");
  EXPECT_EQ(tag2Str(Tag::Star), "*");
  EXPECT_EQ(tag2Str(Tag::None), "?");
  EXPECT_EQ(tag2Str(Tag::Unknown), "?");
  EXPECT_EQ(tag2Str(tag(71)), "?");
  EXPECT_EQ(tag2Str(tag(0xFFFFFFFFu)), "?");
  EXPECT_EQ(toStr(Tag::Document), "document");
  EXPECT_EQ(toStr(Tag::Star), "?");
  EXPECT_EQ(toStr(Tag::None), "?");
  EXPECT_EQ(toStr(Tag::Unknown), "?");
  EXPECT_EQ(toStr(tag(71)), "?");
  EXPECT_EQ(toStr(Tag::Text), "#text");
}

using Predicate = bool (*)(Tag);

struct SPredicateCase {
  const char* name;
  Predicate test;
  std::set<std::uint32_t> members;
};

class TagPredicates : public testing::TestWithParam<SPredicateCase> {};

TEST_P(TagPredicates, TrueExactlyForTheirMembers) {
  const auto& c = GetParam();
  for (std::uint32_t v = 0; v < 140; ++v)
    EXPECT_EQ(c.test(tag(v)), c.members.count(v) == 1) << c.name << " of " << v;
}

INSTANTIATE_TEST_SUITE_P(
    Sets, TagPredicates,
    testing::Values(SPredicateCase{"isRepeatable", isRepeatable, {31, 32, 33, 34, 64, 66}},
                    SPredicateCase{"isTextModel", isTextModel, {14, 40, 45}},
                    SPredicateCase{"isCollectionChildElement", isCollectionChildElement,
                                   {14, 15, 40, 45, 53, 54, 56, 58, 59, 60, 61, 68}},
                    SPredicateCase{"isCollectionElement", isCollectionElement,
                                   {30, 31, 32, 33, 34, 35, 37, 38, 60, 68, 70}},
                    SPredicateCase{"isMainRegion", isMainRegion, {31, 32, 33, 34, 35}},
                    SPredicateCase{"isRegion", isRegion, {30, 31, 32, 33, 34, 35, 38}},
                    SPredicateCase{"isText", isText, {14, 40, 41, 42, 45, 48, 49, 51, 52, 60, 68, 70}},
                    SPredicateCase{"notInlineText", notInlineText, {14, 40, 45, 49, 60, 68, 69, 70}},
                    SPredicateCase{"isList", isList, {58, 59}}),
    [](const testing::TestParamInfo<SPredicateCase>& info) { return std::string(info.param.name); });

}  // namespace
