// The block style: box geometry and its defaults, flow through columns and pages,
// clipping, inherited hyphenation and the orientation box.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commons/errors.h"
#include "commons/graphics/color.h"
#include "commons/nonumber.h"
#include "commons/tags.h"
#include "css/blockstyle.h"
#include "css/regionstyle.h"
#include "css/viewstyle.h"

namespace {

// Checks the block style's getters on styles parsed from CSS text, some of them linked to parents.
// The getters depend on one another: position and float decide the default width, and height or a
// background image decides the clipping. Answers are cached at the first call, so a test has to
// set up declarations and parents before it asks, or reset in between. Parents are passed as raw
// pointers and stay owned by the test, which declares them before their children so that they are
// destroyed later. The last test runs the whole set of getters over malformed values and accepts
// nothing worse than a conversion error.
std::unique_ptr<TBlockStyle> block(const std::string& declarations, TBaseStyle* parent = nullptr) {
  auto s = std::make_unique<TBlockStyle>(nullptr, Tag::P);
  s->initialize(declarations);
  s->parent(parent);
  return s;
}

TEST(BlockStyle, Defaults) {
  auto s = block("");
  EXPECT_EQ(s->display(), Display::Block);
  EXPECT_EQ(s->position(), Position::Static);
  EXPECT_FALSE(s->repeat());
  EXPECT_EQ(s->referenceOrientation(), ReferenceOrientation::R0);
  EXPECT_EQ(s->zIndex(), 0);
  EXPECT_EQ(s->left().text, "0pt");
  EXPECT_EQ(s->top().text, "0pt");
  EXPECT_EQ(s->width().text, "auto");
  EXPECT_EQ(s->height().text, "auto");
  EXPECT_EQ(s->minWidth().text, "none");
  EXPECT_EQ(s->maxWidth().text, "none");
  EXPECT_EQ(s->minHeight().text, "none");
  EXPECT_EQ(s->maxHeight().text, "none");
  EXPECT_FALSE(s->isFixedWidth());
  EXPECT_FALSE(s->isFixedHeight());
  // An auto height in normal flow counts as limited although isFixedHeight() is false. An inline
  // height does not count, unless a minimum or maximum height is given with it.
  EXPECT_TRUE(s->isLimitedOrStaticHeight());
  EXPECT_EQ(s->blockBreak(), 0);
  EXPECT_EQ(s->followNext(), FollowNext::No);
  EXPECT_EQ(s->clipping(), Clipping::Auto);
  EXPECT_EQ(s->columnSpan(), 1);
  EXPECT_EQ(s->pageBreak(), PageBreak::No);
  EXPECT_EQ(s->nextColumn(), NextColumn::No);
  EXPECT_EQ(s->blockFloat(), Float::None);
  // A missing distance answers a special no-number value, so it has to be tested with isNoNumber()
  // and not compared with a length.
  EXPECT_TRUE(isNoNumber(s->floatAware()));
  EXPECT_EQ(s->clear(), Clear::None);
  EXPECT_EQ(s->hyphens(), Hyphens::Manual);
  EXPECT_EQ(s->hyphenatorMethod(), HyphenatorMethod::Buildin);
  EXPECT_FALSE(s->someParentWidthInline());
  EXPECT_EQ(s->style(), s.get());
  EXPECT_EQ(s->orientationBox().width().text, "auto");
}

// One getter's answer as text, for the tables below.
using TRead = std::function<std::string(TBlockStyle&)>;

// The getter text is there for the failure message; the call itself is made through read.
struct SGetterCase {
  const char* declarations;
  const char* getter;
  TRead read;
  const char* expected;
};

// Wraps a pointer to a unit getter so that the table can hold it beside the numeric ones. The
// style is passed by non-const reference because the getters are not const members.
TRead unitText(SUnit (TBlockStyle::*get)()) {
  return [get](TBlockStyle& s) { return (s.*get)().text; };
}
// Brings flags, enumerators, integers and floats to one text form through long long. A fraction is
// cut off on the way, so a float-aware answer of 72.9 would also read as "72".
template <class R>
TRead number(R (TBlockStyle::*get)()) {
  return [get](TBlockStyle& s) { return std::to_string(static_cast<long long>((s.*get)())); };
}

// Enumerators appear in the table as their underlying numbers, so reordering an enumeration breaks
// rows here. For clipping, a height of 5cm or a background image changes the answer from 0 to 1,
// and a written "auto" keeps it at 0 in both cases. An unknown word gives 2, even beside a fixed
// height.
TEST(BlockStyle, Getters) {
  // Absolute position and float treat the width differently. Under absolute position a missing
  // width and a written "auto" both become inline. With float: left the missing width becomes
  // inline, but a written "auto" stays auto, and the height stays auto as well. float: top leaves
  // the width alone. An explicit length such as 3cm survives absolute position.
  const SGetterCase cases[] = {
      // Width and height follow position and float.
      {"position: absolute", "width", unitText(&TBlockStyle::width), "inline"},
      {"position: absolute", "height", unitText(&TBlockStyle::height), "inline"},
      {"position: absolute; width: auto", "width", unitText(&TBlockStyle::width), "inline"},
      {"position: absolute; height: AUTO", "height", unitText(&TBlockStyle::height), "inline"},
      {"position: absolute; width: 3cm", "width", unitText(&TBlockStyle::width), "3cm"},
      {"float: left", "width", unitText(&TBlockStyle::width), "inline"},
      {"float: left", "height", unitText(&TBlockStyle::height), "auto"},
      {"float: left; width: auto", "width", unitText(&TBlockStyle::width), "auto"},
      {"float: top", "width", unitText(&TBlockStyle::width), "auto"},
      {"width: 5cm 2cm", "width", unitText(&TBlockStyle::width), "5cm"},
      {"min-width: 1cm; max-height: 10cm", "min-width", unitText(&TBlockStyle::minWidth), "1cm"},
      {"min-width: 1cm; max-height: 10cm", "max-height", unitText(&TBlockStyle::maxHeight), "10cm"},
      {"left: 2cm; top: 3cm", "left", unitText(&TBlockStyle::left), "2cm"},
      {"left: 2cm; top: 3cm", "top", unitText(&TBlockStyle::top), "3cm"},
      // Absolute placement stops floating and column breaks.
      {"position: absolute; float: right", "float", number(&TBlockStyle::blockFloat), "0"},
      {"position: absolute; next-column: after", "next-column", number(&TBlockStyle::nextColumn), "0"},
      {"float: right; next-column: after", "next-column", number(&TBlockStyle::nextColumn), "0"},
      {"next-column: after", "next-column", number(&TBlockStyle::nextColumn), "1"},
      {"next-column: Before-After", "next-column", number(&TBlockStyle::nextColumn), "3"},
      {"float: right", "float", number(&TBlockStyle::blockFloat), "2"},
      {"float: CENTER", "float", number(&TBlockStyle::blockFloat), "3"},
      {"position: fixed", "position", number(&TBlockStyle::position), "0"},
      {"display: none", "display", number(&TBlockStyle::display), "1"},
      {"display: inline", "display", number(&TBlockStyle::display), "0"},
      {"clear: all", "clear", number(&TBlockStyle::clear), "4"},
      {"clear: both", "clear", number(&TBlockStyle::clear), "0"},
      {"follow-next: yes", "follow-next", number(&TBlockStyle::followNext), "1"},
      {"follow-next: column-row", "follow-next", number(&TBlockStyle::followNext), "3"},
      {"page-break: before", "page-break", number(&TBlockStyle::pageBreak), "2"},
      {"page-break: maybe", "page-break", number(&TBlockStyle::pageBreak), "0"},
      // Repeat only for absolute placement.
      {"repeat: yes", "repeat", number(&TBlockStyle::repeat), "0"},
      {"position: absolute; repeat: yes", "repeat", number(&TBlockStyle::repeat), "1"},
      {"position: absolute; repeat: 0", "repeat", number(&TBlockStyle::repeat), "0"},
      {"position: absolute", "repeat", number(&TBlockStyle::repeat), "0"},
      // Block break: numbers as written, "no" is -1.
      {"block-break: no", "block-break", number(&TBlockStyle::blockBreak), "-1"},
      {"block-break: NO", "block-break", number(&TBlockStyle::blockBreak), "-1"},
      {"block-break: 3", "block-break", number(&TBlockStyle::blockBreak), "3"},
      {"block-break: -7", "block-break", number(&TBlockStyle::blockBreak), "-7"},
      {"block-break: maybe", "block-break", number(&TBlockStyle::blockBreak), "0"},
      {"block-break: avoid", "block-break", number(&TBlockStyle::blockBreak), "1"},
      {"block-break: avoid-more", "block-break", number(&TBlockStyle::blockBreak), "2"},
      {"block-break: 1000", "block-break", number(&TBlockStyle::blockBreak), "1000"},
      // Z-index.
      {"z-index: top", "z-index", number(&TBlockStyle::zIndex), "0"},
      {"z-index: -3", "z-index", number(&TBlockStyle::zIndex), "-3"},
      {"z-index: +12", "z-index", number(&TBlockStyle::zIndex), "12"},
      {"z-index: 2147483647", "z-index", number(&TBlockStyle::zIndex), "2147483647"},
      // Column span outside a region.
      {"column-span: 1", "column-span", number(&TBlockStyle::columnSpan), "1"},
      {"column-span: 0", "column-span", number(&TBlockStyle::columnSpan), "1"},
      {"column-span: -2", "column-span", number(&TBlockStyle::columnSpan), "1"},
      {"column-span: 4", "column-span", number(&TBlockStyle::columnSpan), "4"},
      {"column-span: wide", "column-span", number(&TBlockStyle::columnSpan), "1"},
      {"column-span: all", "column-span", number(&TBlockStyle::columnSpan), "1"},
      {"column-span: *", "column-span", number(&TBlockStyle::columnSpan), "1"},
      // Clipping.
      {"background-image: flower", "clipping", number(&TBlockStyle::clipping), "1"},
      {"height: 5cm", "clipping", number(&TBlockStyle::clipping), "1"},
      {"height: inline", "clipping", number(&TBlockStyle::clipping), "0"},
      {"clipping: auto; background-image: flower", "clipping", number(&TBlockStyle::clipping), "0"},
      {"clipping: AUTO; height: 5cm", "clipping", number(&TBlockStyle::clipping), "0"},
      {"clipping: false", "clipping", number(&TBlockStyle::clipping), "2"},
      {"clipping: TRUE", "clipping", number(&TBlockStyle::clipping), "1"},
      {"clipping: 1", "clipping", number(&TBlockStyle::clipping), "1"},
      {"clipping: maybe; height: 5cm", "clipping", number(&TBlockStyle::clipping), "2"},
      // Fixed and limited sizes.
      {"width: 5cm", "fixed width", number(&TBlockStyle::isFixedWidth), "1"},
      {"width: 50%", "fixed width", number(&TBlockStyle::isFixedWidth), "1"},
      {"width: inline", "fixed width", number(&TBlockStyle::isFixedWidth), "0"},
      {"height: 2pt", "fixed height", number(&TBlockStyle::isFixedHeight), "1"},
      {"position: absolute", "fixed height", number(&TBlockStyle::isFixedHeight), "0"},
      {"height: inline; max-height: 10cm", "limited", number(&TBlockStyle::isLimitedOrStaticHeight), "1"},
      {"height: inline; min-height: 1pt", "limited", number(&TBlockStyle::isLimitedOrStaticHeight), "1"},
      {"height: inline", "limited", number(&TBlockStyle::isLimitedOrStaticHeight), "0"},
      {"height: auto", "limited", number(&TBlockStyle::isLimitedOrStaticHeight), "1"},
      {"position: absolute", "limited", number(&TBlockStyle::isLimitedOrStaticHeight), "0"},
      // Float awareness in points.
      {"float-aware: 1in", "float-aware", number(&TBlockStyle::floatAware), "72"},
  };
  // Column spans below 1 are raised, so 0 and -2 both answer 1, whereas block-break and z-index
  // keep negative numbers such as -7 and -3. These blocks have no parent, so "all" and "*" find no
  // region whose columns they could count, and they answer 1.
  for (const SGetterCase& c : cases) {
    auto s = block(c.declarations);
    EXPECT_EQ(c.read(*s), c.expected) << c.declarations << " -> " << c.getter;
    // The second call has to agree with the first. A getter that stores something other than what
    // it returned would pass the first check and fail here.
    EXPECT_EQ(c.read(*s), c.expected) << c.declarations << " -> " << c.getter << " (cached)";
  }
  // This case stands outside the table because the table compares whole numbers as text, which
  // does not suit the no-number value.
  EXPECT_TRUE(isNoNumber(block("float-aware: none")->floatAware()));
}

// A numeric word that is not a whole 32-bit number is passed over: the default answers.
TEST(BlockStyle, NumbersThatAreNotWhole) {
  // The limit is exact: 2147483647 is accepted as a z-index in the table above, and 2147483648,
  // one more, is refused here. Notations such as 2.0 and 1e3 are refused too, although their
  // values are whole.
  const std::pair<const char*, TRead> cases[] = {
      {"z-index: 1.5", number(&TBlockStyle::zIndex)},
      {"z-index: 1e3", number(&TBlockStyle::zIndex)},
      {"z-index: 2147483648", number(&TBlockStyle::zIndex)},
      {"block-break: 2.0", number(&TBlockStyle::blockBreak)},
      {"block-break: -99999999999", number(&TBlockStyle::blockBreak)},
      {"column-span: 99999999999", number(&TBlockStyle::columnSpan)},
      {"column-span: 2.5", number(&TBlockStyle::columnSpan)},
  };
  for (const auto& [decl, read] : cases) {
    auto s = block(decl);
    // The expected answer is read from an empty block, so these cases follow the defaults if those
    // change. At present that means 0 for z-index and block-break and 1 for column-span.
    EXPECT_EQ(read(*s), read(*block(""))) << decl;
  }
}

TEST(BlockStyle, ColumnSpanInRegion) {
  auto region = std::make_unique<TRegionStyle>(nullptr, Tag::RegionBody);
  region->initialize("columns: 3");
  auto view = std::make_unique<TViewStyle>(nullptr, Tag::P);
  // The view style between block and region has no columns of its own, so "all" has to look past
  // the direct parent to find the three columns.
  view->parent(region.get());
  auto s = block("column-span: all", view.get());
  EXPECT_EQ(s->columnSpan(), 3);
  EXPECT_EQ(block("column-span: *", view.get())->columnSpan(), 3);
  EXPECT_EQ(block("column-span: ALL", region.get())->columnSpan(), 3);
  // A written number is taken as it is: 2 stays 2 within a region of three columns.
  EXPECT_EQ(block("column-span: 2", region.get())->columnSpan(), 2);
  // One column spans 1.
  auto single = std::make_unique<TRegionStyle>(nullptr, Tag::RegionBody);
  // This region has no columns declaration, which counts as one column.
  EXPECT_EQ(block("column-span: all", single.get())->columnSpan(), 1);
  // The region itself.
  region->overRide("column-span: all");
  // The region counts its own three columns here instead of a parent's. No reset is needed after
  // the override, because this test has not asked the region for its span before.
  EXPECT_EQ(region->columnSpan(), 3);
}

TEST(BlockStyle, InheritedHyphenation) {
  auto grand = std::make_unique<TViewStyle>(nullptr, Tag::P);
  grand->initialize("hyphens: AUTO; hyphenator-method: voikko");
  // The middle block declares nothing, so the child's values have to come through two levels, from
  // the view style at the top.
  auto parent = block("", grand.get());
  auto child = block("", parent.get());
  EXPECT_EQ(child->hyphens(), Hyphens::Auto);
  EXPECT_EQ(child->hyphenatorMethod(), HyphenatorMethod::Voikko);
  EXPECT_EQ(block("hyphens: none", parent.get())->hyphens(), Hyphens::None);
  // An unknown word still counts as the block's own declaration: the answer is the default Manual,
  // not the Auto it would have inherited.
  EXPECT_EQ(block("hyphens: sometimes", parent.get())->hyphens(), Hyphens::Manual);
  // The other properties of a block are not inherited.
  auto floated = block("float: left; clear: all; block-break: avoid; width: 5cm; z-index: 4");
  auto inner = block("", floated.get());
  // The parent sets all five properties checked here, so an inner block that inherited one would
  // show left, all, 1, 5cm or 4 instead of the default.
  EXPECT_EQ(inner->blockFloat(), Float::None);
  EXPECT_EQ(inner->clear(), Clear::None);
  EXPECT_EQ(inner->blockBreak(), 0);
  EXPECT_EQ(inner->width().text, "auto");
  EXPECT_EQ(inner->zIndex(), 0);
}

TEST(BlockStyle, SomeParentWidthInline) {
  // The root is a plain TStyle and not a block style, so the walk up the parents also has to cope
  // with an ancestor that was not made as a block.
  auto root = std::make_unique<TStyle>(nullptr, Tag::P);
  auto outer = block("width: inline", root.get());
  auto middle = block("width: 5cm", outer.get());
  auto inner = block("", middle.get());
  // The fixed 5cm of the middle block does not end the search; the inline width further out still
  // counts.
  EXPECT_TRUE(inner->someParentWidthInline());
  // The style's own width is part of the search: the outer block is inline itself and has no
  // inline parent.
  EXPECT_TRUE(outer->someParentWidthInline());
  auto plain = block("width: 5cm", root.get());
  EXPECT_FALSE(plain->someParentWidthInline());
  // No width is declared here. The float makes the width inline, which shows that the search looks
  // at the computed width and not at the declaration.
  EXPECT_TRUE(block("float: left")->someParentWidthInline());
}

// A style that answers 90 degrees, as the view styles do for a turned element.
class TTurnedStyle : public TBlockStyle {
public:
  TTurnedStyle() : TBlockStyle(nullptr, Tag::P) {}
  // Overriding the virtual getter turns the element without any declaration, so the box under test
  // depends on this answer alone.
  ReferenceOrientation referenceOrientation() override { return turn; }
  // Public and changeable, so that a test can turn the element again after the box has given its
  // first answers.
  ReferenceOrientation turn = ReferenceOrientation::R90;
};

TEST(BlockStyle, OrientationBox) {
  using R = ReferenceOrientation;
  // A quarter turn in either direction swaps the axes; no turn and a half turn keep them.
  const std::pair<R, bool> turns[] = {{R::R90, true},       {R::R270, true}, {R::RMinus90, true},
                                      {R::RMinus270, true}, {R::R0, false},  {R::R180, false}};
  for (const auto& [turn, swapped] : turns) {
    TTurnedStyle s;
    s.turn = turn;
    s.initialize("width: 5cm; height: 2cm; max-width: 7cm; max-height: 3cm");
    SCOPED_TRACE(referenceOrientation2Str(turn));
    // At 90 degrees the box's width comes from the height of 2cm and its maximum width from the
    // maximum height of 3cm. At 180 degrees they remain 5cm and 7cm.
    EXPECT_EQ(s.orientationBox().width().text, swapped ? "2cm" : "5cm");
    EXPECT_EQ(s.orientationBox().height().text, swapped ? "5cm" : "2cm");
    EXPECT_EQ(s.orientationBox().maxWidth().text, swapped ? "3cm" : "7cm");
    EXPECT_EQ(s.orientationBox().maxHeight().text, swapped ? "7cm" : "3cm");
  }
  // The first answers stay, whatever the orientation does later.
  TTurnedStyle s;
  s.initialize("width: 5cm; height: 2cm");
  EXPECT_EQ(s.orientationBox().width().text, "2cm");
  s.turn = ReferenceOrientation::R0;
  EXPECT_EQ(s.orientationBox().width().text, "2cm");
  // Each dimension is cached by itself at its first request. The width was fixed at 2cm while the
  // element was turned, but the height is first read at R0 and takes the unturned 2cm. Both sides
  // therefore read 2cm, a mix of two orientations.
  EXPECT_EQ(s.orientationBox().height().text, "2cm");  // asked first after the change
  // Repeated calls return the same box object, which is what lets its cached answers last between
  // calls.
  EXPECT_EQ(&s.orientationBox(), &s.orientationBox());
}

TEST(BlockStyle, CachedUntilReset) {
  auto s = block("position: absolute; block-break: avoid; column-span: 3; clipping: no");
  EXPECT_EQ(s->width().text, "inline");
  EXPECT_EQ(s->blockBreak(), 1);
  EXPECT_EQ(s->columnSpan(), 3);
  EXPECT_EQ(s->clipping(), Clipping::No);
  // All the getters checked below have answered once already, so the new declarations must not
  // show yet. Even the width, which merely follows from the position, stays inline.
  s->overRide("position: static; block-break: no; column-span: 5; clipping: yes");
  EXPECT_EQ(s->width().text, "inline");
  EXPECT_EQ(s->blockBreak(), 1);
  EXPECT_EQ(s->columnSpan(), 3);
  EXPECT_EQ(s->clipping(), Clipping::No);
  // The caches are kept by type and looked up by property name: whole numbers in one, units in
  // another.
  EXPECT_TRUE(s->inInts("block-break"));
  EXPECT_TRUE(s->inUnits("width"));
  s->reset();
  // The declarations are given again after the reset, so the checks do not depend on whether a
  // reset keeps the earlier ones.
  s->overRide("position: static; block-break: no; column-span: 5; clipping: yes");
  // No width was ever declared. It goes from inline to auto because the position is now static, so
  // the reset has to clear derived answers as well.
  EXPECT_EQ(s->width().text, "auto");
  EXPECT_EQ(s->blockBreak(), -1);
  EXPECT_EQ(s->columnSpan(), 5);
  EXPECT_EQ(s->clipping(), Clipping::Yes);
}

// Repeat neither reads nor fills its cache unless the block is absolute.
TEST(BlockStyle, RepeatCacheOnlyWhenAbsolute) {
  auto s = block("repeat: yes");
  EXPECT_FALSE(s->repeat());
  // The getter answered false without storing it. A stored false could otherwise outlast a later
  // change of position.
  EXPECT_FALSE(s->inBooleans("repeat"));
  // Plants true directly in the cache. The getter still has to answer false, which shows that it
  // checks the position before it looks at the cache.
  s->booleans("repeat", true);
  EXPECT_FALSE(s->repeat());
  auto a = block("position: absolute");
  a->booleans("repeat", true);
  // This block declares no repeat, which by itself answers false, so the true can come only from
  // the planted cache entry.
  EXPECT_TRUE(a->repeat());
}

}  // namespace

namespace {

// Every getter of the family under hostile values: the default or the conversion error.
TEST(BlockStyle, HostileValues) {
  // "columns" is a region property, which is why the loop below builds a region style beside the
  // block.
  const std::string properties[] = {
      "margin", "margin-top", "margin-left", "padding", "padding-bottom", "space", "space-right", "show-margins",
      "show-paddings", "background-color", "background-image", "background-size", "background-position",
      "background-repeat", "transform", "display", "position", "repeat", "z-index", "left", "top", "width",
      "min-width", "max-width", "height", "min-height", "max-height", "block-break", "follow-next", "clipping",
      "column-span", "page-break", "next-column", "float", "float-aware", "clear", "hyphens", "hyphenator-method",
      "columns"};
  // The values aim at different stages of reading: numbers beyond the 32-bit or floating range,
  // very long words, unbalanced brackets, broken UTF-8, lone symbols, and more words than a
  // four-sided property takes. Ordinary words such as "auto" and "all" are mixed in because many
  // of the properties do not know them.
  const std::string values[] = {"",
                                "nan",
                                "NaN",
                                "inf",
                                "-inf",
                                "1e999",
                                std::string(60, '9') + "pt",
                                "-99999999999",
                                "4294967296",
                                std::string(10000, 'x'),
                                std::string(10000, '9'),
                                std::string(10000, '('),
                                "((((",
                                "))))",
                                "rotate(",
                                "rotate(45deg",
                                "scale(1)) skew((2)",
                                "\xff\xfe\xc3",
                                "\xc3\x28 \xe2\x82",
                                "1-2pt",
                                "--",
                                "auto",
                                "none",
                                "all",
                                "*",
                                "A4 A11",
                                std::string(5000, ','),
                                "!important",
                                "@",
                                "#",
                                "1pt 2pt 3pt 4pt 5pt 6pt"};
  // One clean region is the parent throughout, so lookups that climb beyond the tested style have
  // somewhere to go. It lives outside the loops and outlasts the styles linked to it.
  auto outer = std::make_unique<TRegionStyle>(nullptr, Tag::RegionBody);
  for (const std::string& property : properties)
    for (const std::string& value : values) {
      // The trace is cut to 30 characters, since some of the values are 10000 characters long.
      SCOPED_TRACE(property + ": " + value.substr(0, 30));
      auto s = std::make_unique<TRegionStyle>(nullptr, Tag::RegionBody);
      s->parent(outer.get());
      s->addProperties({property + ": " + value}, true);
      auto inner = block("", s.get());
      // The block gets the same value as its parent, so a getter may meet it in its own
      // declaration or on the way up.
      inner->addProperties({property + ": " + value}, true);
      // The cast is needed because the elements of a braced list in a range loop must share one
      // type, and the region pointer differs from the block pointer.
      for (TBlockStyle* b : {static_cast<TBlockStyle*>(s.get()), inner.get()}) {
        // The calls are wrapped in functions so that each can fail separately. Their answers are
        // dropped, since what matters is whether they raise. They run in this order on one style,
        // so later getters also meet caches filled by earlier ones.
        const std::vector<std::function<void()>> getters = {
            [b] { b->marginTop(); },     [b] { b->marginRight(); },   [b] { b->marginBottom(); },
            [b] { b->marginLeft(); },    [b] { b->showMargins(); },   [b] { b->paddingTop(); },
            [b] { b->paddingRight(); },  [b] { b->paddingBottom(); }, [b] { b->paddingLeft(); },
            [b] { b->showPaddings(); },  [b] { b->spaceTop(); },      [b] { b->spaceRight(); },
            [b] { b->spaceBottom(); },   [b] { b->spaceLeft(); },     [b] { b->backgroundColor(); },
            [b] { b->backgroundImage(); },
            [b] {
              // The indexes cover the first entry, one a little further on and one beyond the
              // signed 32-bit range, so a lookup must not take the index as a valid position in
              // the list.
              for (std::uint32_t n : {0u, 3u, 4000000000u}) {
                b->backgroundSizeWidth(n);
                b->backgroundSizeHeight(n);
                b->backgroundPositionLeft(n);
                b->backgroundPositionTop(n);
                b->backgroundRepeat(n);
              }
            },
            [b] { b->transforms(); },    [b] { b->hasTransforms(); }, [b] { b->display(); },
            [b] { b->position(); },      [b] { b->repeat(); },        [b] { b->zIndex(); },
            [b] { b->left(); },          [b] { b->top(); },           [b] { b->width(); },
            [b] { b->minWidth(); },      [b] { b->maxWidth(); },      [b] { b->height(); },
            [b] { b->minHeight(); },     [b] { b->maxHeight(); },     [b] { b->isFixedWidth(); },
            [b] { b->isFixedHeight(); }, [b] { b->isLimitedOrStaticHeight(); },
            [b] { b->blockBreak(); },    [b] { b->followNext(); },    [b] { b->clipping(); },
            [b] { b->columnSpan(); },    [b] { b->pageBreak(); },     [b] { b->nextColumn(); },
            [b] { b->blockFloat(); },    [b] { b->floatAware(); },    [b] { b->clear(); },
            [b] { b->hyphens(); },       [b] { b->hyphenatorMethod(); },
            [b] { b->someParentWidthInline(); },
            [b] {
              // All four dimensions are asked because each is computed and cached on its own.
              b->orientationBox().width();
              b->orientationBox().height();
              b->orientationBox().maxWidth();
              b->orientationBox().maxHeight();
            },
            [b] {
              // The pointer is tested first because a style need not have a region. Where there is
              // one, its column list must keep at least one entry, even if "columns" holds
              // nonsense.
              if (TRegionStyle* r = b->regionStyle()) {
                EXPECT_GE(r->columns().size(), 1u);
              }
            },
        };
        // Counting by index gives the failure message a way to name the getter, as the functions
        // themselves carry no name.
        for (std::size_t g = 0; g < getters.size(); ++g) {
          // The try block sits inside the loop, so an error in one getter does not keep the
          // following ones from running.
          try {
            getters[g]();
          } catch (const EConvertError&) {
            // the conversion error is the caller's to report
          } catch (...) {
            // This records a failure without leaving the test, so the remaining getters, values
            // and properties are still tried.
            ADD_FAILURE() << "getter " << g << " raised something else";
          }
        }
      }
    }
}

}  // namespace
