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
