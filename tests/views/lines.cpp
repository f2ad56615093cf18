// Paragraph lines in Courier 10pt (every glyph 6 points wide): which line takes each
// word and where it starts, justified spaces and the last line, line heights, the
// first-line indent, and the paragraphs that must end whatever they hold.
#include <cmath>

#include "tests/views/viewsfixture.h"

using Lines = ViewsTest;

namespace {

const char* kFox = "<p>the quick brown fox jumps over the lazy dog</p>";

std::vector<float> lefts(TTypographyView* line) {
  std::vector<float> out;
  for (TBandView* b : line->bands())
    for (const TWordPtr& w : b->getWords())
      if (!w->isSpace()) out.push_back(b->left() + w->left());
  return out;
}

}  // namespace

TEST_F(Lines, WordsBreakWhereTheColumnEnds) {
  load(kFox);
  measureAll();
  TView* p = blocks()[0]->view();
  ASSERT_NE(p, nullptr);
  // 20 characters a line; a space that ends exactly at the edge still fits.
  EXPECT_EQ(texts(p), (std::vector<std::string>{"the_quick_brown_fox_", "jumps_over_the_lazy_", "dog"}));
  for (TTypographyView* l : lines(p)) l->_calculateWordPositions();
  EXPECT_EQ(lefts(lines(p)[0]), (std::vector<float>{0, 24, 60, 96}));
  EXPECT_EQ(lefts(lines(p)[1]), (std::vector<float>{0, 36, 66, 90}));
}

TEST_F(Lines, JustifiedSpacesAndTheLastLine) {
  struct SCase {
    const char* sheet;
    std::vector<float> first;  // word starts of the first line
    std::vector<float> last;   // of the last line
  };
  const SCase cases[] = {
      // 24 points of slack over three inner spaces: 8-point spaces; the last line left.
      {"p { text-align: justify; }", {0, 26, 64, 102}, {0}},
      {"p { text-align: justify; text-align-last: right; }", {0, 26, 64, 102}, {102}},
      {"p { text-align: right; }", {6, 30, 66, 102}, {102}},
      {"p { text-align: center; }", {3, 27, 63, 99}, {51}},
      // Stretched as justified; a last line of one word has no space to stretch.
      {"p { text-align: stretched; }", {0, 26, 64, 102}, {0}},
  };
  for (const SCase& c : cases) {
    load(kFox, c.sheet);
    measureAll();
    auto ls = lines(blocks()[0]->view());
    ASSERT_EQ(ls.size(), 3u) << c.sheet;
    for (TTypographyView* l : ls) l->_calculateWordPositions();
    EXPECT_EQ(lefts(ls[0]), c.first) << c.sheet;
    EXPECT_EQ(lefts(ls[2]), c.last) << c.sheet;
  }
}

TEST_F(Lines, OneLineParagraphIsNeverJustified) {
  load("<p>a b c</p>", "p { text-align: justify; }");
  measureAll();
  auto ls = lines(blocks()[0]->view());
  ASSERT_EQ(ls.size(), 1u);
  ls[0]->_calculateWordPositions();
  EXPECT_EQ(lefts(ls[0]), (std::vector<float>{0, 12, 24}));
}

// A stretched paragraph's only line fills it: 102 points of slack over two spaces.
TEST_F(Lines, AStretchedParagraphFillsItsOnlyLine) {
  load("<p>a b c</p>", "p { text-align: stretched; }");
  measureAll();
  auto ls = lines(blocks()[0]->view());
  ASSERT_EQ(ls.size(), 1u);
  ls[0]->_calculateWordPositions();
  EXPECT_EQ(lefts(ls[0]), (std::vector<float>{0, 57, 114}));
}

TEST_F(Lines, LineHeights) {
  struct SCase {
    const char* sheet;
    float first;  // without the descent
    float later;
    bool laterWithDescent;
  };
  // d is the descent of Courier at 10pt; auto heights follow the font size. A later auto
  // line is d + X - the previous line's descent, X the leading space or h + that descent.
  const SCase cases[] = {
      {"p { line-height: 14pt; }", 14, 14, false},
      // A percentage is of the font size.
      {"p { line-height: 150%; }", 15, 15, false},
      {"", 10, 10, true},
      // Set on the paragraph, not on its text: the lines still take it.
      {"p { leading-space: 16pt; }", 10, 16, false},
      {"p { leading-space: auto; }", 10, 10, true},
      // A set line height wins over the leading space.
      {"p { leading-space: 16pt; line-height: 14pt; }", 14, 14, false},
  };
  for (const SCase& c : cases) {
    load(kFox, c.sheet);
    measureAll();
    auto ls = lines(blocks()[0]->view());
    ASSERT_EQ(ls.size(), 3u);
    const float d = ls[0]->getDescent();
    EXPECT_GT(d, 0.0f);
    EXPECT_FLOAT_EQ(ls[0]->height(), c.first + d) << c.sheet;
    const float later = c.laterWithDescent ? c.later + d : c.later;
    EXPECT_FLOAT_EQ(ls[1]->height(), later) << c.sheet;
    EXPECT_FLOAT_EQ(ls[2]->height(), later) << c.sheet;
    // Lines stack: each starts where the one before ends.
    EXPECT_FLOAT_EQ(ls[1]->top(), ls[0]->height()) << c.sheet;
    EXPECT_FLOAT_EQ(ls[2]->top(), ls[0]->height() + ls[1]->height()) << c.sheet;
    EXPECT_FLOAT_EQ(blocks()[0]->view()->height(), ls[0]->height() + ls[1]->height() + ls[2]->height());
  }
}

TEST_F(Lines, TextIndentOnTheFirstLineOnly) {
  load(kFox, "p { text-indent: 12pt; }");
  measureAll();
  // Two characters of indent: "fox" no longer fits the first line.
  EXPECT_EQ(texts(blocks()[0]->view()), (std::vector<std::string>{"the_quick_brown_", "fox_jumps_over_the_", "lazy_dog"}));
  auto ls = lines(blocks()[0]->view());
  for (TTypographyView* l : ls) l->_calculateWordPositions();
  EXPECT_FLOAT_EQ(ls[0]->textIndent(), 12.0f);
  EXPECT_FLOAT_EQ(ls[1]->textIndent(), 0.0f);
  EXPECT_EQ(lefts(ls[0]), (std::vector<float>{12, 36, 72}));
  EXPECT_EQ(lefts(ls[1]), (std::vector<float>{0, 24, 60, 90}));
}

// A centred float cuts the first line in two bands: only the first takes the indent.
TEST_F(Lines, TextIndentOnTheFirstBandOnly) {
  load(std::string("<p class=\"c\">x</p>") + kFox, "p { text-indent: 12pt; } .c { float: center; width: 40pt; }");
  measureAll();
  auto ls = lines(blocks()[1]->view());
  ASSERT_GE(ls.size(), 2u);
  ASSERT_EQ(ls[0]->getBandViewsCount(), 2);
  std::vector<TBandView*> first = ls[0]->bands();
  EXPECT_FLOAT_EQ(first[0]->textIndent(), 12.0f);
  EXPECT_FLOAT_EQ(first[1]->textIndent(), 0.0f);
  EXPECT_FLOAT_EQ(first[1]->left(), 80.0f);
  EXPECT_EQ(texts(blocks()[1]->view())[0], "the_|quick_");
  for (TTypographyView* l : ls) l->_calculateWordPositions();
  EXPECT_EQ(lefts(ls[0]), (std::vector<float>{12, 80}));
  // Setting it again keeps the later bands at 0.
  first[1]->textIndent(30.0f);
  EXPECT_FLOAT_EQ(first[1]->textIndent(), 0.0f);
  for (TBandView* b : ls[1]->bands()) EXPECT_FLOAT_EQ(b->textIndent(), 0.0f);
}

TEST_F(Lines, ParagraphsThatMustEnd) {
  struct SCase {
    const char* content;
    std::vector<std::string> lines;
  };
  const SCase cases[] = {
      // Wider than the column: placed alone on its line.
      {"<p>a abcdefghijklmnopqrstuvwxyz b</p>", {"a_", "abcdefghijklmnopqrstuvwxyz", "b"}},
      {"<p></p>", {""}},
      {"<p>   </p>", {""}},
      // Inline elements, an empty one included, measure into the same lines.
      {"<p>x <b>bold</b> y</p>", {"x_bold_y"}},
      {"<p>a<i></i> c</p>", {"a_c"}},
      {"<p>one <i>two <b>three four</b></i> five six</p>", {"one_two_three_four_", "five_six"}},
  };
  for (const SCase& c : cases) {
    load(c.content);
    measureAll();
    if (HasFatalFailure()) return;
    TView* p = blocks()[0]->view();
    ASSERT_NE(p, nullptr) << c.content;
    EXPECT_EQ(texts(p), c.lines) << c.content;
    // A text of blanks is still measured once.
    if (std::string(c.content) == "<p>   </p>") {
      EXPECT_EQ(blocks()[0]->child()->maxCountMeasurements(), 1u);
    }
  }
}

TEST_F(Lines, EmptyParagraphHasOneLineOfItsFontSize) {
  load("<p></p><collection></collection>");
  measureAll();
  auto ls = lines(blocks()[0]->view());
  ASSERT_EQ(ls.size(), 1u);
  EXPECT_FLOAT_EQ(ls[0]->height(), 12.0f);  // 10pt + 2
  EXPECT_FALSE(blocks()[1]->view()->hasChildViews());
}

TEST_F(Lines, SerialsAndLineNumbers) {
  load(kFox);
  measureAll();
  auto ls = lines(blocks()[0]->view());
  ASSERT_EQ(ls.size(), 3u);
  const std::string s = ls[0]->serial();
  EXPECT_EQ(ls[2]->serial(), s);
  EXPECT_EQ(ls[0]->lineNumber(), 0u);
  EXPECT_EQ(ls[2]->serialWithLineNumber(), s + "-2");
  EXPECT_EQ(blocks()[0]->view()->checkTypographyPlacement(ls[0]), Placement::First);
  EXPECT_EQ(blocks()[0]->view()->checkTypographyPlacement(ls[1]), Placement::Middle);
  EXPECT_EQ(blocks()[0]->view()->checkTypographyPlacement(ls[2]), Placement::Last);
  EXPECT_TRUE(blocks()[0]->view()->isDone());
}
