/*
 * Maps element names to Tag values and back, and answers membership questions about tags. One name
 * array indexed by tag number feeds two tables built on first use: a sorted keyword list that
 * str2Tag searches, and owned strings that tag2Str and toStr return by reference. The predicates
 * at the end test a bit in constant masks. The name array, the tag numbers and kTagCount have to
 * stay in step, since names are found by position alone.
 */
#include "commons/tags.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>

namespace {

// Element names by tag number; 0 has none.
constexpr std::array<std::string_view, kTagCount> kNames = {
    "",              "?",             "document",     "*",           "files",        "file",
    "output",        "style",         "variables",    "variable",    "var",          "quote",
    "with-variable", "author",        "title",        "canvas",      "path",         "pen",
    "arrow",         "rectangle",     "caption",      "ellipse",     "circle",       "diamond",
    "doc",           "subject",       "keywords",     "page",        "frame",        "toc",
    "region",        "region-before", "region-after", "region-start", "region-end",  "region-body",
    "tab",           "topic",         "body",         "#text",       "p",            "b",
    "i",             "u",             "h",            "fig",         "sup",          "sub",
    "inline",        "leader",        "uni",          "ng",          "rn",           "br",
    "barcode",       "barcode",       "image",        "image",       "ul",           "ol",
    "li",            "table",         "columns",      "column",      "theader",      "tbody",
    "tfooter",       "trow",          "collection",   "template",    "entry"};

struct SKeyword {
  std::string_view name;
  Tag tag;
};

// The keywords sorted by name for a binary search: every distinct name once, "?" and "text".
struct SKeywordTable {
  // Tags 1 to 70 less the two canvas variants make 68 entries, and "text" is the 69th. The size
  // has to follow the tag list: a smaller array would be written past its end, a larger one would
  // leave empty names behind the sorted part and upset the binary search.
  std::array<SKeyword, 69> items{};
  SKeywordTable() {
    std::size_t n = 0;
    for (std::uint32_t v = 1; v < kTagCount; ++v) {
      if (v == 55 || v == 57) continue;  // the canvas variants share their names
      items[n++] = {kNames[v], static_cast<Tag>(v)};
    }
    // "text" is a second spelling: both it and "#text" give Tag::Text.
    items[n++] = {"text", Tag::Text};
    std::sort(items.begin(), items.begin() + n, [](const SKeyword& a, const SKeyword& b) { return a.name < b.name; });
  }
};

const SKeywordTable& keywords() {
  // Built once on the first call; C++ makes this initialization thread-safe, and the table is only
  // read afterwards.
  static const SKeywordTable table;
  return table;
}

// Names handed out by reference, made once.
struct SNameStrings {
  std::array<std::string, kTagCount> names;
  std::string unknown = "?";
  SNameStrings() {
    for (std::size_t i = 0; i < kTagCount; ++i) names[i] = std::string(kNames[i]);
  }
};

const SNameStrings& nameStrings() {
  // The strings live as long as the program's static objects, so callers may keep the references
  // that tag2Str and toStr return.
  static const SNameStrings strings;
  return strings;
}

// A set of tags as a 128-bit mask.
struct STagSet {
  std::uint64_t lo = 0, hi = 0;
  constexpr STagSet(std::initializer_list<Tag> tags) {
    for (Tag t : tags) {
      const auto v = static_cast<std::uint32_t>(t);
      // Tag::Theader, number 64, is the first in the upper word, at bit 0.
      if (v < 64) lo |= std::uint64_t(1) << v;
      else hi |= std::uint64_t(1) << (v - 64);
    }
  }
  constexpr bool has(Tag t) const {
    const auto v = static_cast<std::uint32_t>(t);
    if (v < 64) return (lo >> v) & 1u;
    // A number of 128 or more is in no set; the test also keeps the shift below 64.
    if (v < 128) return (hi >> (v - 64)) & 1u;
    return false;
  }
};

constexpr STagSet kRepeatable = {Tag::RegionBefore, Tag::RegionAfter, Tag::RegionStart, Tag::RegionEnd,
                                 Tag::Theader, Tag::Tfooter};
constexpr STagSet kTextModel = {Tag::Title, Tag::P, Tag::Fig};
constexpr STagSet kCollectionChild = {Tag::Title, Tag::Canvas, Tag::P,  Tag::Fig, Tag::Br,    Tag::Barcode,
                                      Tag::Image, Tag::Ul,     Tag::Ol, Tag::Li,  Tag::Table, Tag::Collection};
constexpr STagSet kCollection = {Tag::Region, Tag::RegionBefore, Tag::RegionAfter, Tag::RegionStart,
                                 Tag::RegionEnd, Tag::RegionBody, Tag::Topic, Tag::Body,
                                 Tag::Li, Tag::Collection, Tag::Entry};
constexpr STagSet kMainRegion = {Tag::RegionBefore, Tag::RegionAfter, Tag::RegionStart, Tag::RegionEnd,
                                 Tag::RegionBody};
constexpr STagSet kRegion = {Tag::Region, Tag::RegionBefore, Tag::RegionAfter, Tag::RegionStart,
                             Tag::RegionEnd, Tag::RegionBody, Tag::Body};
constexpr STagSet kText = {Tag::Title, Tag::P,  Tag::B,  Tag::I,  Tag::Fig,        Tag::Inline,
                           Tag::Leader, Tag::Ng, Tag::Rn, Tag::Li, Tag::Collection, Tag::Entry};
// Compared with kText, this drops B, I, Inline, Ng and Rn and adds Template, so it isn't a plain
// subset.
constexpr STagSet kNotInlineText = {Tag::Title, Tag::P, Tag::Fig, Tag::Leader, Tag::Li, Tag::Collection,
                                    Tag::Template, Tag::Entry};
constexpr STagSet kList = {Tag::Ul, Tag::Ol};

}  // namespace

Tag str2Tag(const std::string& name, Tag parent) {
  const auto& table = keywords().items;
  const std::string_view key(name);
  auto it = std::lower_bound(table.begin(), table.end(), key,
                             [](const SKeyword& k, std::string_view n) { return k.name < n; });
  // lower_bound gives the first name not less than the key, which may be a different name, hence
  // the equality test.
  if (it == table.end() || it->name != key) return Tag::Unknown;
  // The table holds just the plain tag for this name, so the parent decides: "image" under
  // Tag::Canvas gives 57, elsewhere 56.
  if (it->tag == Tag::Image) return parent == Tag::Canvas ? Tag::CanvasImage : Tag::Image;
  if (it->tag == Tag::Barcode) return parent == Tag::Canvas ? Tag::CanvasBarcode : Tag::Barcode;
  return it->tag;
}

const std::string& tag2Str(Tag tag) {
  const auto& s = nameStrings();
  const auto v = static_cast<std::uint32_t>(tag);
  // Star keeps its "*" here while Document gives "?"; toStr does the opposite for these two.
  if (v >= 3 && v < kTagCount) return s.names[v];
  return s.unknown;
}

const std::string& toStr(Tag tag) {
  const auto& s = nameStrings();
  const auto v = static_cast<std::uint32_t>(tag);
  if (v >= 2 && v < kTagCount && v != 3) return s.names[v];
  return s.unknown;
}

bool isRepeatable(Tag tag) { return kRepeatable.has(tag); }
bool isTextModel(Tag tag) { return kTextModel.has(tag); }
bool isCollectionChildElement(Tag tag) { return kCollectionChild.has(tag); }
bool isCollectionElement(Tag tag) { return kCollection.has(tag); }
bool isMainRegion(Tag tag) { return kMainRegion.has(tag); }
bool isRegion(Tag tag) { return kRegion.has(tag); }
bool isText(Tag tag) { return kText.has(tag); }
bool notInlineText(Tag tag) { return kNotInlineText.has(tag); }
bool isList(Tag tag) { return kList.has(tag); }
