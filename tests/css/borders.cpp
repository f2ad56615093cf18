// Border sides, corners and decoration images: shorthands, four-value lists, the
// spreading into the store, and hostile values.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "commons/errors.h"
#include "commons/graphics/color.h"
#include "commons/graphics/line.h"
#include "commons/tags.h"
#include "css/blockstyle.h"

namespace {

// Builds a style from the css text alone: it gets no parent, so each value a test reads comes
// either from this text or from the defaults. The caller owns the result.
std::unique_ptr<TBlockStyle> block(const std::string& css) {
  auto s = std::make_unique<TBlockStyle>(nullptr, Tag::P);
  s->initialize(css);
  return s;
}

// "width style colour cap join" of a line; the colour in its text form.
std::string describe(const SLine& l) {
  // Compares the width by its text and not by its number, so "1mm" and "2.83pt" count as
  // different. The line's image is left out; the image tests read it field by field.
  return l.width.text + " " + lineStyle2Str(l.style) + " " + l.color.toStr() + " " + lineCapStyle2Str(l.cap) +
         " " + lineJoinStyle2Str(l.join);
}

// The expected counterpart of describe(). Only the colour is converted, through SColor, so both
// sides of a comparison hold the same notation; the other words must be spelled just as the 2Str
// functions write them. Square and miter are the cap and join a drawn side gets when the css names
// neither.
std::string line(const char* width, const char* style, const char* colour, const char* cap = "square",
                 const char* join = "miter") {
  return std::string(width) + " " + style + " " + SColor(std::string(colour)).toStr() + " " + cap + " " + join;
}

// The text begins with the four letters "none" of the width. The tables rely on that when they
// replace the first four characters to describe a side with a different width word but otherwise
// undrawn.
std::string undrawn() { return describe(SLine::none()); }

// One declaration text and the line expected on each side, in the order top, right, bottom, left
// that the four-value lists also use.
struct SSideCase {
  const char* css;
  std::string top, right, bottom, left;
};

TEST(Borders, SidesFromShorthandsListsAndLonghands) {
  const std::string red1 = line("1pt", "solid", "red");
  // A list shorter than four repeats its last value: "1pt 2pt" gives top 1pt and right, bottom and
  // left 2pt, so the bottom does not copy the top as it would in browser CSS. A list also wins
  // over the longhand of a side whichever comes first in the text: 5pt for the top loses to
  // "border-width: 1pt" in both orders. A side shorthand, by contrast, wins over "border".
  const SSideCase cases[] = {
      {"", undrawn(), undrawn(), undrawn(), undrawn()},
      {"border: 1pt solid red", red1, red1, red1, red1},
      // The side shorthand replaces "border" as the source: its missing colour is the default.
      {"border: 1pt solid red; border-top: 2pt dashed", line("2pt", "dashed", "black"), red1, red1, red1},
      {"border-width: 1pt 2pt", line("1pt", "solid", "black"), line("2pt", "solid", "black"),
       line("2pt", "solid", "black"), line("2pt", "solid", "black")},
      {"border: 1pt solid; border-color: red green blue yellow", line("1pt", "solid", "red"),
       line("1pt", "solid", "green"), line("1pt", "solid", "blue"), line("1pt", "solid", "yellow")},
      {"border-top-width: 5pt; border-width: 1pt", line("1pt", "solid", "black"), line("1pt", "solid", "black"),
       line("1pt", "solid", "black"), line("1pt", "solid", "black")},
      {"border-width: 1pt; border-top-width: 5pt", line("1pt", "solid", "black"), line("1pt", "solid", "black"),
       line("1pt", "solid", "black"), line("1pt", "solid", "black")},
      // The first word is the width: without a unit the side is not drawn.
      {"border-top: solid red 1pt", describe(SLine::none()).replace(0, 4, "solid"), undrawn(), undrawn(),
       undrawn()},
      {"border-width: 2pt", line("2pt", "solid", "black"), line("2pt", "solid", "black"),
       line("2pt", "solid", "black"), line("2pt", "solid", "black")},
      {"border: 2 solid red", describe(SLine::none()).replace(0, 4, "2"), describe(SLine::none()).replace(0, 4, "2"),
       describe(SLine::none()).replace(0, 4, "2"), describe(SLine::none()).replace(0, 4, "2")},
      // A list gives a style even where the width has no unit.
      {"border: none; border-style: dotted", line("none", "dotted", "none"), line("none", "dotted", "none"),
       line("none", "dotted", "none"), line("none", "dotted", "none")},
      {"border-left: 3mm double blue round bevel", undrawn(), undrawn(), undrawn(),
       line("3mm", "double", "blue", "round", "bevel")},
      {"border: 1pt solid red; border-cap: butt round; border-join: bevel", line("1pt", "solid", "red", "butt", "bevel"),
       line("1pt", "solid", "red", "round", "bevel"), line("1pt", "solid", "red", "round", "bevel"),
       line("1pt", "solid", "red", "round", "bevel")},
      {"border-bottom-width: 4pt; border-bottom-color: navy", undrawn(), undrawn(), line("4pt", "solid", "navy"),
       undrawn()},
      {"border: auto", line("auto", "solid", "black"), line("auto", "solid", "black"), line("auto", "solid", "black"),
       line("auto", "solid", "black")},
  };
  for (const SSideCase& c : cases) {
    SCOPED_TRACE(c.css);
    // Each case needs a style of its own, because a side once read is cached in the style.
    auto s = block(c.css);
    EXPECT_EQ(describe(s->borderTop()), c.top);
    EXPECT_EQ(describe(s->borderRight()), c.right);
    EXPECT_EQ(describe(s->borderBottom()), c.bottom);
    EXPECT_EQ(describe(s->borderLeft()), c.left);
  }
}

// A quoted empty string is a list with no values, so it must not wipe out the longhand. The field
// then goes through its number and back to text, which is why the unit changes.
TEST(Borders, ListWithoutValuesKeepsTheFieldAsItsText) {
  auto s = block("border-top-width: 1mm; border-width: \"\"");
  // 1mm is 72 / 25.4 = 2.8346pt, written with two decimals.
  EXPECT_EQ(s->borderTop().width.text, "2.83pt");
  // The text never takes the decimal comma of the process locale.
  if (!std::setlocale(LC_ALL, "de_DE.utf8")) GTEST_SKIP() << "no German locale";
  // A second style is needed, since the first has its side cached. Under this locale the C
  // formatting functions would write "2,83pt", which could not be read back as a length.
  auto german = block("border-top-width: 1mm; border-width: \"\"");
  // The side is worked out when it is read, so the read has to happen before the locale is put
  // back; the text is copied for the comparison afterwards.
  const std::string text = german->borderTop().width.text;
  // The locale belongs to the whole process, so it is put back before the check, and later tests
  // run under "C" again. On the skip path nothing needs undoing: a failed setlocale leaves the
  // locale as it was.
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(text, "2.83pt");
}

TEST(Borders, SideSpreadsItsLonghandsIntoTheStore) {
  // Only the width is given; the other four longhands expected below are the defaults, which the
  // spreading writes into the store as well.
  auto s = block("border: 1pt");
  (void)s->borderTop();
  // The answer is sorted by property name, not in the order of the request: cap, color, join,
  // style, width.
  EXPECT_EQ(s->toStringProps({"border-top-width", "border-top-style", "border-top-color", "border-top-cap",
                              "border-top-join"}),
            "border-top-cap:square;border-top-color:black;border-top-join:miter;border-top-style:solid;"
            "border-top-width:1pt;");
  EXPECT_FALSE(s->hasDProperty("border-left-width"));  // only the side asked for
  EXPECT_FALSE(s->hasRawProperties());
}

TEST(Borders, SideIsCachedUntilReset) {
  auto s = block("border: 1pt solid red");
  // This read fills the cache. The line is copied, so it stays comparable whatever happens to the
  // style later.
  const SLine first = s->borderTop();
  // The override reaches the store but not the side already worked out, so whoever changes a
  // border after reading it must reset the style first.
  s->overRide("border-top-width: 9pt");
  EXPECT_EQ(describe(s->borderTop()), describe(first));
  s->reset();
  // The new text names no colour. Black in the result, not red, shows that the reset dropped the
  // old declarations along with the cached side.
  s->initialize("border: 3pt dashed");
  EXPECT_EQ(describe(s->borderTop()), line("3pt", "dashed", "black"));
}

TEST(Borders, SideImages) {
  // The words are taken by position: id, width, height, repeat, position, then align-x and
  // align-y, which are missing here.
  auto s = block("border-image-right: deco auto 2cm 1 center");
  const SPositionableImage r = s->borderRight().image;
  EXPECT_EQ(r.id, "deco");
  // "auto" is stored as NaN. It is unequal even to itself, so it has to be tested with isnan and
  // never with a comparison.
  EXPECT_TRUE(std::isnan(r.width));
  EXPECT_FLOAT_EQ(r.height, SUnit("2cm").pt());
  EXPECT_EQ(r.repeat, 1);
  EXPECT_EQ(r.position, BackgroundPosition::Center);
  EXPECT_EQ(r.alignX, 0.0f);
  EXPECT_EQ(r.alignY, 0.0f);  // auto takes align-x
  EXPECT_TRUE(s->borderTop().image.id.empty());
  EXPECT_FALSE(s->borderRight().enabled());  // an image alone draws no line

  // The same text as above but with repeat 0: the position word is then not used and stays at
  // start, although "center" is written.
  auto zero = block("border-image-right: deco auto 2cm 0 center");
  EXPECT_EQ(zero->borderRight().image.position, BackgroundPosition::Start);

  // The shorthand gives all four sides the same parts, then each list replaces its own part side
  // by side. With the last value repeated, the left side, fourth in order, gets id b, width 3pt,
  // repeat 4 and align-y 7pt, while the top gets a, 1pt, 0 and auto.
  auto lists = block("border-image: leaf 5mm 5mm 2 end 1pt 3pt; border-image-id: a b; border-image-width: 1pt 2pt 3pt;"
                     " border-image-repeat: 0 4; border-image-align-y: auto 7pt");
  const SPositionableImage top = lists->borderTop().image, left = lists->borderLeft().image;
  EXPECT_EQ(top.id, "a");
  EXPECT_EQ(left.id, "b");
  EXPECT_FLOAT_EQ(top.width, 1.0f);
  EXPECT_FLOAT_EQ(left.width, 3.0f);
  // No list names the height, so the shorthand's 5mm is still there.
  EXPECT_FLOAT_EQ(top.height, SUnit("5mm").pt());
  EXPECT_EQ(top.repeat, 0);
  // The spread repeat is the list's first value, 0: the position is start, and the
  // list's 4 for the left side does not make it read the position again.
  EXPECT_EQ(top.position, BackgroundPosition::Start);
  EXPECT_EQ(left.repeat, 4);
  EXPECT_EQ(left.position, BackgroundPosition::Start);
  EXPECT_FLOAT_EQ(top.alignX, 1.0f);
  EXPECT_FLOAT_EQ(top.alignY, 1.0f);  // auto from the list takes align-x
  EXPECT_FLOAT_EQ(left.alignY, 7.0f);

  // Without an id the side's own parts are not read, but the lists still apply.
  auto noId = block("border-image-top-width: 9pt; border-image-height: 4pt");
  // The 9pt is lost because border-image-top has no id; the 4pt of the list below arrives all the
  // same.
  EXPECT_TRUE(std::isnan(noId->borderTop().image.width));
  EXPECT_FLOAT_EQ(noId->borderTop().image.height, 4.0f);
}

// The expectations for one text. In all three arrays index 0 is left-top, 1 right-top, 2
// right-bottom and 3 left-bottom.
struct SCornerCase {
  const char* css;
  CornerType type[4];
  // The text of the radius. It is empty when the css has no corner property at all, and "0.0pt"
  // when it has one but none that gives this corner a size.
  const char* size[4];
  std::string line[4];
};

TEST(Borders, Corners) {
  const std::string blue = line("1pt", "solid", "blue");
  // The line of a corner that nothing has touched: no corner property and no side to take a line
  // from. As soon as the css has a corner property, a corner without a line shows cornerNone
  // instead.
  const std::string none = describe(SCorner().line);
  const std::string cornerNone = line("none", "none", "black");  // spread from the defaults
  // Types and sizes follow the list rule of the sides: "arc sharp" makes only left-top an arc, and
  // "1pt 2pt 3pt" leaves 3pt for left-bottom too. The line comes from the adjoining side unless
  // the corner has one of its own or corner-inherit is "no".
  const SCornerCase cases[] = {
      {"", {CornerType::Sharp, CornerType::Sharp, CornerType::Sharp, CornerType::Sharp}, {"", "", "", ""},
       {none, none, none, none}},
      {"corner: arc 10pt; border: 1pt solid blue",
       {CornerType::Arc, CornerType::Arc, CornerType::Arc, CornerType::Arc},
       {"10pt", "10pt", "10pt", "10pt"},
       {blue, blue, blue, blue}},
      {"corner: arc 10pt; border: 1pt solid blue; corner-inherit: no",
       {CornerType::Arc, CornerType::Arc, CornerType::Arc, CornerType::Arc},
       {"10pt", "10pt", "10pt", "10pt"},
       {cornerNone, cornerNone, cornerNone, cornerNone}},
      {"corner-type: arc sharp",
       {CornerType::Arc, CornerType::Sharp, CornerType::Sharp, CornerType::Sharp},
       {"0.0pt", "0.0pt", "0.0pt", "0.0pt"},
       {cornerNone, cornerNone, cornerNone, cornerNone}},
      // Each corner takes its adjoining side: left-top the left, right-top the top, and so on.
      {"border-top: 1pt solid red; border-left: 2pt solid green; corner-size: 3pt",
       {CornerType::Sharp, CornerType::Sharp, CornerType::Sharp, CornerType::Sharp},
       {"3pt", "3pt", "3pt", "3pt"},
       {line("2pt", "solid", "green"), line("1pt", "solid", "red"), cornerNone, cornerNone}},
      // Without corner properties the side's line is still taken; the corner has no size.
      {"border: 1pt solid blue", {CornerType::Sharp, CornerType::Sharp, CornerType::Sharp, CornerType::Sharp},
       {"", "", "", ""}, {blue, blue, blue, blue}},
      // A corner line of its own is kept.
      {"border: 1pt solid blue; corner-right-bottom: arc 4pt 2pt dashed red",
       {CornerType::Sharp, CornerType::Sharp, CornerType::Arc, CornerType::Sharp},
       {"0.0pt", "0.0pt", "4pt", "0.0pt"},
       {blue, blue, line("2pt", "dashed", "red"), blue}},
      {"corner: arc 2pt; corner-size: 1pt 2pt 3pt; corner-style: dotted; corner-width: 1pt",
       {CornerType::Arc, CornerType::Arc, CornerType::Arc, CornerType::Arc},
       {"1pt", "2pt", "3pt", "3pt"},
       {line("1pt", "dotted", "black"), line("1pt", "dotted", "black"), line("1pt", "dotted", "black"),
        line("1pt", "dotted", "black")}},
  };
  for (const SCornerCase& c : cases) {
    SCOPED_TRACE(c.css);
    auto s = block(c.css);
    // Copied in the index order of the case arrays; the loop below depends on that order.
    const SCorner corners[4] = {s->cornerLeftTop(), s->cornerRightTop(), s->cornerRightBottom(),
                                s->cornerLeftBottom()};
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(corners[i].type, c.type[i]);
      EXPECT_EQ(corners[i].radius.text, c.size[i]);
      EXPECT_EQ(describe(corners[i].line), c.line[i]);
    }
    // The general corner() must answer with the line and size of left-top, also where the four
    // corners differ.
    EXPECT_EQ(describe(s->corner().line), describe(corners[0].line));
    EXPECT_EQ(s->corner().radius.text, corners[0].radius.text);
  }
}

TEST(Borders, CornerDrawnOnlyWithASize) {
  EXPECT_FALSE(block("")->cornerLeftTop().enabled());
  // The size alone is enough: this css gives the corner line no width, and the corner still counts
  // as drawn.
  EXPECT_TRUE(block("corner: arc 10pt")->cornerLeftTop().enabled());
  // Inheriting from the sides is on unless the css turns it off, and "false" does that.
  EXPECT_TRUE(block("corner: arc 10pt")->cornerLeftTop().inherit);
  EXPECT_FALSE(block("corner-inherit: false")->cornerLeftTop().inherit);
}

TEST(Borders, CornerImagesAndDecorations) {
  auto none = block("border: 1pt solid");
  // The result has three values: -1 without any image, 0 when an image has z-index 0, and 1 when
  // there are images but none at 0.
  EXPECT_EQ(none->borderDecorations(), -1);

  auto smiley = block("corner-image: smiley");
  for (const SCorner& c : {smiley->cornerLeftTop(), smiley->cornerRightTop(), smiley->cornerRightBottom(),
                           smiley->cornerLeftBottom()}) {
    EXPECT_EQ(c.image.id, "smiley");
    // The z-index defaults to 1, so an image given by its id alone leads to the answer 1 below.
    EXPECT_EQ(c.image.zIndex, 1);
    EXPECT_EQ(c.image.angle, 0.0f);
    EXPECT_EQ(c.image.alignX, 0.0f);
    // A missing align-y follows align-x, just as an explicit "auto" does.
    EXPECT_EQ(c.image.alignY, c.image.alignX);
    EXPECT_TRUE(std::isnan(c.image.width));
  }
  EXPECT_EQ(smiley->borderDecorations(), 1);

  // One zero decides: the list puts right-bottom and, by repetition, left-bottom at 0, and the two
  // corners at 1 do not outweigh them.
  EXPECT_EQ(block("corner-image: smiley; corner-image-z-index: 1 1 0")->borderDecorations(), 0);
  // The corner shorthand reads id, width, height, align-x, align-y, angle and z-index, so the last
  // 0 is the z-index.
  EXPECT_EQ(block("corner-image-right-top: star 1cm 1cm 0pt 0pt 90deg 0")->borderDecorations(), 0);
  // Only zero is told apart. A negative index still answers 1 and is not passed on as it stands.
  EXPECT_EQ(block("corner-image: smiley; corner-image-z-index: -2")->borderDecorations(), 1);
  // Images on the sides count as well as those on the corners.
  EXPECT_EQ(block("border-image-bottom: leaf")->borderDecorations(), 1);

  // The lists replace parts of the left-top shorthand: align-x 3pt becomes 1pt, and the angle,
  // which would be 90 degrees from 1.5708rad, becomes 0. No list names the z-index, so 5 stays.
  auto full = block("corner-image-left-top: star 1cm 2cm 3pt auto 1.5708rad 5; corner-image-angle: 0deg 45deg;"
                    " corner-image-align-x: 1pt 2pt");
  const SCornerImage lt = full->cornerLeftTop().image, rt = full->cornerRightTop().image;
  EXPECT_EQ(lt.id, "star");
  EXPECT_FLOAT_EQ(lt.width, SUnit("1cm").pt());
  EXPECT_FLOAT_EQ(lt.height, SUnit("2cm").pt());
  EXPECT_FLOAT_EQ(lt.alignX, 1.0f);
  EXPECT_FLOAT_EQ(lt.alignY, 1.0f);  // the spread align-x comes from the list's first value
  EXPECT_FLOAT_EQ(lt.angle, 0.0f);
  EXPECT_EQ(lt.zIndex, 5);
  // Right-top has no image, yet the second values of the lists are filled in: 45 degrees and 2pt.
  EXPECT_TRUE(rt.id.empty());
  EXPECT_FLOAT_EQ(rt.angle, 45.0f);
  EXPECT_FLOAT_EQ(rt.alignX, 2.0f);

  auto radians = block("corner-image: star auto auto 0pt auto 3.14159rad top");
  // Angles are kept in degrees. 3.14159rad is about 179.9998, hence the tolerance.
  EXPECT_NEAR(radians->cornerLeftTop().image.angle, 180.0f, 0.01f);
  EXPECT_EQ(radians->cornerLeftTop().image.zIndex, 1);  // not numeric: stays
}

TEST(Borders, PositionIndexes) {
  EXPECT_EQ(IBorders::_getBorderSideIndex("border-top"), 0);
  EXPECT_EQ(IBorders::_getBorderSideIndex("border-right"), 1);
  EXPECT_EQ(IBorders::_getBorderSideIndex("border-bottom"), 2);
  EXPECT_EQ(IBorders::_getBorderSideIndex("border-left"), 3);
  // The names are matched with case. An unknown name gives 0, the same answer as the top side, so
  // the caller cannot tell the two apart.
  EXPECT_EQ(IBorders::_getBorderSideIndex("Border-Left"), 0);
  EXPECT_EQ(IBorders::_getBorderImageSideIndex("border-image-left"), 3);
  EXPECT_EQ(IBorders::_getCornerSideIndex("corner-right-top"), 1);
  EXPECT_EQ(IBorders::_getCornerSideIndex("corner-left-bottom"), 3);
  EXPECT_EQ(IBorders::_getCornerImageSideIndex("corner-image-right-bottom"), 2);
  EXPECT_EQ(IBorders::_getCornerImageSideIndex("corner-left-top"), 0);
}

// Hostile values give defaults; only the conversions that the common library lets
// through (a whole number that is not one, an unreadable length) raise, and only as
// conversion errors.
TEST(Borders, HostileValues) {
  // Texts that must be taken without an exception: cut-off functions, lengths far beyond any page,
  // too many words, bytes that are not valid UTF-8. A word that is not a number at all, such as
  // "abc" for a repeat, is also quiet.
  const char* quiet[] = {
      "border: ;",
      "border: \"\"",
      "border: !important",
      "border: 1pt solid red, 2pt",
      "border-width: , , ,",
      "border: 1e30mm solid red",
      "border: 99999999999999999999999999999999999999pt",
      "border-color: rgb(1,2",
      "border: 1pt solid #zzzzzz",
      "border-top: 1pt solid red green blue yellow cyan magenta",
      "corner: arc 10pt 1pt solid red round round maybe extra",
      "corner-image: x 1cm 1cm 1pt auto 90grad",
      "border-image: x 1cm 1cm abc",
      "corner-image-z-index: xyz",
      "border-image-top: \"a b\" ; border-image-position: end",
      "border-top-width: \xff\xfe",
  };
  for (const char* css : quiet) {
    SCOPED_TRACE(css);
    auto s = block(css);
    // The values are converted on reading, so every getter has to be called here; building the
    // style proves little.
    EXPECT_NO_THROW({
      for (const SLine& l : {s->borderTop(), s->borderRight(), s->borderBottom(), s->borderLeft()}) (void)l;
      for (const SCorner& c : {s->cornerLeftTop(), s->cornerRightTop(), s->cornerRightBottom(),
                               s->cornerLeftBottom()})
        (void)c.enabled();
      (void)s->borderDecorations();
    });
  }
  // Numbers that look numeric but are no whole number (1.5, 1e3, 2.5) or do not fit an int
  // (99999999999 against 2147483647). The last text raises because the empty list sends "1-2pt"
  // through the conversion to a number.
  const char* raising[] = {
      "border-image: x 1cm 1cm 1.5",
      "border-image: x; border-image-repeat: 1e3",
      "corner-image: x 1cm 1cm 0pt auto 0deg 2.5",
      "corner-image: x; corner-image-z-index: 99999999999",
      "border-top-width: 1-2pt; border-width: \"\"",
  };
  for (const char* css : raising) {
    SCOPED_TRACE(css);
    // Outside the check on purpose: an unreadable value must not raise while the text is taken in,
    // only when it is asked for.
    auto s = block(css);
    // One statement serves both kinds of case: the border texts can raise in the first call, the
    // corner texts need the second. An exception of an unrelated type fails the test.
    EXPECT_THROW(
        {
          (void)s->borderTop();
          (void)s->cornerLeftTop();
        },
        EConvertError);
  }
}

}  // namespace
