// Text properties: alignment by the parent's kind, indentation, tracking, line height,
// leading, colour and the word-taking steps of the decoration.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "commons/errors.h"
#include "commons/graphics/color.h"
#include "commons/graphics/textdecoration.h"
#include "commons/tags.h"
#include "css/canvasstyles.h"
#include "css/style.h"
#include "css/textstyles.h"
#include "css/viewstyle.h"
#include "tests/css/viewfixture.h"

namespace {

// Checks what a view style answers for its text properties once it has been filled from
// declaration text. Most tests send a table of cases through view(), which needs no sheet, and
// compare the getters with the expected answers. The decoration tests also pass in a base from
// viewBase(), because getTextDecoration works its result out against that base on each call.
// Colours are compared in the text form of toStr, and colour() gives the same form for an expected
// name. Parents are handed over as raw pointers, so the tests hold each parent in a local while
// its child is read.
std::string colour(const char* name) { return SColor(std::string(name)).toStr(); }

// One row gives the parent's tag and declarations, the child's declarations and both expected
// answers. The last line has its own column because it can differ: under Body, justify gives Left
// for the last line, while right gives Right for both.
struct SAlignCase {
  Tag parentTag;  // Tag::None: no parent style
  const char* parentCss;
  const char* css;
  TextAlign align;
  TextAlign last;
};

// Rectangle, Diamond and Doc parents only change the default to Center, so the child's own
// "text-align: right" still wins. Ellipse and Circle parents force Center: the same declaration
// under Ellipse changes nothing.
TEST(Text, AlignmentByTheParentsKind) {
  const SAlignCase cases[] = {
      {Tag::None, "", "", TextAlign::Left, TextAlign::Left},
      {Tag::Body, "", "", TextAlign::Left, TextAlign::Left},
      {Tag::Rectangle, "", "", TextAlign::Center, TextAlign::Center},
      {Tag::Diamond, "", "", TextAlign::Center, TextAlign::Center},
      {Tag::Doc, "", "", TextAlign::Center, TextAlign::Center},
      {Tag::Rectangle, "", "text-align: right", TextAlign::Right, TextAlign::Right},
      {Tag::Ellipse, "", "", TextAlign::Center, TextAlign::Center},
      {Tag::Ellipse, "", "text-align: right", TextAlign::Center, TextAlign::Center},
      {Tag::Circle, "", "text-align: justify", TextAlign::Center, TextAlign::Center},
      {Tag::Body, "", "text-align: justify", TextAlign::Justify, TextAlign::Left},
      {Tag::Body, "", "text-align: right", TextAlign::Right, TextAlign::Right},
      {Tag::Body, "", "text-align: Justify; text-align-last: center", TextAlign::Justify, TextAlign::Center},
      {Tag::Body, "text-align: center", "", TextAlign::Center, TextAlign::Center},
      {Tag::Body, "text-align-last: right", "text-align: justify", TextAlign::Justify, TextAlign::Right},
      {Tag::Body, "", "text-align: start", TextAlign::Left, TextAlign::Left},
  };
  for (const SAlignCase& c : cases) {
    SCOPED_TRACE(std::string(tag2Str(c.parentTag)) + " | " + c.parentCss + " | " + c.css);
    // Built for Tag::None too, but the next line then passes nullptr, so that row reads a style
    // with no parent at all. It is declared before the child so that it is destroyed after it.
    auto parent = view(c.parentCss, nullptr, c.parentTag);
    auto s = view(c.css, c.parentTag == Tag::None ? nullptr : parent.get());
    EXPECT_EQ(s->textAlign(), c.align);
    EXPECT_EQ(s->textAlignLast(), c.last);
  }
}

// Here the parent is a TRectangleStyle object and not a TViewStyle carrying Tag::Rectangle, so
// centring must hold for the class as well as for the tag.
TEST(Text, CaptionsAreCentredLikeRectangles) {
  TRectangleStyle caption(nullptr);  // what the factory makes for a caption
  auto s = view("", &caption);
  EXPECT_EQ(s->textAlign(), TextAlign::Center);
}

// A declared indent counts only when the text is left-aligned or justified; centred or
// right-aligned text answers 0. Lengths come back in points: 5mm is 5 / 25.4 * 72 = 14.173229. A
// negative indent keeps its sign, and "auto" gives 0.
TEST(Text, IndentOnlyForLeftAndJustified) {
  struct SCase {
    const char* css;
    float points;
  };
  // Each element names SCase because the loop deduces the list's type from its elements; bare
  // inner braces would not compile.
  for (const SCase& c : {SCase{"text-indent: 5mm; text-align: center", 0.0f},
                         SCase{"text-indent: 5mm; text-align: right", 0.0f},
                         SCase{"text-indent: 5mm; text-align: justify", 14.173229f},
                         SCase{"text-indent: 5mm", 14.173229f}, SCase{"", 0.0f}, SCase{"text-indent: auto", 0.0f},
                         SCase{"text-indent: -1cm", -28.346457f}}) {
    SCOPED_TRACE(c.css);
    EXPECT_NEAR(view(c.css)->textIndent(), c.points, 1e-4f);
  }
  // 1in is 72 points. Neither style declares an alignment, so both are left-aligned and the
  // inherited indent is not suppressed.
  auto parent = view("text-indent: 1in");
  EXPECT_FLOAT_EQ(view("", parent.get())->textIndent(), 72.0f);  // inherited
}

// Covers the answers without a declaration, the fallback for words that cannot be read, and which
// properties come down from a parent.
TEST(Text, WordsAndLengths) {
  EXPECT_EQ(view("")->baselineShift(), "normal");
  TSuperScriptStyle sup(nullptr);
  EXPECT_EQ(sup.baselineShift(), "super");
  TSubScriptStyle sub(nullptr);
  EXPECT_EQ(sub.baselineShift(), "sub");
  EXPECT_EQ(view("baseline-shift: -4pt")->baselineShift(), "-4pt");

  EXPECT_EQ(view("tracking: 200")->tracking(), 200);
  // A word that is no number gives 0, the same answer as no declaration.
  EXPECT_EQ(view("tracking: wide")->tracking(), 0);
  EXPECT_EQ(view("tracking: -20")->tracking(), -20);
  // Three properties are declared together on the parent, yet only text-transform reaches the
  // child.
  auto parent = view("tracking: 50; text-transform: uppercase; text-line-grids: all");
  auto child = view("", parent.get());
  EXPECT_EQ(child->tracking(), 0);  // not inherited
  EXPECT_EQ(child->textTransform(), TextTransform::Uppercase);
  EXPECT_EQ(child->textLineGrids(), TextLineGrids::None);
  // Shows that the parent did read "all", so the child's None comes from the missing inheritance
  // and not from an unreadable value.
  EXPECT_EQ(parent->textLineGrids(), TextLineGrids::All);
  EXPECT_EQ(view("text-line-grids: baseline")->textLineGrids(), TextLineGrids::Baseline);

  EXPECT_EQ(view("")->lineHeight().text, "auto");
  EXPECT_EQ(view("line-height: AUTO")->lineHeight().text, "auto");
  EXPECT_EQ(view("line-height: 16pt")->lineHeight().text, "16pt");

  // A line height suppresses the leading: 12pt is declared but the answer is "none". The next line
  // has the same leading without a line height and gets "12pt".
  EXPECT_EQ(view("leading-space: 12pt; line-height: 16pt")->leadingSpace().text, "none");
  EXPECT_EQ(view("leading-space: 12pt")->leadingSpace().text, "12pt");
  EXPECT_EQ(view("leading-space: auto")->leadingSpace().text, "none");
  EXPECT_EQ(view("")->leadingSpace().text, "none");
  auto leadingParent = view("leading-space: 12pt");
  EXPECT_EQ(view("", leadingParent.get())->leadingSpace().text, "none");  // own style only

  EXPECT_EQ(view("")->color().toStr(), colour("black"));
  // The colour passes through two levels, since mid declares nothing itself. Both navy and mid
  // must stay alive while the innermost style is read.
  auto navy = view("color: navy");
  auto mid = view("", navy.get());
  EXPECT_EQ(view("", mid.get())->color().toStr(), colour("navy"));
}

// The base as the view style hands it over: no kind, second kind none.
STextDecoration viewBase() {
  STextDecoration b;
  // SLine::none() has the width text "none" and a colour that is not enabled. The tests below use
  // these to tell an untouched line from one that was built.
  b.line = SLine::none();
  // The two kinds mark "still open" differently: NotGiven lets the first kind be filled, while the
  // second is filled only from None.
  b.decoration = Decoration::NotGiven;
  b.secondDecoration = Decoration::None;
  return b;
}

// One row gives the declarations and the parts of the resulting decoration. "black" and "auto" are
// the answers when the words name no colour or thickness and no color property is set.
struct SDecorationCase {
  const char* css;
  Decoration kind;
  Decoration second;
  LineStyle style;
  const char* colour;
  const char* width;
};

// Each step takes one word it understands. In "overline underline dashed" the kinds become
// Overline then Underline, and dashed sets the line style. A repeated kind does not become the
// second one, and of "3pt 4pt" the first thickness wins. With no kind word, as in "blue", the kind
// is Underline. "pink" is read as a colour although it contains the letters "in".
TEST(Text, DecorationTakesOneWordPerStep) {
  const SDecorationCase cases[] = {
      {"text-decoration: 2pt solid red", Decoration::Underline, Decoration::None, LineStyle::Solid, "red", "2pt"},
      {"text-decoration: line-through", Decoration::LineThrough, Decoration::None, LineStyle::Solid, "black", "auto"},
      {"text-decoration: line-through; color: green", Decoration::LineThrough, Decoration::None, LineStyle::Solid,
       "green", "auto"},
      {"text-decoration: underline dotted 1pt blue", Decoration::Underline, Decoration::None, LineStyle::Dotted,
       "blue", "1pt"},
      {"text-decoration: overline underline dashed", Decoration::Overline, Decoration::Underline, LineStyle::Dashed,
       "black", "auto"},
      {"text-decoration: underline underline", Decoration::Underline, Decoration::None, LineStyle::Solid, "black",
       "auto"},
      {"text-decoration: wavy 0.5mm", Decoration::Wavy, Decoration::None, LineStyle::Solid, "black", "0.5mm"},
      {"text-decoration: blue", Decoration::Underline, Decoration::None, LineStyle::Solid, "blue", "auto"},
      // A word with the letters of a unit but no number is no thickness.
      {"text-decoration: underline blink", Decoration::Underline, Decoration::None, LineStyle::Solid, "black",
       "auto"},
      {"text-decoration: underline pink 1in", Decoration::Underline, Decoration::None, LineStyle::Solid, "pink",
       "1in"},
      {"text-decoration: 3pt 4pt", Decoration::Underline, Decoration::None, LineStyle::Solid, "black", "3pt"},
  };
  for (const SDecorationCase& c : cases) {
    SCOPED_TRACE(c.css);
    // Each row gets a new base, so nothing found for one row can carry over to the next.
    const STextDecoration d = view(c.css)->getTextDecoration(viewBase());
    EXPECT_EQ(d.decoration, c.kind);
    EXPECT_EQ(d.secondDecoration, c.second);
    EXPECT_EQ(d.line.style, c.style);
    EXPECT_EQ(d.line.color.toStr(), colour(c.colour));
    EXPECT_EQ(d.line.width.text, c.width);
  }
}

TEST(Text, DecorationNoneAndTheBase) {
  const STextDecoration base = viewBase();
  // "none" wins over the words after it: neither 2pt nor red reaches the line, which stays as in
  // the base.
  const STextDecoration none = view("text-decoration: none 2pt red")->getTextDecoration(base);
  EXPECT_EQ(none.decoration, Decoration::None);
  EXPECT_EQ(none.line.style, base.line.style);
  EXPECT_EQ(none.line.width.text, "none");
  EXPECT_FALSE(none.line.color.enabled());

  // A text colour alone makes no decoration; the base comes back with its kind still NotGiven.
  const STextDecoration absent = view("color: red")->getTextDecoration(base);
  EXPECT_EQ(absent.decoration, Decoration::NotGiven);
  EXPECT_EQ(absent.line.width.text, "none");

  // A base that has its kind keeps it; a second kind of 0 is never filled.
  STextDecoration given = base;
  given.decoration = Decoration::Overline;
  given.secondDecoration = Decoration::NotGiven;
  // The word underline finds no place here, since the first kind is taken and the second is not
  // open. The line style is still read, so double takes effect.
  const STextDecoration d = view("text-decoration: underline double")->getTextDecoration(given);
  EXPECT_EQ(d.decoration, Decoration::Overline);
  EXPECT_EQ(d.secondDecoration, Decoration::NotGiven);
  EXPECT_EQ(d.line.style, LineStyle::Double);

  // Not inherited.
  auto parent = view("text-decoration: underline");
  EXPECT_EQ(view("", parent.get())->getTextDecoration(base).decoration, Decoration::NotGiven);
}

// Broken values must not make a getter raise. The loop checks only that, not the answers; the
// lines after it check some fallbacks.
TEST(Text, HostileValues) {
  for (const char* css : {"text-align: ;", "text-decoration: \"\"", "text-decoration: , , ,", "color: \"\"",
                          "line-height: \xff", "text-indent: none", "tracking: \"\"", "tracking: 1x5",
                          "text-decoration: !important", "leading-space: , ", "baseline-shift: \"\" \"\"",
                          "text-decoration: underline 1e40pt"}) {
    SCOPED_TRACE(css);
    // Filled outside EXPECT_NO_THROW, so an exception while reading the declarations would end the
    // test instead of being counted against the getters.
    auto s = view(css);
    // All getters share one block, so the first that raises hides the ones after it for that
    // value. SCOPED_TRACE names the value but not the getter.
    EXPECT_NO_THROW({
      (void)s->textAlign();
      (void)s->textAlignLast();
      (void)s->baselineShift();
      (void)s->textTransform();
      (void)s->textLineGrids();
      (void)s->textIndent();
      (void)s->tracking();
      (void)s->lineHeight();
      (void)s->leadingSpace();
      (void)s->color();
      (void)s->getTextDecoration(viewBase());
    });
  }
  // Whole numbers that are not whole, and unreadable lengths, are passed over.
  EXPECT_EQ(view("tracking: 1.5")->tracking(), 0);
  // 1e3 equals 1000, but the exponent form is not accepted as a whole number.
  EXPECT_EQ(view("tracking: 1e3")->tracking(), 0);
  // The number is beyond 2147483647, the largest 32-bit integer; the answer is 0 and not a clamped
  // or wrapped number.
  EXPECT_EQ(view("tracking: 99999999999")->tracking(), 0);
  EXPECT_EQ(view("text-indent: 1-2pt")->textIndent(), 0.0f);
  // The decoration is worked out against a base each time, not cached: it still raises.
  EXPECT_THROW((void)view("text-decoration: underline 1-2pt")->getTextDecoration(viewBase()), EConvertError);
}

}  // namespace
