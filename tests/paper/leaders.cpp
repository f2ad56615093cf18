// Leaders written into a line's text object: dots as one string or one string each,
// aligned to the tab grid, the second leader's extra dot, blank room, and rules recorded
// for the line to stroke after its text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "css/leaderstyle.h"
#include "fnt/fonthelveticastand.h"
#include "pdf/graphics/paper.h"
#include "pdf/production/page.h"
#include "pdf/words/wordleader.h"
#include "tests/support/drawdoc.h"

namespace {

// Helvetica 10pt: a full stop is 2.78 points wide.
struct SLeaderFixture {
  SLeaderFixture() : paper(&doc) {
    page.height = 800;
    paper.setPage(&page);
    paper.beginPaintOrigon(nullptr);
    canvas = paper.canvas();
    TFont* font = fonts.proxy->add(std::make_unique<TFontHelveticaStandard>());
    key = doc.toSubsets(font, FontSubset::Standard, ".");
    canvas->font(SFont::create(key, 10));
  }
  // A leader of the style at x in its band, tab-stop distance t.
  std::shared_ptr<TWordLeader> leader(const std::string& css, float x = 0.0f, float t = kNoNumber,
                                      const std::string& pattern = ".") {
    style = std::make_unique<TLeaderStyle>(nullptr);
    style->initialize(css);
    auto w = std::make_shared<TWordLeader>(&doc, style.get(), pattern, t, SFont::create(key, 10));
    w->left(x);
    return w;
  }
  // What _drawLeader writes, and its answer.
  std::string draw(TWordLeader* w, float& answer, float x0 = 0.0f, float bandLeft = 0.0f, float available = 200.0f,
                   std::int32_t index = 0) {
    const std::size_t n = canvas->count();
    answer = paper._drawLeader(w, 30.0f, x0, bandLeft, available, index);
    std::string out;
    for (std::size_t i = n; i < canvas->count(); ++i) out += canvas->at(i)->operations() + "\n";
    return out;
  }

  SFontsLibGuard fonts;
  TDrawDocument doc;
  SPage page;
  TPaper paper;
  graphics::TCanvas* canvas = nullptr;
  std::int32_t key = 0;
  std::unique_ptr<TLeaderStyle> style;
};

// What one leader of the style writes on a fresh paper, its answer and the rules it
// records: at x in its band, with the tab-stop distance t.
struct SDrawn {
  std::string ops;
  float answer = 0.0f;
  std::vector<SDrawRule> rules;
  float blank = 0.0f;  // the measured width of the leader's pattern
};

SDrawn drawn(const std::string& css, float x = 0.0f, float t = kNoNumber, float x0 = 0.0f, float bandLeft = 0.0f,
             float available = 200.0f, std::int32_t index = 0, const std::string& pattern = ".") {
  SLeaderFixture f;
  auto w = f.leader(css, x, t, pattern);
  SDrawn out;
  out.blank = w->width();
  out.ops = f.draw(w.get(), out.answer, x0, bandLeft, available, index);
  out.rules = f.paper.rulesToDraw();
  return out;
}

// The dots a plain leader shows over the width.
std::string dotsOf(float width, std::uint32_t index = 0) {
  SLeaderFixture f;
  return f.leader("")->getDots(width, index);
}

}  // namespace

TEST(Leaders, DotsAsOneString) {
  const std::string dots = dotsOf(100.0f);
  EXPECT_EQ(dots, std::string(36, '.'));
  SDrawn d = drawn("width: 100pt");
  EXPECT_EQ(d.ops, "(" + dots + ") Tj\n");
  EXPECT_EQ(d.answer, 100.0f);
  // The second leader of the band has one dot more; space-end follows as room.
  const std::string more = dotsOf(96.0f, 1);
  EXPECT_EQ(more, std::string(35, '.') + ".");
  d = drawn("width: 100pt; space-end: 4pt", 0, kNoNumber, 0, 0, 200, 1);
  EXPECT_EQ(d.ops, "(" + more + ") Tj [-400] TJ\n");
  EXPECT_EQ(d.answer, 96.0f);
}

TEST(Leaders, DotsOfAPatternWidth) {
  // Three dots 5 points apart: 5 - 2.78 after each, the rest of the width after the last.
  const SDrawn d = drawn("width: 12pt; pattern-width: 5pt");
  EXPECT_EQ(d.ops, "[(.)-222(.)-222(.)-200] TJ\n");
  EXPECT_EQ(d.answer, 12.0f);
}

TEST(Leaders, DotsStartOnTheTabGrid) {
  const std::string dots = dotsOf(13.0f);
  // At 13 points from the page's edge (parent 3, band 4, leader 6) on a 10 point grid:
  // 7 points of room first.
  SDrawn d = drawn("width: 20pt", 6.0f, 10.0f, 3.0f, 4.0f);
  EXPECT_EQ(d.ops, "[-700] TJ (" + dots + ") Tj\n");
  EXPECT_EQ(d.answer, 13.0f);
  // Already on the grid: no room is written.
  d = drawn("width: 20pt", 6.0f, 10.0f, 10.0f, 4.0f);
  EXPECT_EQ(d.ops, "(" + dotsOf(20.0f) + ") Tj\n");
  // A distance of 0 or below is no grid; a space-start of auto counts as 0.
  for (float t : {0.0f, -5.0f}) {
    d = drawn("width: 20pt; space-start: auto", 6.0f, t, 3.0f, 4.0f);
    EXPECT_EQ(d.ops, "(" + dotsOf(20.0f) + ") Tj\n") << t;
  }
  // An over-full band leaves no room, never a negative one: the one dot a leader
  // always shows, and no width.
  d = drawn("", 0, kNoNumber, 0, 0, -30.0f);
  EXPECT_EQ(d.ops, "(.) Tj\n");
  EXPECT_EQ(d.answer, 0.0f);
}

TEST(Leaders, SpaceAndRule) {
  SDrawn d = drawn("pattern: space; width: 30pt; space-start: 2pt; space-end: 3pt", 0, kNoNumber, 0, 0, 200, 0, " ");
  EXPECT_EQ(d.ops, "[-3500] TJ\n");
  EXPECT_EQ(d.answer, 30.0f);
  EXPECT_TRUE(d.rules.empty());
  // A rule of a percentage: the room and the measured width; the rule starts where the
  // room starts (band 5, leader 8, space-start 2), over the room less both spaces.
  d = drawn("pattern: rule; width: 50%; space-start: 2pt; space-end: 3pt; rule: 1pt solid red", 8.0f, kNoNumber,
            100.0f, 5.0f, 40.0f, 0, " ");
  EXPECT_EQ(d.ops, "[-" + std::to_string(static_cast<int>((20.0f + d.blank) * 100.0f)) + "] TJ\n");
  EXPECT_FLOAT_EQ(d.answer, 20.0f + d.blank);
  ASSERT_EQ(d.rules.size(), 1u);
  EXPECT_EQ(d.rules[0].x, 15.0f);
  EXPECT_EQ(d.rules[0].y, 30.0f);
  EXPECT_FLOAT_EQ(d.rules[0].width, 15.0f + d.blank);
  EXPECT_EQ(d.rules[0].line.width.text, "1pt");
}
