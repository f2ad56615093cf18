// The style classes: their mixins reach the right store, the two worked getters,
// and the property help each class answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commons/consts.h"
#include "commons/tags.h"
#include "css/arrowstyle.h"
#include "css/barcodestyle.h"
#include "css/canvasstyles.h"
#include "css/documentstyle.h"
#include "css/framestyle.h"
#include "css/leaderstyle.h"
#include "css/liststyles.h"
#include "css/numbergeneratorstyle.h"
#include "css/regionstyle.h"
#include "css/tablestyles.h"
#include "css/textstyles.h"

namespace {

// Builds styles with a null first constructor argument, feeds them declarations through initialize
// or overRide, links parents where inheritance matters, and compares what the getters answer. Two
// getters are followed in depth: marginTop, which takes nothing from the parent, and fontWeight,
// which does. Both leave their result in the style's own cache, so a test that changes
// declarations after a read has to call reset first. The later tests look at property help, which
// is a map from property name to record, built by static mixin functions or getDescription and
// joined by mergeStyleDescriptions.
template <class T, class... A>
std::unique_ptr<T> make(A... args) {
  return std::make_unique<T>(nullptr, args...);
}

// ---------------------------------------------------------------- marginTop

struct SMarginCase {
  // The full declaration text is one string, so the order of shorthand and longhand is part of the
  // case.
  const char* declarations;
  const char* expected;
};

TEST(MarginTop, ReadsTheLonghandElseTheFirstWordOfTheShorthand) {
  // The longhand wins on either side of the shorthand: "margin: 5pt; margin-top: 1cm" and the
  // reverse order both give 1cm. When several words or comma-separated groups are given, only the
  // first word counts, so "1pt 2pt, 3pt 4pt" gives 1pt. Words such as auto and 10% pass through
  // unconverted, and 0pt is the answer when neither property is declared.
  const SMarginCase cases[] = {
      {"", "0pt"},
      {"margin-top: 5pt", "5pt"},
      {"margin: 10pt", "10pt"},
      {"margin: 1pt 2pt 3pt 4pt", "1pt"},
      {"margin: 5pt; margin-top: 1cm", "1cm"},
      {"margin-top: 1cm; margin: 5pt", "1cm"},
      {"margin: 1pt 2pt, 3pt 4pt", "1pt"},
      {"margin-top: auto", "auto"},
      {"margin-top: 10%", "10%"},
      {"margin-left: 7pt", "0pt"},
      {"margin-top: 2mm 9mm", "2mm"},
  };
  for (const SMarginCase& c : cases) {
    // A fresh style for each case keeps an answer cached for one case from reaching the next.
    auto s = make<TBlockStyle>(Tag::P);
    s->initialize(c.declarations);
    EXPECT_EQ(s->marginTop().text, c.expected) << c.declarations;
  }
}

TEST(MarginTop, IsNotInherited) {
  auto parent = make<TViewStyle>(Tag::P);
  parent->initialize("margin-top: 8pt; margin: 3pt");
  auto child = make<TViewStyle>(Tag::P);
  // The link is a raw pointer and the test keeps ownership. Since parent is declared before child,
  // it is also destroyed after it.
  child->parent(parent.get());
  // Reading the parent first proves that it had a margin to hand down, so the child's 0pt really
  // means that nothing was inherited.
  EXPECT_EQ(parent->marginTop().text, "8pt");
  EXPECT_EQ(child->marginTop().text, "0pt");
}

TEST(MarginTop, AnswersFromTheCacheUntilReset) {
  auto s = make<TViewStyle>(Tag::P);
  s->initialize("margin: 4pt");
  EXPECT_EQ(s->marginTop().text, "4pt");
  // The result is stored under the longhand's name even though the value came from the "margin"
  // shorthand.
  EXPECT_TRUE(s->inUnits("margin-top"));
  static const TStyleKey key("margin-top");
  // The lookup answers with a pointer that can be null, so this must stop the test before the next
  // line dereferences it.
  ASSERT_NE(s->findUnits(key), nullptr);
  EXPECT_EQ(s->findUnits(key)->text, "4pt");

  s->overRide("margin-top: 9pt");
  EXPECT_EQ(s->marginTop().text, "4pt");  // cached
  s->reset();
  EXPECT_FALSE(s->inUnits("margin-top"));
  // The declaration is given again after the reset, so the 9pt does not depend on whether reset
  // keeps an earlier overRide.
  s->overRide("margin-top: 9pt");
  EXPECT_EQ(s->marginTop().text, "9pt");
}

// Every class that carries the margin mixin reads its own store through it.
TEST(MarginTop, EveryCarrierReadsItsOwnStore) {
  // The styles are held as base pointers so that one loop can treat them alike and has to find the
  // mixin at run time. A class that gains the margin mixin needs a line here to be covered.
  std::vector<std::unique_ptr<TStyle>> styles;
  styles.push_back(make<TBlockStyle>(Tag::None));
  styles.push_back(make<TViewStyle>(Tag::P));
  styles.push_back(make<TFrameStyle>(Tag::Page));
  styles.push_back(std::make_unique<TTocStyle>(nullptr));
  styles.push_back(make<TRegionStyle>(Tag::Body));
  styles.push_back(std::make_unique<TBarcodeStyle>(nullptr));
  styles.push_back(std::make_unique<TRectangleStyle>(nullptr));
  styles.push_back(std::make_unique<TTableStyle>(nullptr));
  styles.push_back(std::make_unique<TEntryStyle>(nullptr));
  styles.push_back(std::make_unique<TImageStyle>(nullptr));
  styles.push_back(std::make_unique<TLeaderStyle>(nullptr));
  styles.push_back(std::make_unique<TNumberGeneratorStyle>(nullptr));
  styles.push_back(make<TBoldStyle>(Tag::B));
  int n = 0;
  for (auto& s : styles) {
    // The thirteen styles get different lengths, 1pt to 13pt, so a mixin that read another style's
    // store would answer a visibly wrong number.
    const std::string value = std::to_string(++n) + "pt";
    s->initialize("margin-top: " + value);
    // This casts sideways from the style base to the mixin. It gives null when the class does not
    // carry the mixin, and the assertion then stops the test with the style's position in the
    // list.
    auto* margins = dynamic_cast<IMargins*>(s.get());
    ASSERT_NE(margins, nullptr) << n;
    // The mixin must lead back to the very object it is part of, because its getters read
    // declarations and cache through that style.
    EXPECT_EQ(margins->style(), s.get()) << n;
    EXPECT_EQ(margins->marginTop().text, value) << n;
  }
}

// ---------------------------------------------------------------- fontWeight

struct SWeightCase {
  const char* declarations;
  Weight expected;
};

TEST(FontWeight, LonghandElseTheWeightWordOfFont) {
  // The weight word is found at different places in "font": "times bold 14pt" and a lone "bold"
  // both give Bold. A declared font-weight beats the shorthand in either order, even when it only
  // says normal, and the keyword is matched without regard to case.
  const SWeightCase cases[] = {
      {"", Weight::Normal},
      {"font-weight: bold", Weight::Bold},
      {"font-weight: BOLD", Weight::Bold},
      {"font-weight: normal", Weight::Normal},
      {"font-weight: heavy", Weight::Normal},  // unknown keyword: the default of the conversion
      {"font: times bold 14pt", Weight::Bold},
      {"font: bold", Weight::Bold},
      {"font: times 12pt", Weight::Normal},
      {"font: times normal 12pt", Weight::Normal},
      {"font: bold 12pt; font-weight: normal", Weight::Normal},
      {"font-weight: normal; font: bold 12pt", Weight::Normal},
  };
  for (const SWeightCase& c : cases) {
    auto s = make<TViewStyle>(Tag::P);
    s->initialize(c.declarations);
    EXPECT_EQ(s->fontWeight(), c.expected) << c.declarations;
  }
}

TEST(FontWeight, DeclaredWeightIsInheritedFromTheParent) {
  auto parent = make<TViewStyle>(Tag::P);
  parent->initialize("font-weight: bold");
  // The child is of another class than its parent, and takes the declared weight through the
  // parent link all the same.
  auto child = make<TTypographyStyle>();
  child->parent(parent.get());
  EXPECT_EQ(child->fontWeight(), Weight::Bold);

  auto own = make<TViewStyle>(Tag::P);
  // A declared "normal" has to count as an answer of its own. If it were taken for the default,
  // the parent's Bold would show through here.
  own->initialize("font-weight: normal");
  own->parent(parent.get());
  EXPECT_EQ(own->fontWeight(), Weight::Normal);
}

// Without any weight of its own the style takes the computed weight of a view-style
// parent; a parent of another class hands nothing down.
TEST(FontWeight, DefaultComesFromAViewStyleParentOnly) {
  auto view = make<TViewStyle>(Tag::P);
  // Writing straight into the integer cache gives this style a computed weight with no declaration
  // behind it. Inheritance of declared properties finds nothing here, so a Bold in the child can
  // only come from asking the parent for its computed weight.
  view->ints("font-weight", static_cast<std::int32_t>(Weight::Bold));  // computed, not declared
  auto frame = make<TFrameStyle>(Tag::Page);
  // The frame gets the same cached weight as the view, which leaves the parent's class as the only
  // difference between the two checks below.
  frame->ints("font-weight", static_cast<std::int32_t>(Weight::Bold));

  auto underView = make<TViewStyle>(Tag::P);
  underView->parent(view.get());
  EXPECT_EQ(underView->fontWeight(), Weight::Bold);

  auto underFrame = make<TViewStyle>(Tag::P);
  underFrame->parent(frame.get());
  EXPECT_EQ(underFrame->fontWeight(), Weight::Normal);

  // A "font" without a weight word keeps the parent's weight ...
  auto shorthandNoWeight = make<TViewStyle>(Tag::P);
  // The shorthand is present but names no weight, so it must not be read as a request for Normal.
  shorthandNoWeight->initialize("font: times 12pt");
  shorthandNoWeight->parent(view.get());
  EXPECT_EQ(shorthandNoWeight->fontWeight(), Weight::Bold);
  // ... one with "normal" sets it.
  auto shorthandNormal = make<TViewStyle>(Tag::P);
  shorthandNormal->initialize("font: times normal 12pt");
  shorthandNormal->parent(view.get());
  EXPECT_EQ(shorthandNormal->fontWeight(), Weight::Normal);
}

TEST(FontWeight, WalksUpThroughViewStyles) {
  auto top = make<TViewStyle>(Tag::Collection);
  // The only weight in the chain is a word inside the top style's shorthand. It has to cross two
  // parent links, since neither the middle nor the bottom style declares anything.
  top->initialize("font: sans bold 11pt");
  auto middle = make<TViewStyle>(Tag::P);
  middle->parent(top.get());
  auto bottom = make<TInlineStyle>();
  bottom->parent(middle.get());
  EXPECT_EQ(bottom->fontWeight(), Weight::Bold);
  // Pins the number behind the enumerator: Bold is 1 and, as the cache test below shows, Normal is
  // 0. These are the values kept in the integer cache, so renumbering the enum changes what is
  // stored there.
  EXPECT_EQ(static_cast<std::int32_t>(middle->fontWeight()), 1);
}

TEST(FontWeight, AnswersFromTheCacheUntilReset) {
  auto s = make<TViewStyle>(Tag::P);
  // Nothing is declared, so this read yields the default, and the lines below show that a default
  // is cached just like a declared weight. That is why the later overRide has no effect until the
  // reset.
  EXPECT_EQ(s->fontWeight(), Weight::Normal);
  static const TStyleKey key("font-weight");
  ASSERT_NE(s->findInts(key), nullptr);
  // The cache holds the enum as a plain integer, and 0 stands for Weight::Normal.
  EXPECT_EQ(*s->findInts(key), 0);
  EXPECT_TRUE(s->inInts("font-weight"));

  s->overRide("font-weight: bold");
  EXPECT_EQ(s->fontWeight(), Weight::Normal);  // cached
  s->reset();
  s->overRide("font-weight: bold");
  EXPECT_EQ(s->fontWeight(), Weight::Bold);
}

TEST(FontWeight, CarriedByViewFrameAndDocumentStyles) {
  std::vector<std::unique_ptr<TStyle>> styles;
  styles.push_back(make<TViewStyle>(Tag::P));
  styles.push_back(make<TFrameStyle>(Tag::Frame));
  styles.push_back(std::make_unique<TTocStyle>(nullptr));
  styles.push_back(std::make_unique<TDocumentStyle>(nullptr));
  styles.push_back(make<TRegionStyle>(Tag::Region));
  styles.push_back(std::make_unique<TBarcodeStyle>(nullptr));
  styles.push_back(std::make_unique<TTitleStyle>(nullptr));
  for (auto& s : styles) {
    // The weight comes last here, after the size, so these classes also have to find the word
    // wherever it stands in the shorthand.
    s->initialize("font: 12pt bold");
    auto* fonts = dynamic_cast<IFonts*>(s.get());
    // The tag is printed as a number to tell which class failed, because the loop itself keeps no
    // index.
    ASSERT_NE(fonts, nullptr) << static_cast<int>(s->tag());
    EXPECT_EQ(fonts->style(), s.get());
    EXPECT_EQ(fonts->fontWeight(), Weight::Bold) << static_cast<int>(s->tag());
  }
  // The plain block style has no font properties.
  auto block = make<TBlockStyle>(Tag::None);
  // Starting from the style base asks the same run-time question as the loop above, with null as
  // the expected answer this time.
  EXPECT_EQ(dynamic_cast<IFonts*>(static_cast<TStyle*>(block.get())), nullptr);
}

// ---------------------------------------------------------------- descriptions

bool hasTag(const SDescOfStyle& d, Tag tag) {
  return std::find(d.tags.begin(), d.tags.end(), tag) != d.tags.end();
}

TEST(Descriptions, MixinRecordsCarryTheTagsPassedIn) {
  const TTagList tags{Tag::P, Tag::Fig};
  // The lambdas give the record functions one common signature. Graphics needs this most, as it
  // takes a second list of property names, left empty here to get all its records.
  const std::vector<std::function<TStyleDescs()>> makers = {
      [&] { return IMargins::getMarginStyleOfDescs(tags); },
      [&] { return IPaddings::getPaddingStyleOfDescs(tags); },
      [&] { return ISpaces::getSpacesStyleOfDescs(tags); },
      [&] { return IBorders::getBordersStyleOfDescs(tags); },
      [&] { return IGraphics::getGraphicsStyleOfDescs(tags, {}); },
      [&] { return ITransforms::getTransformStyleOfDescs(tags); },
      [&] { return IText::getTextStyleOfDescs(tags); },
      [&] { return IFormats::getFormatsStyleOfDesc(tags); },
      [&] { return IBarcode::getBarcodeStyleOfDescs(tags); },
      [&] { return IFonts::getFontStyleOfDescs(tags); },
  };
  // The counts pair with the makers by position, so both lists must keep the same order. For
  // example, index 4 is graphics with 5 records and index 6 is text with 11. Adding a property to
  // a mixin means raising its number here.
  const std::size_t sizes[] = {2, 2, 1, 5, 5, 2, 11, 7, 2, 7};
  for (std::size_t i = 0; i < makers.size(); ++i) {
    TStyleDescs d = makers[i]();
    EXPECT_EQ(d.size(), sizes[i]) << i;
    // Records must hold exactly the list passed in, with no tag added or dropped by the mixin.
    for (const auto& [key, rec] : d) EXPECT_EQ(rec.tags, tags) << key;
  }
}

TEST(Descriptions, MixinRecordsOfTheWorkedGetters) {
  TStyleDescs margin = IMargins::getMarginStyleOfDescs({Tag::P});
  // The presence check comes before any use of the brackets, because indexing a map with an absent
  // name inserts an empty record instead of failing.
  ASSERT_EQ(margin.count("margin"), 1u);
  EXPECT_EQ(margin["margin"].description,
            std::vector<std::string>{"Sets the margin area on all four sides of an element."});
  EXPECT_TRUE(margin["margin"].values.empty());
  EXPECT_EQ(margin["margin"].examples.size(), 6u);
  EXPECT_EQ(margin["margin"].examples[0], "margin: 10pt;");

  TStyleDescs fonts = IFonts::getFontStyleOfDescs({Tag::P});
  const char* keys[] = {"font-family", "font-style", "font-weight", "font-variant", "font-size",
                        "font-kerning"};
  for (const char* key : keys) {
    ASSERT_EQ(fonts.count(key), 1u) << key;
    EXPECT_EQ(fonts[key].inherited, 1) << key;
  }
  // The help takes its words from the same list function that is called here, so a new weight
  // keyword in that list has to turn up in the help as well.
  EXPECT_EQ(fonts["font-weight"].values, weight2Arr());
  EXPECT_EQ(fonts["font-style"].values, style2Arr());
  EXPECT_EQ(fonts["font-weight"].examples, std::vector<std::string>{"font-weight: bold;"});
}

TEST(Descriptions, GraphicsCanBeLimitedToNamedProperties) {
  // An empty filter means no filter and gives all five records, whereas a filter that matches no
  // name, such as "colour", gives none. The two cases must not be confused.
  EXPECT_EQ(IGraphics::getGraphicsStyleOfDescs({Tag::P}, {}).size(), 5u);
  TStyleDescs one = IGraphics::getGraphicsStyleOfDescs({Tag::P}, {"background-color"});
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one.begin()->first, "background-color");
  EXPECT_TRUE(IGraphics::getGraphicsStyleOfDescs({Tag::P}, {"colour"}).empty());
  EXPECT_EQ(IGraphics::getGraphicsStyleOfDescs({Tag::P}, {"background-repeat", "background-size"}).size(),
            2u);
}

// A class answers its own records with the mixins it adds merged in for its element kinds.
TEST(Descriptions, BlockStyleMergesItsSixMixinsForTheBlockTags) {
  TStyleDescs d = make<TBlockStyle>(Tag::None)->getDescription();
  for (const char* key : {"margin", "padding", "space", "border", "corner", "corner-inherit",
                          "corner-image", "border-image", "background-color", "background-image",
                          "background-size", "background-position", "background-repeat",
                          "transform"}) {
    ASSERT_EQ(d.count(key), 1u) << key;
    // The same count on the merged records shows that the mixins were given one shared tag list.
    // The class's own records keep shorter lists, such as 9 tags for block-break and 14 for
    // float-aware.
    EXPECT_EQ(d[key].tags.size(), 16u) << key;
    EXPECT_TRUE(hasTag(d[key], Tag::Body)) << key;
  }
  EXPECT_EQ(d["block-break"].tags.size(), 9u);
  EXPECT_EQ(d["float-aware"].tags.size(), 14u);
  EXPECT_FALSE(hasTag(d["float-aware"], Tag::Entry));
  EXPECT_FALSE(hasTag(d["float-aware"], Tag::Body));
  EXPECT_EQ(d["clipping"].values, clipping2Arr());
  EXPECT_EQ(d.count("font-weight"), 0u);  // the block style has no font properties
}

TEST(Descriptions, ViewStyleMergesMarginTextFontAndFormats) {
  TStyleDescs d = make<TViewStyle>(Tag::P)->getDescription();
  for (const char* key : {"margin", "text-align", "color", "font-weight", "format-date",
                          "reference-orientation", "heading-number-format", "stops"}) {
    EXPECT_EQ(d.count(key), 1u) << key;
  }
  // The mixins merged here do not share one tag list: the font records apply to 8 element kinds,
  // while stops applies to 12.
  EXPECT_EQ(d["font-size"].tags.size(), 8u);
  EXPECT_TRUE(hasTag(d["margin"], Tag::Li));
  EXPECT_EQ(d["stops"].tags.size(), 12u);
  // The comparison covers the order of the tags as well as their presence.
  EXPECT_EQ(d["use-topic-levels"].tags, (TTagList{Tag::Collection, Tag::Topic}));
  EXPECT_EQ(d["reference-orientation"].inherited, 1);
  EXPECT_EQ(d["vertical-align"].inherited, 0);
  EXPECT_EQ(d.count("padding"), 0u);  // the base class's records are not repeated
}

TEST(Descriptions, BarcodeAnswersOnlyTheBarcodeRecords) {
  TStyleDescs d = std::make_unique<TBarcodeStyle>(nullptr)->getDescription();
  // Two records is the full count, although this class also carries the margin and font mixins.
  // Having a mixin for its getters does not by itself put its records into the help.
  ASSERT_EQ(d.size(), 2u);
  ASSERT_EQ(d.count("size"), 1u);
  ASSERT_EQ(d.count("display-code"), 1u);
  EXPECT_EQ(d["display-code"].tags, TTagList{Tag::Barcode});
  // The brackets mark the default among the offered values, so "no" applies when display-code is
  // not set.
  EXPECT_EQ(d["display-code"].values, (std::vector<std::string>{"[no]", "yes"}));
  EXPECT_EQ(d["display-code"].description, std::vector<std::string>{"Show or hide the actual code."});
}

TEST(Descriptions, RectangleMergesFontTextBorderAndPaddingForRectangle) {
  TStyleDescs d = std::make_unique<TRectangleStyle>(nullptr)->getDescription();
  for (const char* key : {"vertical-align", "width", "height", "font-family", "text-align",
                          "border", "padding"}) {
    ASSERT_EQ(d.count(key), 1u) << key;
    EXPECT_EQ(d[key].tags, TTagList{Tag::Rectangle}) << key;
  }
  // The rectangle reads margin-top through its mixin, yet its help does not offer margin.
  EXPECT_EQ(d.count("margin"), 0u);
}

// Edge case of the merge: a "height" for table merged into one for entry keeps one record
// with both tags and the first record's values.
TEST(Descriptions, MergingIntoAnExistingRecordKeepsItsValues) {
  TStyleDescs target;
  // The target is filled by hand so that the result shows which side each part came from.
  target["height"].tags = {Tag::Entry};
  target["height"].values = {"[inline]", "auto"};
  target["height"].description = {"Entry height."};
  TStyleDescs table = std::make_unique<TTableStyle>(nullptr)->getDescription();
  ASSERT_EQ(table.count("height"), 1u);
  TStyle::mergeStyleDescriptions(target, table);
  ASSERT_EQ(target.size(), 1u);
  // Tags already present stay in front and the new one is appended, so the order in which classes
  // are merged shows in the result.
  EXPECT_EQ(target["height"].tags, (TTagList{Tag::Entry, Tag::Table}));
  EXPECT_EQ(target["height"].values, (std::vector<std::string>{"[inline]", "auto"}));
  ASSERT_EQ(target["height"].description.size(), 2u);
  EXPECT_EQ(target["height"].description[1],
            "Sets an table height. By default (inline), table height grows by row count.");
  // Merging the same source again adds nothing.
  TStyle::mergeStyleDescriptions(target, table);
  // A tag or description that is already there is not added twice, so a second merge leaves both
  // lists at two entries.
  EXPECT_EQ(target["height"].tags.size(), 2u);
  EXPECT_EQ(target["height"].description.size(), 2u);
}

// The editor merges the help of all prototypes; every record there names its element
// kinds and offers at most one bracketed default.
TEST(Descriptions, EveryPrototypeRecordIsWellFormed) {
  std::vector<std::unique_ptr<TStyle>> protos;
  protos.push_back(std::make_unique<TDocumentStyle>(nullptr));
  protos.push_back(make<TFrameStyle>(Tag::Frame));
  protos.push_back(std::make_unique<TTocStyle>(nullptr));
  protos.push_back(make<TRegionStyle>(Tag::Region));
  protos.push_back(make<TBlockStyle>(Tag::None));
  protos.push_back(make<TTextStyle>(Tag::P));
  protos.push_back(std::make_unique<TNumberGeneratorStyle>(nullptr));
  protos.push_back(std::make_unique<TLeaderStyle>(nullptr));
  protos.push_back(make<TListStyle>(Tag::Ul));
  protos.push_back(std::make_unique<TLiStyle>(nullptr));
  protos.push_back(std::make_unique<TBarcodeStyle>(nullptr));
  protos.push_back(std::make_unique<TTableStyle>(nullptr));
  protos.push_back(std::make_unique<TColumnStyle>(nullptr));
  protos.push_back(make<TTableGroupStyle>(Tag::Tbody));
  protos.push_back(std::make_unique<TEntryStyle>(nullptr));
  protos.push_back(std::make_unique<TImageStyle>(nullptr));
  protos.push_back(std::make_unique<TCanvasStyle>(nullptr));
  protos.push_back(std::make_unique<TRectangleStyle>(nullptr));
  protos.push_back(std::make_unique<TCanvasDocStyle>(nullptr));
  protos.push_back(std::make_unique<TDiamondStyle>(nullptr));
  protos.push_back(make<TEllipseStyle>(Tag::Ellipse));
  protos.push_back(std::make_unique<TPenStyle>(nullptr));
  protos.push_back(std::make_unique<TArrowStyle>(nullptr));
  TStyleDescs all;
  for (auto& s : protos) {
    TStyleDescs d = s->getDescription();
    // Classes without records of their own are held to this too, as they answer with their base's
    // help.
    EXPECT_FALSE(d.empty()) << static_cast<int>(s->tag());
    // Names shared by several classes, such as the "size" of frame and barcode, end up in one
    // record that gathers the tags of both. The loop below therefore checks the union, not each
    // class apart.
    TStyle::mergeStyleDescriptions(all, d);
  }
  for (const auto& [key, rec] : all) {
    EXPECT_FALSE(rec.tags.empty()) << key;
    // Counts the values that open with a bracket, passing over empty strings. A second bracketed
    // word would leave the reader with two defaults for one property.
    const auto defaults = std::count_if(rec.values.begin(), rec.values.end(),
                                        [](const std::string& v) { return !v.empty() && v[0] == '['; });
    EXPECT_LE(defaults, 1) << key;
    EXPECT_TRUE(rec.inherited == 0 || rec.inherited == 1) << key;
  }
  // The union holds the help of every class, the document's and the arrow's included.
  for (const char* key : {"color-space", "size", "orientation", "extent", "columns", "position",
                          "font-weight", "group", "pattern", "list-style-type", "marker-visible",
                          "display-code", "repeated", "row-span", "offset", "paper-corner",
                          "multiple", "head", "detour", "transform"}) {
    EXPECT_EQ(all.count(key), 1u) << key;
  }
}

// Classes that describe nothing of their own answer their base class's help.
// The help of the document's switches names as default what an empty style answers: the
// manual's property pages are made from it.
TEST(Descriptions, TheDocumentSwitchesHelpNamesTheGettersDefault) {
  // Nothing is declared, so the getters read below can only answer their defaults.
  auto empty = make<TDocumentStyle>();
  TStyleDescs d = empty->getDescription();
  const struct {
    const char* key;
    bool answer;
  } cases[] = {{"make-bookmarks", empty->makeBookmarks()},
               {"debug-show-link-rectangles", empty->debugShowLinkRectangles()}};
  for (const auto& c : cases) {
    ASSERT_EQ(d.count(c.key), 1u) << c.key;
    const std::vector<std::string>& v = d[c.key].values;
    // If the getter answers true, "[yes]" must be among the values, otherwise "[no]". A list that
    // holds the word without brackets does not pass.
    EXPECT_NE(std::find(v.begin(), v.end(), c.answer ? "[yes]" : "[no]"), v.end()) << c.key;
  }
}

TEST(Descriptions, ClassesWithoutOwnRecordsAnswerTheirBase) {
  // Collects names only, so the comparisons below say nothing about tags, values or descriptions.
  auto keys = [](const TStyleDescs& d) {
    std::vector<std::string> k;
    for (const auto& [key, rec] : d) k.push_back(key);
    return k;
  };
  EXPECT_EQ(keys(make<TTextStyle>(Tag::P)->getDescription()),
            keys(make<TViewStyle>(Tag::P)->getDescription()));
  EXPECT_EQ(keys(std::make_unique<TTocStyle>(nullptr)->getDescription()),
            keys(make<TFrameStyle>(Tag::Frame)->getDescription()));
  EXPECT_EQ(keys(std::make_unique<TTitleStyle>(nullptr)->getDescription()),
            keys(make<TViewStyle>(Tag::P)->getDescription()));
}

TEST(Descriptions, FrameAndRegionRecords) {
  TStyleDescs frame = make<TFrameStyle>(Tag::Frame)->getDescription();
  ASSERT_EQ(frame.count("size"), 1u);
  // The count is asserted first because front, back and the index below are undefined on an empty
  // list.
  ASSERT_EQ(frame["size"].values.size(), 33u);
  // The default stands first, ahead of A0, which opens the rest of the list.
  EXPECT_EQ(frame["size"].values.front(), "[A4]");
  EXPECT_EQ(frame["size"].values[1], "A0");
  EXPECT_EQ(frame["size"].values.back(), "C10");
  EXPECT_EQ(frame["orientation"].values, (std::vector<std::string>{"[portrait]", "landscape"}));
  EXPECT_EQ(frame["orientation"].inherited, 1);
  EXPECT_EQ(frame["font-size"].tags, (TTagList{Tag::Frame, Tag::Page, Tag::Toc}));

  TStyleDescs region = make<TRegionStyle>(Tag::Region)->getDescription();
  EXPECT_EQ(region["extent"].description,
            std::vector<std::string>{"Sets the size of repeatable region."});
  // The flow record belongs to the body region alone, unlike the margin and background records,
  // which apply to seven element kinds.
  EXPECT_EQ(region["flow"].tags, TTagList{Tag::RegionBody});
  EXPECT_EQ(region["margin"].tags.size(), 7u);
  EXPECT_EQ(region["background-color"].tags.size(), 7u);
  EXPECT_EQ(region.count("space"), 0u);
}

}  // namespace
