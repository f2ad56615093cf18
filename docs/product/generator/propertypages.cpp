/*
 * Builds the text of the property pages from the descriptions that the style classes give of
 * themselves. The records of all element kinds are merged, known names without a record are
 * attached to a record that mentions them, and each record is placed in one chapter by rank before
 * the topics are written. A property without help text, a record or a chapter stops the run with a
 * runtime_error, so a new property has to be described and placed before the pages can be built.
 */
#include "docs/product/generator/propertypages.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>

#include "commons/tags.h"
#include "css/blockstyle.h"
#include "css/csspath.h"
#include "css/mixins.h"
#include "css/sheetcheck.h"
#include "css/style.h"
#include "docs/product/generator/xmltext.h"

namespace {

std::set<std::string> keysOf(const TStyleDescs& d) {
  std::set<std::string> keys;
  for (const auto& [name, desc] : d) keys.insert(name);
  return keys;
}

// A tag for which createStyle gives no style is skipped. Each style lives only for its own turn,
// so the sheet that created it is still there when it is destroyed.
std::set<std::string> keysOfTags(std::initializer_list<Tag> tags) {
  TCSSPath sheet;
  std::set<std::string> keys;
  for (Tag tag : tags)
    if (std::unique_ptr<TStyle> s = sheet.createStyle(tag)) keys.merge(keysOf(s->getDescription()));
  return keys;
}

// A chapter of the property pages. A property goes to the group of the lowest rank that
// offers it, so the shared families (fonts, text, margins) are not split over the
// element kinds that carry them; the groups are shown in the order of the list.
struct SGroup {
  // Rank 1 is served first. It decides only which chapter gets a property; the position in the
  // list decides where the chapter is shown.
  const char* title;
  const char* intro;
  int rank;
  std::set<std::string> keys;
};

// Chapters may offer the same property, as ranks settle it: Canvas is in the block chapter with
// rank 3 and in the canvas chapter with rank 2, so its own properties go to the latter. The
// lambdas are called on the spot to join several sources into one set.
std::vector<SGroup> groups() {
  const TTagList none;
  return {
      {"The document", "Properties of the rule for document: the PDF file as a whole.", 2,
       keysOfTags({Tag::Document})},
      {"Pages and frames", "Properties of page, frame and toc: the paper and the page sequence.", 2,
       keysOfTags({Tag::Frame, Tag::Page, Tag::Toc})},
      {"Regions and columns", "Properties of the page regions, region and body.", 2,
       keysOfTags({Tag::RegionBody, Tag::RegionBefore, Tag::Region, Tag::Body})},
      {"Blocks: placement, size and breaks", "Properties of every block: paragraphs, titles, tables, lists and the rest.", 3,
       [&] {
         auto k = keysOfTags({Tag::P, Tag::Title, Tag::Table, Tag::Canvas});
         TCSSPath sheet;
         // The block style is made directly, as its own records are not among those the element
         // kinds answer.
         k.merge(keysOf(TBlockStyle(&sheet, Tag::None).getDescription()));
         return k;
       }()},
      {"Margins, paddings and spaces", "The space outside a block's border, inside it, and around a float.", 1,
       [&] {
         auto k = keysOf(IMargins::getMarginStyleOfDescs(none));
         k.merge(keysOf(IPaddings::getPaddingStyleOfDescs(none)));
         k.merge(keysOf(ISpaces::getSpacesStyleOfDescs(none)));
         return k;
       }()},
      {"Borders and corners", "Lines and images along a block's edges and at its corners.", 1,
       keysOf(IBorders::getBordersStyleOfDescs(none))},
      {"Backgrounds and transforms", "What is drawn behind a block, and how a block is turned or scaled.", 1,
       [&] {
         auto k = keysOf(IGraphics::getGraphicsStyleOfDescs(none, {}));
         k.merge(keysOf(ITransforms::getTransformStyleOfDescs(none)));
         return k;
       }()},
      {"Fonts", "The font of the text.", 1, keysOf(IFonts::getFontStyleOfDescs(none))},
      {"Text and lines", "Alignment, line height, colour and decoration of the text.", 1,
       keysOf(IText::getTextStyleOfDescs(none))},
      {"Numbers, dates and times", "How the value of an element is written.", 1,
       keysOf(IFormats::getFormatsStyleOfDesc(none))},
      {"Lists", "Properties of ul, ol and li.", 2, keysOfTags({Tag::Ul, Tag::Li})},
      {"Tables", "Properties of tables, their columns, row groups and entries.", 2,
       keysOfTags({Tag::Column, Tag::Theader, Tag::Entry})},
      {"Images and barcodes", "Properties of image and barcode.", 2, keysOfTags({Tag::Image, Tag::Barcode})},
      {"Leaders and number generators", "Properties of leader and ng.", 2, keysOfTags({Tag::Leader, Tag::Ng})},
      {"Canvas, shapes, pens and arrows", "Properties of a canvas and of what it holds.", 2,
       keysOfTags({Tag::Canvas, Tag::Rectangle, Tag::Ellipse, Tag::Diamond, Tag::Doc, Tag::Pen, Tag::Arrow})},
  };
}

// One entry may hold several values: "a, b,,c" gives a, b and c. Blank pieces are dropped, and an
// empty entry takes one pass that adds nothing.
std::vector<std::string> splitValues(const std::vector<std::string>& values) {
  std::vector<std::string> out;
  for (const std::string& entry : values) {
    std::size_t start = 0;
    while (start <= entry.size()) {
      std::size_t end = entry.find(',', start);
      if (end == std::string::npos) end = entry.size();
      std::string v = entry.substr(start, end - start);
      v.erase(0, v.find_first_not_of(' '));
      v.erase(v.find_last_not_of(' ') + 1);
      if (!v.empty()) out.push_back(v);
      start = end + 1;
    }
  }
  return out;
}

// Tags named "?" are left out, and tags that share a name are shown once.
std::string joinedTags(const std::vector<Tag>& tags) {
  std::vector<std::string> names;
  for (Tag t : tags) {
    const std::string& n = toStr(t);
    if (n != "?" && std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
  }
  std::sort(names.begin(), names.end());
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

// Whether a help record speaks of a property: a longhand in its examples ("margin-top:"),
// a short name in its help ("valign").
bool mentions(const std::string& name, const SDescOfStyle& d) {
  // A hit counts only as a whole word, with the hyphen taken as a letter: "margin" is not found in
  // "margin-top", but "margin-top" is found in "margin-top: 2cm". After a false hit the search
  // goes on one character later. The casts are needed because isalnum is undefined for negative
  // char values.
  auto word = [&](const std::string& text) {
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
      const bool before = at == 0 || !(std::isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '-');
      const std::size_t end = at + name.size();
      const bool after = end == text.size() || !(std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '-');
      if (before && after) return true;
    }
    return false;
  };
  for (const auto* texts : {&d.examples, &d.description})
    for (const std::string& t : *texts)
      if (word(t)) return true;
  return false;
}

// Help lines and examples are written as they are, so they must already be well-formed markup.
// Values and the default are plain text and are escaped here.
void entry(std::string& out, const std::string& name, const SDescOfStyle& d, const std::vector<std::string>& also) {
  out += "<topic class=\"property\">\n<title linkref=\"prop-" + name + "\">" + name + "</title>\n";
  bool help = false;
  for (const std::string& line : d.description)
    if (!line.empty()) {
      out += "<p>" + line + "</p>\n";
      help = true;
    }
  // Empty lines do not count as help, so a record made only of them fails as well.
  if (!help) throw std::runtime_error("the property '" + name + "' has no help text");
  std::string values, fallback;
  for (const std::string& v : splitValues(d.values)) {
    // "[auto]" marks auto as the default: it is listed among the values without its brackets and
    // again on the default line. The length test keeps a bare "[]" as an ordinary value.
    const bool isDefault = v.size() > 2 && v.front() == '[' && v.back() == ']';
    const std::string word = isDefault ? v.substr(1, v.size() - 2) : v;
    if (isDefault) fallback = word;
    values += (values.empty() ? "" : ", ") + g_xmlEscaped(word);
  }
  // A property without a value list shows its values by its examples; one the engine
  // works out itself has neither.
  if (!values.empty() || !d.examples.empty())
    out += "<p class=\"facts\"><b>Values:</b> " + (values.empty() ? std::string("as the examples show") : values) +
           "</p>\n";
  if (!fallback.empty()) out += "<p class=\"facts\"><b>Default:</b> " + g_xmlEscaped(fallback) + "</p>\n";
  out += std::string("<p class=\"facts\"><b>Inherited:</b> ") + (d.inherited ? "yes" : "no") + "</p>\n";
  out += "<p class=\"facts\"><b>Applies to:</b> " + joinedTags(d.tags) + "</p>\n";
  if (!also.empty()) {
    std::string names;
    for (const std::string& a : also) names += (names.empty() ? "" : ", ") + a;
    out += "<p class=\"facts\"><b>Also written as:</b> " + names + "</p>\n";
  }
  // An empty example becomes a no-break space, so its paragraph still has content.
  for (const std::string& ex : d.examples) out += "<p class=\"example\">" + (ex.empty() ? "\xC2\xA0" : ex) + "</p>\n";
  out += "</topic>\n";
}

}  // namespace

// Asks a style of every tag value for its records and skips the tags that have none. The element
// pages use the same merged result, so both manuals show the same properties.
TStyleDescs g_allStyleDescriptions() {
  TCSSPath sheet;
  TStyleDescs all;
  for (std::uint32_t t = 0; t < kTagCount; ++t)
    if (std::unique_ptr<TStyle> s = sheet.createStyle(static_cast<Tag>(t)))
      TStyle::mergeStyleDescriptions(all, s->getDescription());
  // The classes of the element kinds answer their own records, not those of the block
  // style they derive from.
  TStyle::mergeStyleDescriptions(all, TBlockStyle(&sheet, Tag::None).getDescription());
  return all;
}

std::string g_propertyPages() {
  const TStyleDescs all = g_allStyleDescriptions();
  // A property without a record of its own is shown with the record that speaks of it,
  // the one whose name begins it first (margin-top with margin).
  std::map<std::string, std::vector<std::string>> also;
  // Names are gathered over the whole loop, so one error reports all of them.
  std::string missing;
  for (std::string_view k : knownStyleProperties()) {
    const std::string known(k);
    if (all.count(known)) continue;
    // The first record that mentions the name is taken for now, and one whose name begins it
    // replaces that. For "margin-top", a record "border" that speaks of it gives way to "margin";
    // after that no other record can take its place.
    const std::string* home = nullptr;
    for (const auto& [name, desc] : all)
      if (mentions(known, desc) && (!home || (known.rfind(name + "-", 0) == 0 && known.rfind(*home + "-", 0) != 0)))
        home = &name;
    if (!home) missing += (missing.empty() ? "" : ", ") + known;
    else also[*home].push_back(known);
  }
  if (!missing.empty()) throw std::runtime_error("style properties without a help record: " + missing);
  std::vector<SGroup> list = groups();
  // emplace leaves an existing key alone, so going through the ranks upwards gives a property to
  // the lowest rank and, within a rank, to the earlier chapter. A property offered by Fonts and by
  // the blocks goes to Fonts.
  std::map<std::string, std::size_t> placed;
  for (int rank = 1; rank <= 3; ++rank)
    for (std::size_t g = 0; g < list.size(); ++g)
      if (list[g].rank == rank)
        for (const std::string& key : list[g].keys) placed.emplace(key, g);
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<template>\n";
  for (std::size_t g = 0; g < list.size(); ++g) {
    out += std::string("<topic class=\"group\">\n<title linkref=\"%%\">") + list[g].title + "</title>\n<p>" +
           list[g].intro + "</p>\n";
    // All properties are gone through for each chapter, which keeps them in the order of the
    // descriptions and finds a property without a chapter in the first round.
    for (const auto& [name, desc] : all) {
      auto at = placed.find(name);
      if (at == placed.end()) throw std::runtime_error("the style property '" + name + "' belongs to no group");
      // The lookup in also creates an empty list for a property with no further names, and entry
      // then leaves out that line.
      if (at->second == g) entry(out, name, desc, also[name]);
    }
    out += "</topic>\n";
  }
  return out + "</template>\n";
}
