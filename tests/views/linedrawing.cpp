// Drawing the lines of measured paragraphs: the operators of backgrounds, decorations,
// baseline shifts, tabs, fixed spaces, markers, inline images and grid lines around each
// line's text object, and the link boxes of the words.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "css/textstyles.h"
#include "pdf/graphics/paper.h"
#include "pdf/document/links.h"
#include "pdf/production/page.h"
#include "pdf/words/wordimage.h"
#include "pdf/words/wordleader.h"
#include "pdf/words/wordmarker.h"
#include "pdf/words/wordspace.h"
#include "pdf/words/wordtab.h"
#include "pdf/words/wordtext.h"
#include "tests/support/systemfiles.h"
#include "tests/views/viewsfixture.h"

namespace {

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// What stands before the line's text object, and the text object itself.
std::string beforeText(const std::string& ops) { return ops.substr(0, ops.find("BT\n")); }
std::string textObject(const std::string& ops) {
  const std::size_t at = ops.find("BT\n");
  return at == std::string::npos ? "" : ops.substr(at, ops.find("ET\n") + 3 - at);
}

class LineDrawing : public ViewsTest {
protected:
  std::unique_ptr<TPaper> paper;
  SPage page;

  // Measures the content (Courier 10pt: 6 points a character, baseline 10 points below the
  // top of a first line, descent 2.5) and makes the paper that draws its lines.
  void measure(const std::string& content, const std::string& sheet = "", float width = 120.0f) {
    load(content, sheet, width);
    measureAll();
    page.height = 800;
    paper = std::make_unique<TPaper>(doc.get());
    paper->setPage(&page);
    paper->beginPaintOrigon(nullptr);
  }
  std::vector<TTypographyView*> linesOf(std::size_t block = 0) const { return lines(root->childViews().at(block)); }
  TTypographyView* firstLine() const { return linesOf().at(0); }
  // The operators one line writes, one a line.
  std::string draw(TTypographyView* line) {
    graphics::TCanvas* c = paper->canvas();
    const std::size_t n = c->count();
    paper->drawTypography(line);
    std::string out;
    for (std::size_t i = n; i < c->count(); ++i) out += c->at(i)->operations() + "\n";
    return out;
  }

  // The look of the first word of the measured paragraph, changed by the function.
  template <class F>
  TWordLookPtr lookOf(F change) const {
    const TWordText* t = firstLine()->bands().at(0)->getWords().at(0)->asWordText();
    auto look = std::make_shared<SWordLook>(*t->look());
    change(*look);
    return look;
  }
  TWordLookPtr plainLook() const {
    return lookOf([](SWordLook&) {});
  }
  TWordPtr text(const std::string& t, const TWordLookPtr& look) {
    return std::make_shared<TWordText>(doc.get(), t, look, false);
  }
  // A line of the words on the measured paragraph's view, as its lines are made.
  TTypographyView* lineOf(const std::vector<TWordPtr>& words) {
    TView* block = root->childViews().at(0);
    auto* line = TView::create<TTypographyView>(block, Tag::P, "made", 0, 0.0f, nullptr);
    line->setupBandViews({}, block);
    for (const TWordPtr& w : words) line->bandView()->addForce(w);
    return line;
  }
};

TEST_F(LineDrawing, OneFontIsOneStringInOneTextObject) {
  measure("<p>ab cd</p>");
  EXPECT_EQ(draw(firstLine()),
            "q\nBT\n/F1 10.00 Tf\n0.000 0.000 0.000 rg\n1 0 0 -1 0.000 10.000 Tm\n(ab cd) Tj\nET\nQ\n");
}

TEST_F(LineDrawing, ABoldWordHasItsFontBeforeAndTheLineFontAfter) {
  static_cast<TTestFontsLib*>(g_fontsLib.get())->alias("courier", Weight::Bold, Style::Normal, "helvetica");
  measure("<p>a <b>b</b> c</p>");
  EXPECT_EQ(textObject(draw(firstLine())),
            "BT\n/F1 10.00 Tf\n0.000 0.000 0.000 rg\n1 0 0 -1 0.000 10.000 Tm\n(a ) Tj\n/F2 10.00 Tf\n(b) Tj\n"
            "/F1 10.00 Tf\n( c) Tj\nET\n");
}

// Shifted words get their font and a text matrix at their own x and shifted baseline;
// the next word goes back to the baseline.
TEST_F(LineDrawing, BaselineShifts) {
  struct SCase {
    const char* content;
    const char* text;
  };
  const SCase cases[] = {
      // Down by the line's descent (2.5), at half size.
      {"<p>H<sub>2</sub>O</p>",
       "(H) Tj\n/F1 5.00 Tf\n1 0 0 -1 6.000 12.500 Tm\n(2) Tj\n/F1 10.00 Tf\n1 0 0 -1 9.000 10.000 Tm\n(O) Tj\n"},
      // Up by the line's x-height.
      {"<p>x<sup>2</sup></p>", "(x) Tj\n/F1 5.00 Tf\n1 0 0 -1 6.000 5.740 Tm\n(2) Tj\n"},
      // A length moves it by that much; negative is up. The font is written again though
      // it has not changed, and the words after it come back.
      {"<p>a <inline style=\"baseline-shift: -4pt\">b</inline> c</p>",
       "(a ) Tj\n/F1 10.00 Tf\n1 0 0 -1 12.000 6.000 Tm\n(b ) Tj\n/F1 10.00 Tf\n1 0 0 -1 24.000 10.000 Tm\n(c) Tj\n"},
      // Not a length: no shift, yet back at the baseline it starts again.
      {"<p>a<inline style=\"baseline-shift: up\">b</inline></p>",
       "(a) Tj\n/F1 10.00 Tf\n1 0 0 -1 6.000 10.000 Tm\n(b) Tj\n"},
  };
  for (const SCase& c : cases) {
    measure(c.content);
    EXPECT_EQ(firstLine()->getDescent(), 2.5f);
    const std::string ops = textObject(draw(firstLine()));
    const std::string head = "BT\n/F1 10.00 Tf\n0.000 0.000 0.000 rg\n1 0 0 -1 0.000 10.000 Tm\n";
    EXPECT_EQ(ops, head + c.text + "ET\n") << c.content;
  }
}

// Decorations are drawn before the text object, one line for each run of words that
// share one decoration. Courier gives no underline metrics: a line of 0.05 of the size,
// 0.1 of the size below the baseline.
TEST_F(LineDrawing, Decorations) {
  struct SCase {
    const char* content;
    const char* lines;
  };
  const SCase cases[] = {
      // Two words and the space between them share one line; the word after ends it.
      {"<p>a <u>bc de</u> f</p>", "0.50 w\n[] 0 d 0.000 0.000 0.000 RG\n12.00 11.25 m\n42.00 11.25 l\nS\n"},
      // Another decoration starts a line of its own, with its own width and colour.
      {"<p><u>a</u><u style=\"text-decoration: 2pt solid red\">b</u></p>",
       "0.50 w\n[] 0 d 0.000 0.000 0.000 RG\n0.00 11.25 m\n6.00 11.25 l\nS\n2.00 w\n1.000 0.000 0.000 RG\n"
       "6.00 12.00 m\n12.00 12.00 l\nS\n"},
      // The kind's own word before the width does not hide the width.
      {"<p><u style=\"text-decoration: underline 2pt dashed red\">b</u></p>",
       "2.00 w\n[12.000] 0 d 1.000 0.000 0.000 RG\n0.00 12.00 m\n6.00 12.00 l\nS\n"},
      // Over the cap height (5.62), through the x-height (4.26) / 1.8.
      {"<p><inline style=\"text-decoration: overline\">ab</inline> "
       "<inline style=\"text-decoration: line-through\">cd</inline></p>",
       "0.50 w\n[] 0 d 0.000 0.000 0.000 RG\n0.00 4.63 m\n12.00 4.63 l\nS\n18.00 7.88 m\n30.00 7.88 l\nS\n"},
      // Both kinds of one decoration.
      {"<p><inline style=\"text-decoration: underline overline\">ab</inline></p>",
       "0.50 w\n[] 0 d 0.000 0.000 0.000 RG\n0.00 11.25 m\n12.00 11.25 l\nS\n0.00 4.63 m\n12.00 4.63 l\nS\n"},
      // A run that starts with a subscript lies under the subscript's baseline (2.5 lower),
      // with the width and distance of its size.
      {"<p>a <u><sub>2</sub></u></p>", "0.25 w\n[] 0 d 0.000 0.000 0.000 RG\n12.00 13.12 m\n15.00 13.12 l\nS\n"},
      // A run that starts normal keeps the baseline over a subscript inside it.
      {"<p><u>H<sub>2</sub>O</u></p>", "0.50 w\n[] 0 d 0.000 0.000 0.000 RG\n0.00 11.25 m\n15.00 11.25 l\nS\n"},
  };
  for (const SCase& c : cases) {
    measure(c.content);
    const std::string ops = draw(firstLine());
    EXPECT_EQ(beforeText(ops), std::string("q\nq\n") + c.lines + "Q\n") << c.content;
    EXPECT_EQ(count(textObject(ops), " l\n"), 0u) << c.content;
  }
  measure("<p>ab <inline style=\"text-decoration: none\">cd</inline></p>");
  EXPECT_EQ(draw(firstLine()).find(" l\n"), std::string::npos);
}

// A TrueType face brings its own underline distance and thickness (thousandths of the
// size, the distance negative below the baseline).
TEST_F(LineDrawing, UnderlineOfAFaceThatGivesItsMetrics) {
  measure("<p>x</p>");
  TFont* face = static_cast<TTestFontsLib*>(g_fontsLib.get())->find("dejavu sans", Weight::Normal, Style::Normal);
  ASSERT_TRUE(face) << missingSystemFile(kDejaVuSansFile);
  ASSERT_LT(face->underlinePosition(), 0.0f);
  ASSERT_GT(face->underlineThickness(), 0.0f);
  const std::int32_t key = doc->toSubsets(face, FontSubset::Cid, "ab");
  TWordPtr word = text("ab", lookOf([&](SWordLook& l) {
                         l.font = SFont::create(key, 20);
                         l.fontSubset = FontSubset::Cid;
                         l.decoration.decoration = Decoration::Underline;
                         l.decoration.line = SLine::def();
                         l.decoration.line.width = SUnit("auto");
                       }));
  TTypographyView* line = lineOf({word});
  const std::string ops = beforeText(draw(line));
  const float width = face->underlineThickness() / 1000.0f * 20.0f;
  const float y = line->top() + line->baseLine() - face->underlinePosition() / 1000.0f * 20.0f + width / 2.0f;
  char expected[160];
  std::snprintf(expected, sizeof expected, "q\nq\n%.2f w\n[] 0 d 0.000 0.000 0.000 RG\n0.00 %.2f m\n%.2f %.2f l\nS\nQ\n",
                width, y, word->width(), y);
  EXPECT_EQ(ops, expected);
}

TEST_F(LineDrawing, Backgrounds) {
  struct SCase {
    const char* content;
    const char* fills;
  };
  const SCase cases[] = {
      // From the first word's left edge to the last one's right edge, the band's height
      // down to its descent.
      {"<p>a <h>bc de</h> f</p>", "1.000 1.000 0.000 rg\n0.10 w\n1.000 1.000 0.000 RG\n12.00 0.00 30.00 12.50 re B\n"},
      // Another colour is a rectangle of its own.
      {"<p>a <h style=\"background-color: red\">b</h><h>c</h> d</p>",
       "1.000 0.000 0.000 rg\n0.10 w\n1.000 0.000 0.000 RG\n12.00 0.00 6.00 12.50 re B\n"
       "1.000 1.000 0.000 rg 1.000 1.000 0.000 RG\n18.00 0.00 6.00 12.50 re B\n"},
      // A word without background between two with one ends the first.
      {"<p><h>a</h>b<h>c</h></p>",
       "1.000 1.000 0.000 rg\n0.10 w\n1.000 1.000 0.000 RG\n0.00 0.00 6.00 12.50 re B\n12.00 0.00 6.00 12.50 re B\n"},
  };
  for (const SCase& c : cases) {
    measure(c.content);
    EXPECT_EQ(beforeText(draw(firstLine())), std::string("q\nq\n") + c.fills + "Q\n") << c.content;
  }
}

// Grid lines from the line's left to its right: the baseline alone, or six lines more
// (seven with a face that has an hhea ascent).
TEST_F(LineDrawing, LineGrids) {
  struct SCase {
    const char* sheet;
    std::size_t perLine;
  };
  for (const SCase& c : {SCase{"p { text-line-grids: none; }", 0}, SCase{"p { text-line-grids: baseline; }", 1},
                         SCase{"p { text-line-grids: all; }", 6}}) {
    measure("<p>aaaa bbbb cccc dddd eeee ffff</p>", c.sheet, 60);
    ASSERT_EQ(linesOf().size(), 3u);
    for (TTypographyView* l : linesOf()) {
      const std::string before = beforeText(draw(l));
      EXPECT_EQ(count(before, " m\n"), c.perLine) << c.sheet;
      EXPECT_EQ(count(before, " l\n"), c.perLine) << c.sheet;
    }
  }
  measure("<p>ab</p>", "p { text-line-grids: baseline; }");
  TTypographyView* line = firstLine();
  EXPECT_EQ(beforeText(draw(line)),
            "q\nq\n0.25 w\n[] 0 d 0.753 0.000 0.753 RG\n0.00 10.00 m\n12.00 10.00 l\nS\nQ\n");
}

TEST_F(LineDrawing, LineGridsOfATrueTypeFaceHaveSeven) {
  measure("<p>x</p>", "p { text-line-grids: all; }");
  TFont* face = static_cast<TTestFontsLib*>(g_fontsLib.get())->find("dejavu sans", Weight::Normal, Style::Normal);
  ASSERT_TRUE(face) << missingSystemFile(kDejaVuSansFile);
  const std::int32_t key = doc->toSubsets(face, FontSubset::Cid, "ab");
  TTypographyView* line = lineOf({text("ab", lookOf([&](SWordLook& l) {
                                    l.font = SFont::create(key, 10);
                                    l.fontSubset = FontSubset::Cid;
                                  }))});
  ASSERT_NE(line->getHheaAscent(), 0.0f);
  EXPECT_EQ(count(beforeText(draw(line)), " l\n"), 7u);
}

// Tabs, fixed spaces, markers and images move the text by "[-n] TJ" between runs,
// n = trunc(width x 1000 / size).
TEST_F(LineDrawing, DisplacementsBetweenRuns) {
  measure("<p>x</p>");
  const TWordLookPtr plain = plainLook();
  const TWordLookPtr red = lookOf([](SWordLook& l) { l.color = SColor("red"); });
  auto tab = [&](float w) {
    auto t = std::make_shared<TWordTab>(doc.get(), 36.0f, plain);
    t->TWordText::width(w);
    return t;
  };
  struct SCase {
    const char* name;
    std::vector<TWordPtr> words;
    const char* text;
  };
  const SCase cases[] = {
      {"tab", {text("ab", plain), tab(25.0f), text("cd", plain)}, "(ab) Tj [-2500] TJ (cd) Tj\n"},
      {"tab of a fraction", {text("ab", plain), tab(0.0126f), text("cd", plain)}, "(ab) Tj [-1] TJ (cd) Tj\n"},
      {"empty tab", {text("ab", plain), tab(0.0f), text("cd", plain)}, "(ab) Tj (cd) Tj\n"},
      // A fixed space is its displacement alone: its character is not shown as well.
      {"fixed space",
       {text("ab", plain), std::make_shared<TWordSpace>(doc.get(), plain, 7.5f, true), text("cd", plain)},
       "(ab) Tj [-750] TJ (cd) Tj\n"},
      {"space", {text("ab", plain), std::make_shared<TWordSpace>(doc.get(), plain, kNoNumber, false), text("cd", plain)},
       "(ab cd) Tj\n"},
      // A marker in its own colour, left-aligned, then the rest of its 20-point box.
      {"marker",
       {std::make_shared<TWordMarker>(doc.get(), "1.", 20.0f, red, true), text("ab", plain)},
       "1.000 0.000 0.000 rg (1.) Tj [-800] TJ 0.000 0.000 0.000 rg (ab) Tj\n"},
      // A marker that fills its box still writes its displacement.
      {"full marker", {std::make_shared<TWordMarker>(doc.get(), "1.", 12.0f, plain, true), text("ab", plain)},
       "(1.) Tj [0] TJ (ab) Tj\n"},
      {"image",
       {text("ab", plain), std::make_shared<TWordImage>(doc.get(), nullptr, SColor::absent(), "", 20.0f, 8.0f),
        text("cd", plain)},
       "(ab) Tj [-2000] TJ (cd) Tj\n"},
  };
  for (const SCase& c : cases) {
    const std::string ops = textObject(draw(lineOf(c.words)));
    EXPECT_EQ(ops, std::string("BT\n/F1 10.00 Tf\n0.000 0.000 0.000 rg\n1 0 0 -1 0.000 10.000 Tm\n") + c.text + "ET\n")
        << c.name;
  }
}

// A leader draws into its room; the text after it starts where the line put it.
TEST_F(LineDrawing, TextGoesOnAfterALeader) {
  measure("<p>x</p>");
  const TWordLookPtr plain = plainLook();
  TWordPtr after = text("cd", plain);
  TTypographyView* line =
      lineOf({text("ab", plain), std::make_shared<TWordLeader>(doc.get(), nullptr, ".", 0.0f, plain), after});
  const std::string ops = textObject(draw(line));
  EXPECT_EQ(ops, "BT\n/F1 10.00 Tf\n0.000 0.000 0.000 rg\n1 0 0 -1 0.000 10.000 Tm\n(ab) Tj (.) Tj\n"
                 "1 0 0 -1 18.000 10.000 Tm\n(cd) Tj\nET\n");
  EXPECT_EQ(after->left(), 18.0f);
}

// Inline images and rules come after the text object, and their lists are emptied.
TEST_F(LineDrawing, ImagesAndRulesAfterTheText) {
  measure("<p>x</p>");
  const TWordLookPtr plain = plainLook();
  // A 20 x 8 image in yellow, without a style: at the top of the line.
  auto image = std::make_shared<TWordImage>(doc.get(), nullptr, SColor("yellow"), "", 20.0f, 8.0f);
  TTypographyView* line = lineOf({text("ab", plain), image});
  SDrawRule rule;
  rule.line = SLine::def();
  rule.x = 5;
  rule.y = 6;
  rule.width = 10;
  paper->rulesToDraw().push_back(rule);
  std::string ops = draw(line);
  const std::string after = ops.substr(ops.find("ET\nQ\n") + 5);
  EXPECT_EQ(after,
            "q\n0.50 w\n0.000 0.000 0.000 RG [] 0 d\n5.00 6.00 m\n15.00 6.00 l\nS\nQ\n"
            "q\n1.000 1.000 0.000 rg\n0.10 w\n1.000 1.000 0.000 RG\n12.00 0.00 20.00 8.00 re B\nQ\n");
  EXPECT_TRUE(paper->rulesToDraw().empty());
  EXPECT_TRUE(paper->inlineImages().empty());

  // With a style: vertical-align middle centres it on baseline - lineHeight / 2.
  TImageStyle style(nullptr);
  style.initialize("vertical-align: middle; background-color: blue");
  auto styled = std::make_shared<TWordImage>(doc.get(), &style, SColor::absent(), "", 20.0f, 8.0f);
  line = lineOf({text("ab", plain), styled});
  ops = draw(line);
  const float centre = line->baseLine() - line->lineHeight() / 2.0f;
  char rect[64];
  std::snprintf(rect, sizeof rect, "12.00 %.2f 20.00 8.00 re B\n", centre - 4.0f);
  EXPECT_NE(ops.find(rect), std::string::npos) << ops;
}

// The link boxes of a line: one for each run of words with the same link, from the left
// of its first word to the right of its last, at the line's top.
TEST_F(LineDrawing, LinkBoxesOfWords) {
  measure("<p>a <inline link=\"t\">bc de</inline> f <inline link=\"u\">g</inline></p>"
          "<p><inline linkref=\"t\">x</inline> <inline linkref=\"u\">y</inline></p>");
  TLinks* links = doc->links();
  ASSERT_TRUE(links);
  for (TTypographyView* l : linesOf(0)) l->setLinksAndPageNums(links, 1);
  for (TTypographyView* l : linesOf(1)) l->setLinksAndPageNums(links, 1);
  const std::vector<SLinkObject> got = links->getLinksAt(1);
  ASSERT_EQ(got.size(), 2u);
  TTypographyView* line = firstLine();
  EXPECT_EQ(got[0].reference, "@t");
  EXPECT_EQ(got[0].box.left, line->paperLeft() + 12.0f);
  EXPECT_EQ(got[0].box.right, line->paperLeft() + 42.0f);
  EXPECT_EQ(got[0].box.top, line->paperTop());
  EXPECT_EQ(got[0].box.height, line->lineHeight());
  EXPECT_EQ(got[1].reference, "@u");
  EXPECT_EQ(got[1].box.left, line->paperLeft() + 60.0f);
  EXPECT_EQ(got[1].box.right, line->paperLeft() + 66.0f);
  const float second = linesOf(1).at(0)->paperTop();
  EXPECT_EQ(links->getDestination("@t"), SLinkDestination(1, second));
  EXPECT_EQ(links->getDestination("@u"), SLinkDestination(1, second));
  EXPECT_EQ(log().find("No link found by reference"), std::string::npos) << log();
}

}  // namespace
