// Font references, text decorations, decorated runs and text specs.
#include "commons/graphics/colornone.h"
#include "commons/graphics/font.h"
#include "commons/graphics/textdecoration.h"
#include "commons/graphics/textspecs.h"
#include "commons/nonumber.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// fontKey() and size() read without an argument and write with one. The two ways to give a size
// are not interchangeable: create() stores an unset size as it is, while the setter replaces it
// with 0. The default size is -1, so neither of them reproduces an untouched font.
TEST(Font, CreateAndSetters) {
  SFont initial;
  EXPECT_EQ(initial.fontKey(), 0);
  EXPECT_EQ(initial.size(), -1.0f);
  SFont f = SFont::create(3, 12.5f);
  EXPECT_EQ(f.fontKey(), 3);
  EXPECT_EQ(f.size(), 12.5f);
  EXPECT_TRUE(isNoNumber(SFont::create(1, kNoNumber).size()));  // stored unchanged
  f.size(kNoNumber);
  EXPECT_EQ(f.size(), 0.0f);  // the setter turns the unset value into 0
  f.size(9);
  EXPECT_EQ(f.size(), 9.0f);
  f.fontKey(7);
  EXPECT_EQ(f.fontKey(), 7);
}

// The line starts with the values of SLine::none(), with the width "none" and a square cap, and
// not as a default-constructed line, whose width text is empty and whose cap is butt.
TEST(TextDecoration, InitialValue) {
  STextDecoration d;
  EXPECT_EQ(d.line.width.text, "none");
  EXPECT_EQ(d.line.style, LineStyle::None);
  EXPECT_EQ(d.line.cap, LineCapStyle::Square);
  EXPECT_EQ(d.line.join, LineJoinStyle::Miter);
  EXPECT_NE(dynamic_cast<const TNone*>(d.line.color.space.get()), nullptr);
  // The first kind starts as NotGiven but the second as None. These are separate values, even
  // though enabled() treats both as no decoration.
  EXPECT_EQ(d.decoration, Decoration::NotGiven);
  EXPECT_EQ(d.secondDecoration, Decoration::None);
  EXPECT_FALSE(d.enabled());
}

// Two conditions must hold: the kind is neither NotGiven nor None, and the line is drawn. An
// underline with "1pt none red" fails the second, and so does a wavy one with "1pt  red", where
// the double blank gives an empty style. The second decoration stays None throughout, so it is not
// needed.
TEST(TextDecoration, EnabledNeedsAKindAndADrawnLine) {
  struct SCase {
    Decoration kind;
    const char* line;
    bool enabled;
  };
  for (const SCase& c : {SCase{Decoration::NotGiven, "1pt solid red", false}, SCase{Decoration::None, "1pt solid red", false},
                         SCase{Decoration::Underline, "1pt solid red", true}, SCase{Decoration::Overline, "1pt solid", true},
                         SCase{Decoration::LineThrough, "1pt dashed", true}, SCase{Decoration::Wavy, "1pt dotted", true},
                         SCase{Decoration::Underline, "1pt none red", false}, SCase{Decoration::Wavy, "1pt  red", false}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + " " + c.line);
    STextDecoration d;
    d.line = SLine::byStyle(c.line);
    d.decoration = c.kind;
    EXPECT_EQ(d.enabled(), c.enabled);
  }
}

// Two decorations are equal when their lines and both kinds agree. The line follows the rules of
// SLine, so images are ignored and a width without a number never matches.
TEST(TextDecoration, EqualityAndAssign) {
  STextDecoration a;
  a.line = SLine::byStyle("1pt solid red");
  a.decoration = Decoration::Underline;
  STextDecoration b = a;
  EXPECT_TRUE(a == b);
  b.line.image.id = "other";
  EXPECT_TRUE(a == b);  // line images are not compared
  b.secondDecoration = Decoration::Overline;
  EXPECT_FALSE(a == b);
  // This is assign(), so b gets back the line and kinds of a but keeps the image id "other". That
  // does not disturb the next check, because images are not compared.
  b = a;
  b.line.style = LineStyle::Dashed;
  EXPECT_TRUE(a != b);
  // The base decoration's line has no width number, so it equals nothing.
  EXPECT_FALSE(STextDecoration() == STextDecoration());

  STextDecoration target;
  target.line.image.id = "kept";
  a.line.image.id = "from";
  a.secondDecoration = Decoration::LineThrough;
  target.assign(a);
  EXPECT_EQ(target.line.width.text, "1pt");
  EXPECT_TRUE(target.line.color == SColor("red"));
  EXPECT_EQ(target.decoration, Decoration::Underline);
  EXPECT_EQ(target.secondDecoration, Decoration::LineThrough);
  EXPECT_EQ(target.line.image.id, "kept");
}

TEST(TextSequence, InitialValueAndAssign) {
  STextSequence s;
  // All seven measures start unset and not at 0, so they can be told apart from a measured zero.
  // The reserved field below does start at 0.
  for (float v : {s.x, s.width, s.fontSize, s.xHeight, s.capHeight, s.linePosition, s.lineThickness})
    EXPECT_TRUE(isNoNumber(v));
  EXPECT_EQ(s.reserved, 0);
  EXPECT_FALSE(s.color.enabled());

  STextSequence source;
  // Each number is used only once, so a value copied into the wrong field would be noticed.
  source.x = 1;
  source.width = 2;
  source.fontSize = 3;
  source.xHeight = 4;
  source.capHeight = 5;
  source.linePosition = 6;
  source.lineThickness = 7;
  source.reserved = 8;
  source.decoration.line = SLine::byStyle("1pt solid blue");
  source.decoration.line.image.id = "from";
  source.decoration.decoration = Decoration::Wavy;
  source.color = SColor("green");

  STextSequence target;
  target.decoration.line.image.id = "kept";
  // Assigning works its way down from the run to its decoration and then to the line, and at the
  // bottom the line's image is left out. The target therefore keeps its image id, although
  // everything around it is replaced.
  target.assign(source);
  EXPECT_EQ(target.x, 1.0f);
  EXPECT_EQ(target.width, 2.0f);
  EXPECT_EQ(target.fontSize, 3.0f);
  EXPECT_EQ(target.xHeight, 4.0f);
  EXPECT_EQ(target.capHeight, 5.0f);
  EXPECT_EQ(target.linePosition, 6.0f);
  EXPECT_EQ(target.lineThickness, 7.0f);
  EXPECT_EQ(target.reserved, 8);
  EXPECT_EQ(target.decoration.decoration, Decoration::Wavy);
  EXPECT_EQ(target.decoration.secondDecoration, Decoration::None);
  // This comparison works only because the width is 1pt. With the starting width "none" the two
  // lines would be unequal even after a correct assignment.
  EXPECT_TRUE(target.decoration.line == source.decoration.line);
  EXPECT_EQ(target.decoration.line.image.id, "kept");
  EXPECT_TRUE(target.color == SColor("green"));
}

// The initial font is that of a default SFont, with key 0 and size -1. assign() must take over the
// fields set on the source below, with the line's image as the exception.
TEST(TextSpecs, InitialValueAndAssign) {
  STextSpecs initial;
  EXPECT_EQ(initial.weight, Weight::Normal);
  EXPECT_EQ(initial.fontStyle, Style::Normal);
  EXPECT_EQ(initial.font.fontKey(), 0);
  EXPECT_EQ(initial.font.size(), -1.0f);
  EXPECT_EQ(initial.tracking, 0);
  EXPECT_FALSE(initial.color.enabled());
  EXPECT_FALSE(initial.secondColor.enabled());
  EXPECT_EQ(initial.decoration.secondDecoration, Decoration::None);

  STextSpecs source;
  source.weight = Weight::Bold;
  source.fontStyle = Style::Oblique;
  // A width with a number is needed for the decoration comparison further down to succeed.
  source.decoration.line = SLine::byStyle("0.5pt solid red");
  source.decoration.line.image.id = "from";
  source.decoration.decoration = Decoration::Underline;
  source.tracking = 25;
  source.textTransform = TextTransform::Uppercase;
  source.fontFamily = "DejaVu Sans";
  source.font = SFont::create(4, 11);
  source.color = SColor("navy");
  source.secondColor = SColor("yellow");
  source.baselineShift = "super";
  source.fontSubset = FontSubset::Standard;
  source.fontVariant = FontVariant::SmallCaps;

  STextSpecs target;
  target.decoration.line.image.id = "kept";
  target.assign(source);
  EXPECT_EQ(target.weight, Weight::Bold);
  EXPECT_EQ(target.fontStyle, Style::Oblique);
  EXPECT_TRUE(target.decoration == source.decoration);
  EXPECT_EQ(target.decoration.line.image.id, "kept");
  EXPECT_EQ(target.tracking, 25);
  EXPECT_EQ(target.textTransform, TextTransform::Uppercase);
  EXPECT_EQ(target.fontFamily, "DejaVu Sans");
  EXPECT_EQ(target.font, SFont::create(4, 11));
  EXPECT_TRUE(target.color == SColor("navy"));
  EXPECT_TRUE(target.secondColor == SColor("yellow"));
  EXPECT_EQ(target.baselineShift, "super");
  EXPECT_EQ(target.fontSubset, FontSubset::Standard);
  EXPECT_EQ(target.fontVariant, FontVariant::SmallCaps);

  // Copy construction takes the line's image too, which assign() above left out.
  STextSpecs copy = source;
  EXPECT_EQ(copy.decoration.line.image.id, "from");
}

// "=" is the records' assign(), from a named value and from a temporary alike; copy
// construction takes everything.
TEST(TextRecords, AssignmentOperatorIsAssign) {
  STextDecoration deco;
  deco.line = SLine::byStyle("1pt solid red");
  deco.line.image.id = "from";
  deco.decoration = Decoration::Overline;
  STextDecoration d;
  d.line.image.id = "kept";
  d = deco;
  EXPECT_EQ(d.line.image.id, "kept");
  EXPECT_EQ(d.decoration, Decoration::Overline);
  // The temporary does carry "from", as the check below on the same expression shows, so it is the
  // assignment that leaves the image out.
  d = STextDecoration(deco);
  EXPECT_EQ(d.line.image.id, "kept");
  EXPECT_EQ(STextDecoration(deco).line.image.id, "from");

  STextSequence seq;
  seq.x = 9;
  seq.decoration = deco;  // the sequence's own line image (none) stays
  EXPECT_EQ(seq.decoration.line.image.id, "");
  STextSequence s;
  s.decoration.line.image.id = "kept";
  s = seq;
  EXPECT_EQ(s.x, 9.0f);
  EXPECT_EQ(s.decoration.line.image.id, "kept");
  // The moved run has an empty image id, so a plain member-by-member move would clear "kept".
  s = std::move(seq);
  EXPECT_EQ(s.decoration.line.image.id, "kept");

  STextSpecs specs;
  specs.decoration.line.image.id = "kept";
  STextSpecs other;
  other.fontFamily = "Serif";
  other.decoration.line.image.id = "from";
  specs = other;
  EXPECT_EQ(specs.fontFamily, "Serif");
  EXPECT_EQ(specs.decoration.line.image.id, "kept");
  // The rule for nested images has to hold for temporaries of the outermost record as well, two
  // levels above the line.
  specs = STextSpecs(other);
  EXPECT_EQ(specs.decoration.line.image.id, "kept");
}

}  // namespace
