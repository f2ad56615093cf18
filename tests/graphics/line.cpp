// Line, cap, join and corner keywords, the line shorthand, line equality and the
// assignments that leave images alone.
#include "commons/graphics/colornone.h"
#include "commons/graphics/colorrgb.h"
#include "commons/graphics/line.h"
#include "commons/nonumber.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The whole text is compared without regard to case and without trimming, so " solid" with its
// leading blank is not recognised. Whatever is not a keyword becomes None. The keyword is
// "insert", and the similar "inset" falls through to None.
TEST(LineKeywords, StyleFromText) {
  struct SCase {
    const char* text;
    LineStyle style;
  };
  for (const SCase& c : {SCase{"solid", LineStyle::Solid}, SCase{"SOLID", LineStyle::Solid},
                         SCase{"double", LineStyle::Double}, SCase{"Dotted", LineStyle::Dotted},
                         SCase{"dashed", LineStyle::Dashed}, SCase{"ridge", LineStyle::Ridge},
                         SCase{"insert", LineStyle::Insert}, SCase{"inset", LineStyle::None},
                         SCase{"none", LineStyle::None}, SCase{"", LineStyle::None},
                         SCase{" solid", LineStyle::None}, SCase{"groove", LineStyle::None}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(str2LineStyle(c.text), c.style);
  }
}

TEST(LineKeywords, StyleToText) {
  // The position in this table is the numeric value of the enumerator, so reordering LineStyle
  // without changing the table breaks the loop below.
  const char* names[] = {"none", "solid", "double", "dotted", "dashed", "ridge", "insert"};
  for (int i = 0; i <= 6; ++i) EXPECT_EQ(lineStyle2Str(static_cast<LineStyle>(i)), names[i]);
  // Values just outside the range on either side fall back to "none" instead of reading past the
  // names.
  EXPECT_EQ(lineStyle2Str(static_cast<LineStyle>(7)), "none");
  EXPECT_EQ(lineStyle2Str(static_cast<LineStyle>(-1)), "none");
  // Ties the last enumerator to the end of the table, so that the loop up to 6 covers its seven
  // names.
  EXPECT_EQ(static_cast<int>(LineStyle::Insert), 6);
}

// The two directions have different fallbacks. Unknown or empty text is read as Square, while a
// number outside the enumeration is written as butt.
TEST(LineKeywords, Caps) {
  struct SCase {
    const char* text;
    LineCapStyle cap;
  };
  for (const SCase& c : {SCase{"butt", LineCapStyle::Butt}, SCase{"BUTT", LineCapStyle::Butt},
                         SCase{"round", LineCapStyle::Round}, SCase{"Round", LineCapStyle::Round},
                         SCase{"square", LineCapStyle::Square}, SCase{"flat", LineCapStyle::Square},
                         SCase{"", LineCapStyle::Square}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(str2LineCapStyle(c.text), c.cap);
  }
  // Expected output for one numeric value: the keyword and the PDF operator that sets the line
  // cap.
  struct SOut {
    int value;
    const char* text;
    const char* pdf;
  };
  for (const SOut& o : {SOut{0, "butt", "0 J"}, SOut{1, "round", "1 J"}, SOut{2, "square", "2 J"},
                        SOut{3, "butt", "0 J"}, SOut{-1, "butt", "0 J"}}) {
    SCOPED_TRACE(o.value);
    EXPECT_EQ(lineCapStyle2Str(static_cast<LineCapStyle>(o.value)), o.text);
    EXPECT_EQ(lineCapStyle2PDF(static_cast<LineCapStyle>(o.value)), o.pdf);
  }
}

// Here both directions fall back to miter, unlike the caps. The spelling "mitre" is not a keyword
// and gives the right join only through that fallback.
TEST(LineKeywords, Joins) {
  struct SCase {
    const char* text;
    LineJoinStyle join;
  };
  for (const SCase& c : {SCase{"miter", LineJoinStyle::Miter}, SCase{"round", LineJoinStyle::Round},
                         SCase{"ROUND", LineJoinStyle::Round}, SCase{"Bevel", LineJoinStyle::Bevel},
                         SCase{"mitre", LineJoinStyle::Miter}, SCase{"", LineJoinStyle::Miter}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(str2LineJoinStyle(c.text), c.join);
  }
  // The numbers 0, 1 and 2 are also the operands written before the PDF operator j. Other values
  // are written like 0.
  struct SOut {
    int value;
    const char* text;
    const char* pdf;
  };
  // The miter join's PDF text keeps its leading blank.
  for (const SOut& o : {SOut{0, "miter", " 0 j"}, SOut{1, "round", "1 j"}, SOut{2, "bevel", "2 j"},
                        SOut{5, "miter", " 0 j"}, SOut{-3, "miter", " 0 j"}}) {
    SCOPED_TRACE(o.value);
    EXPECT_EQ(lineJoinStyle2Str(static_cast<LineJoinStyle>(o.value)), o.text);
    EXPECT_EQ(lineJoinStyle2PDF(static_cast<LineJoinStyle>(o.value)), o.pdf);
  }
}

// "round" is a keyword for caps and joins but not for corners, where it ends up as Sharp like
// other unknown text.
TEST(LineKeywords, Corners) {
  EXPECT_EQ(str2CornerType("arc"), CornerType::Arc);
  EXPECT_EQ(str2CornerType("ARC"), CornerType::Arc);
  EXPECT_EQ(str2CornerType("sharp"), CornerType::Sharp);
  EXPECT_EQ(str2CornerType("round"), CornerType::Sharp);
  EXPECT_EQ(str2CornerType(""), CornerType::Sharp);
  EXPECT_EQ(cornerType2Str(CornerType::Arc), "arc");
  EXPECT_EQ(cornerType2Str(CornerType::Sharp), "sharp");
  EXPECT_EQ(cornerType2Str(static_cast<CornerType>(7)), "sharp");
}

// ---- the line records -------------------------------------------------------------

void expectInitialImage(const SPositionableImage& i) {
  // The sizes start unset instead of at 0, while the alignment and repeat values start at 0. The
  // checks do not stop at the first failure, so one call reports every field that differs.
  EXPECT_EQ(i.id, "");
  EXPECT_TRUE(isNoNumber(i.width));
  EXPECT_TRUE(isNoNumber(i.height));
  EXPECT_EQ(i.alignX, 0.0f);
  EXPECT_EQ(i.alignY, 0.0f);
  EXPECT_EQ(i.repeat, 0);
  EXPECT_EQ(i.position, BackgroundPosition::Auto);
  EXPECT_FALSE(i.computed);
}

// Compares the four ways to get a line without parsing a text. The default-constructed line and
// none() are both undrawn but not the same: the first has an empty width text and a butt cap, the
// second the width "none" and a square cap. def() and autom() are both solid and so enabled.
TEST(LineRecord, DefaultNoneDefAndAuto) {
  SLine initial;
  EXPECT_EQ(initial.width.text, "");
  EXPECT_EQ(initial.style, LineStyle::None);
  EXPECT_FALSE(initial.color.enabled());
  // The colour refers to its space through a base type, so the cast checks the actual type behind
  // it. It gives null for any space that is not a TNone.
  EXPECT_NE(dynamic_cast<const TNone*>(initial.color.space.get()), nullptr);
  EXPECT_EQ(initial.cap, LineCapStyle::Butt);
  EXPECT_EQ(initial.join, LineJoinStyle::Miter);
  EXPECT_FALSE(initial.enabled());
  expectInitialImage(initial.image);

  SLine none = SLine::none();
  EXPECT_EQ(none.width.text, "none");
  EXPECT_EQ(none.style, LineStyle::None);
  EXPECT_NE(dynamic_cast<const TNone*>(none.color.space.get()), nullptr);
  EXPECT_EQ(none.color.space->text(), "none");
  // Code that takes over the cap from none() gets Square here, not the Butt of a
  // default-constructed line.
  EXPECT_EQ(none.cap, LineCapStyle::Square);
  EXPECT_EQ(none.join, LineJoinStyle::Miter);
  EXPECT_FALSE(none.enabled());
  expectInitialImage(none.image);

  SLine def = SLine::def();
  EXPECT_EQ(def.width.text, "0.5pt");
  EXPECT_EQ(def.width.pt(), 0.5f);
  EXPECT_EQ(def.style, LineStyle::Solid);
  EXPECT_TRUE(def.color == SColor("black"));
  EXPECT_EQ(def.cap, LineCapStyle::Butt);
  EXPECT_EQ(def.join, LineJoinStyle::Miter);
  EXPECT_TRUE(def.enabled());
  expectInitialImage(def.image);

  SLine autom = SLine::autom();
  EXPECT_EQ(autom.width.text, "auto");
  EXPECT_EQ(autom.style, LineStyle::Solid);
  EXPECT_FALSE(autom.color.enabled());
  EXPECT_EQ(autom.color.space->text(), "auto");
  EXPECT_EQ(autom.cap, LineCapStyle::Butt);
  // Enabled although its colour is not: enabled() must not be read as a promise that the line has
  // a usable colour.
  EXPECT_TRUE(autom.enabled());
}

// One shorthand text and the fields it must produce. The width is compared as text, so its unit
// and spelling have to survive parsing, as in "3mm".
struct SShorthandCase {
  const char* text;
  const char* width;
  LineStyle style;
  const char* color;  // compared with SColor of this text; null: the absent colour
  LineCapStyle cap;
  LineJoinStyle join;
};

// The text is split at single blanks into width, style, colour, cap and join, and parts after the
// fifth are ignored. Missing parts become solid, black, butt and miter, so "2pt" is a solid black
// line. A part that is present but unknown follows the keyword rules instead: "flat" gives a
// square cap, where leaving the cap out gives butt. Empty text yields the width "none" together
// with a solid style.
TEST(LineRecord, ShorthandByStyle) {
  const std::vector<SShorthandCase> cases = {
      {"1pt dashed red", "1pt", LineStyle::Dashed, "red", LineCapStyle::Butt, LineJoinStyle::Miter},
      {"2pt", "2pt", LineStyle::Solid, "black", LineCapStyle::Butt, LineJoinStyle::Miter},
      // Two blanks: an empty style (none) and "dashed" as the colour (absent).
      {"1pt  dashed", "1pt", LineStyle::None, nullptr, LineCapStyle::Butt, LineJoinStyle::Miter},
      {"1pt solid black ROUND Bevel", "1pt", LineStyle::Solid, "black", LineCapStyle::Round, LineJoinStyle::Bevel},
      {"1pt solid black flat", "1pt", LineStyle::Solid, "black", LineCapStyle::Square, LineJoinStyle::Miter},
      {"1pt solid black butt round extra parts", "1pt", LineStyle::Solid, "black", LineCapStyle::Butt,
       LineJoinStyle::Round},
      {"3mm Dotted #00ff00", "3mm", LineStyle::Dotted, "#00ff00", LineCapStyle::Butt, LineJoinStyle::Miter},
      {"1pt inset blue", "1pt", LineStyle::None, "blue", LineCapStyle::Butt, LineJoinStyle::Miter},
      {"1pt solid rgb(1,0,0)", "1pt", LineStyle::Solid, "rgb(1,0,0)", LineCapStyle::Butt, LineJoinStyle::Miter},
      {"", "none", LineStyle::Solid, "black", LineCapStyle::Butt, LineJoinStyle::Miter},
      {"1pt solid", "1pt", LineStyle::Solid, "black", LineCapStyle::Butt, LineJoinStyle::Miter},
  };
  for (const auto& c : cases) {
    // The quotes make the empty text and the double blank recognisable in a failure message.
    SCOPED_TRACE(std::string("'") + c.text + "'");
    SLine l = SLine::byStyle(c.text);
    EXPECT_EQ(l.width.text, c.width);
    EXPECT_EQ(l.style, c.style);
    // A null colour means the parsed one must be the absent colour, which is checked by its type
    // instead of by comparing values.
    if (c.color) {
      EXPECT_TRUE(l.color == SColor(c.color)) << l.color.toStr();
      EXPECT_TRUE(l.color.enabled());
    } else {
      EXPECT_NE(dynamic_cast<const TNone*>(l.color.space.get()), nullptr);
    }
    EXPECT_EQ(l.cap, c.cap);
    EXPECT_EQ(l.join, c.join);
    // No part of the shorthand reaches the image, so it must still have its starting values.
    expectInitialImage(l.image);
  }
}

// Lines are equal when width, style, colour, cap and join agree. Widths are compared by size and
// not by text, so 1in equals 72pt, and colours by value, so red equals #f00.
TEST(LineRecord, Equality) {
  struct SCase {
    const char* a;
    const char* b;
    bool equal;
  };
  const std::vector<SCase> cases = {
      {"12pt solid red", "12.0pt solid red", true},
      {"1in solid red", "72pt solid red", true},
      {"1pt solid red", "1pt solid #f00", true},
      {"1pt solid red", "2pt solid red", false},
      {"1pt solid red", "1pt dashed red", false},
      {"1pt solid red", "1pt solid blue", false},
      {"1pt solid red butt", "1pt solid red round", false},
      {"1pt solid red butt miter", "1pt solid red butt bevel", false},
      // A width without a number equals nothing, not even itself.
      {"none solid red", "none solid red", false},
      {"auto solid red", "auto solid red", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " == " + c.b);
    EXPECT_EQ(SLine::byStyle(c.a) == SLine::byStyle(c.b), c.equal);
    // != has to be the exact opposite also for widths without a number, where a line differs from
    // one parsed from the same text.
    EXPECT_EQ(SLine::byStyle(c.a) != SLine::byStyle(c.b), !c.equal);
  }
  SLine a = SLine::byStyle("1pt solid red");
  SLine b = a;
  // From here on the two lines differ only in their images.
  b.image.id = "img1";
  b.image.width = 20;
  EXPECT_TRUE(a == b);  // the image is not compared
  SLine none = SLine::none();
  SLine copy = none;
  // Even a fresh copy is unequal to its source, because the width "none" has no number. A
  // comparison with SLine::none() therefore cannot tell whether a line is absent.
  EXPECT_FALSE(none == copy);
}

// assign() takes over width, style, colour, cap and join. The image belongs to the target and is
// left as it was, whatever the source holds.
TEST(LineRecord, AssignLeavesTheImage) {
  SLine source = SLine::byStyle("2pt dashed red round bevel");
  source.image.id = "from";
  SLine target;
  target.image.id = "kept";
  // A second image field is set so that the test notices when only the id is preserved.
  target.image.repeat = 3;
  target.assign(source);
  EXPECT_EQ(target.width.text, "2pt");
  EXPECT_EQ(target.style, LineStyle::Dashed);
  EXPECT_TRUE(target.color == SColor("red"));
  EXPECT_EQ(target.cap, LineCapStyle::Round);
  EXPECT_EQ(target.join, LineJoinStyle::Bevel);
  EXPECT_EQ(target.image.id, "kept");
  EXPECT_EQ(target.image.repeat, 3);

  // Copy construction takes everything; "=" is assign(), also from a temporary.
  SLine copy = source;
  EXPECT_EQ(copy.image.id, "from");
  SLine assigned;
  assigned.image.id = "kept";
  assigned = source;
  EXPECT_EQ(assigned.image.id, "kept");
  EXPECT_EQ(assigned.style, LineStyle::Dashed);
  // The temporary has an empty image id, so a plain member-by-member assignment would wipe out
  // "kept" here.
  assigned = SLine::byStyle("1pt solid blue");
  EXPECT_EQ(assigned.image.id, "kept");
  EXPECT_TRUE(assigned.color == SColor("blue"));
  SLine moved;
  moved.image.id = "kept";
  // Moving follows the same rule: the right-hand line carries the image id "from", and it must not
  // arrive.
  moved = std::move(copy);
  EXPECT_EQ(moved.image.id, "kept");
  EXPECT_EQ(moved.width.text, "2pt");
}

// Images compare all the fields tried here: the computed flag, the position and the width each
// make two otherwise equal images differ.
TEST(LineRecord, ImageEquality) {
  SPositionableImage a, b;
  EXPECT_TRUE(a == b);  // unset sizes on both sides count as equal
  b.computed = true;
  EXPECT_FALSE(a == b);
  // Puts b back to the values of a, so that the next check depends on a single changed field.
  b = a;
  b.position = BackgroundPosition::Center;
  EXPECT_FALSE(a == b);
  b = a;
  b.width = 10;
  EXPECT_TRUE(a != b);

  SCornerImage c, d;
  // The z-index of a corner image starts at 1, not at 0 like the angle.
  EXPECT_EQ(c.zIndex, 1);
  EXPECT_EQ(c.angle, 0.0f);
  EXPECT_TRUE(isNoNumber(c.width));
  EXPECT_TRUE(isNoNumber(c.height));
  EXPECT_TRUE(c == d);
  d.angle = 45;
  EXPECT_FALSE(c == d);
}

// ---- corners ----------------------------------------------------------------------

TEST(CornerRecord, InitialValue) {
  // A fresh corner has an empty radius and an undrawn line, so it is neither enabled nor has a
  // line. It does start with inherit set, which stays that way until it is cleared or assigned.
  SCorner c;
  EXPECT_EQ(c.type, CornerType::Sharp);
  EXPECT_EQ(c.radius.text, "");
  EXPECT_EQ(c.line.width.text, "");
  EXPECT_EQ(c.line.style, LineStyle::None);
  EXPECT_EQ(c.image.zIndex, 1);
  EXPECT_TRUE(c.inherit);
  EXPECT_FALSE(c.enabled());
  EXPECT_FALSE(c.hasLine());
}

// enabled() needs a radius with a number above zero, so "0pt", "-3pt", "none" and "auto" all fail.
// hasLine() needs that and a drawn line as well. With "4pt" and "1pt  red" the double blank leaves
// the style empty, so the corner is enabled but has no line. With "0pt" even a solid line does not
// count.
TEST(CornerRecord, EnabledAndHasLine) {
  struct SCase {
    const char* radius;
    const char* line;
    bool enabled;
    bool hasLine;
  };
  for (const SCase& c : {SCase{"4pt", "1pt solid red", true, true}, SCase{"4pt", "1pt  red", true, false},
                         SCase{"2mm", "1pt dotted", true, true}, SCase{"0pt", "1pt solid red", false, false},
                         SCase{"-3pt", "1pt solid red", false, false}, SCase{"none", "1pt solid", false, false},
                         SCase{"auto", "1pt solid", false, false}}) {
    SCOPED_TRACE(std::string(c.radius) + " / " + c.line);
    // The type stays at its default Sharp throughout, so being enabled depends on the radius and
    // not on the corner being an arc.
    SCorner corner;
    corner.radius = SUnit(c.radius);
    corner.line = SLine::byStyle(c.line);
    EXPECT_EQ(corner.enabled(), c.enabled);
    EXPECT_EQ(corner.hasLine(), c.hasLine);
  }
}

// A corner holds two images that are treated differently. The line's image stays with the target,
// because the line is taken over by the rules of its own assignment. The corner's image is copied
// with the type, the radius and the inherit flag.
TEST(CornerRecord, AssignKeepsTheLineImageOnly) {
  SCorner source;
  source.type = CornerType::Arc;
  source.radius = SUnit("5pt");
  source.line = SLine::byStyle("1pt solid blue");
  source.line.image.id = "line-image";
  source.image.id = "corner-image";
  // Zero here and false below differ from the starting values 1 and true, so the checks would
  // notice if assign() skipped these fields.
  source.image.zIndex = 0;
  source.inherit = false;

  SCorner target;
  target.line.image.id = "kept";
  target.assign(source);
  EXPECT_EQ(target.type, CornerType::Arc);
  EXPECT_EQ(target.radius.text, "5pt");
  EXPECT_EQ(target.line.style, LineStyle::Solid);
  EXPECT_TRUE(target.line.color == SColor("blue"));
  EXPECT_EQ(target.line.image.id, "kept");
  EXPECT_EQ(target.image.id, "corner-image");
  EXPECT_EQ(target.image.zIndex, 0);
  EXPECT_FALSE(target.inherit);

  SCorner viaOperator;
  viaOperator.line.image.id = "kept";
  viaOperator = source;
  EXPECT_EQ(viaOperator.line.image.id, "kept");
  EXPECT_EQ(viaOperator.image.id, "corner-image");
  // The temporary was copy-constructed and so carries "line-image", but assigning it still leaves
  // the target's id alone.
  viaOperator = SCorner(source);
  EXPECT_EQ(viaOperator.line.image.id, "kept");

  // This "=" initialises a new object and is a copy construction, so the line's image comes along.
  // Splitting it into a declaration and an assignment would lose that image.
  SCorner copy = source;
  EXPECT_EQ(copy.line.image.id, "line-image");
}

}  // namespace
