// Leaders: width, pattern, the rule line and tab alignment.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "commons/errors.h"
#include "commons/graphics/color.h"
#include "commons/tags.h"
#include "css/leaderstyle.h"
#include "tests/support/styled.h"

namespace {

// Builds parentless leader styles from declaration strings and compares what their getters answer.
// The helper returns a new object per call, so a value kept by one style cannot reach the next
// expectation. Cases go from no declarations at all, through pattern and lengths, to the rule line
// and the tab count. The rule line needs the most care: it is assembled from a default line, a
// shorthand and longhands, and its first result is kept until a reset.
std::unique_ptr<TLeaderStyle> leader(const std::string& css) { return styled<TLeaderStyle>(css, nullptr); }

TEST(Leader, WithoutProperties) {
  auto s = leader("");
  EXPECT_EQ(s->tag(), Tag::Leader);
  EXPECT_EQ(s->width().text, "100%");
  EXPECT_EQ(s->pattern(), LeaderPattern::Dots);
  EXPECT_EQ(s->patternWidth().text, "auto");
  const SLine rule = s->rule();
  EXPECT_EQ(rule.width.text, "0.5pt");
  EXPECT_EQ(rule.style, LineStyle::Solid);
  EXPECT_TRUE(rule.color == SColor("black"));
  EXPECT_EQ(rule.cap, LineCapStyle::Butt);
  EXPECT_EQ(rule.join, LineJoinStyle::Miter);
  EXPECT_EQ(s->spaceStart(), 0.0f);
  EXPECT_EQ(s->spaceEnd(), 0.0f);
  EXPECT_EQ(s->useTabs(), 0u);
}

TEST(Leader, PatternAndWidths) {
  // The temporary style lives until the whole expectation has been evaluated, so reading a member
  // of its result here is sound.
  EXPECT_EQ(leader("width: 50%")->width().text, "50%");
  EXPECT_EQ(leader("pattern: space")->pattern(), LeaderPattern::Space);
  EXPECT_EQ(leader("pattern: RULE")->pattern(), LeaderPattern::Rule);
  EXPECT_EQ(leader("pattern: stars")->pattern(), LeaderPattern::Dots);
  auto ruled = leader("pattern: rule 6pt");
  EXPECT_EQ(ruled->pattern(), LeaderPattern::Rule);
  EXPECT_EQ(ruled->patternWidth().text, "6pt");
  // The longhand wins over the width inside the shorthand: 6pt gives way to 4pt.
  EXPECT_EQ(leader("pattern: rule 6pt; pattern-width: 4pt")->patternWidth().text, "4pt");
  EXPECT_EQ(leader("pattern: dots")->patternWidth().text, "auto");
  EXPECT_FLOAT_EQ(leader("space-start: 5pt; space-end: 2pt")->spaceStart(), 5.0f);
  EXPECT_FLOAT_EQ(leader("space-start: 5pt; space-end: 2pt")->spaceEnd(), 2.0f);
}

struct SRuleCase {
  const char* css;
  const char* width;
  LineStyle style;
  const char* color;  // null: not drawn
  LineCapStyle cap;
  LineJoinStyle join;
};

TEST(Leader, Rules) {
  // The cap shows where a line came from. A shorthand starting with a length gives Square unless
  // it names a cap, while longhands alone leave the default line's Butt. An unknown style word
  // yields None, not the default Solid.
  const SRuleCase cases[] = {
      {"rule: 1pt", "1pt", LineStyle::Solid, "black", LineCapStyle::Square, LineJoinStyle::Miter},
      {"rule: 0.5pt double maroon", "0.5pt", LineStyle::Double, "maroon", LineCapStyle::Square, LineJoinStyle::Miter},
      {"rule: 2pt dashed red round bevel", "2pt", LineStyle::Dashed, "red", LineCapStyle::Round, LineJoinStyle::Bevel},
      {"rule: 2pt dashed red; rule-color: blue", "2pt", LineStyle::Dashed, "blue", LineCapStyle::Square,
       LineJoinStyle::Miter},
      // Positional: a first word that is not a length is the width, the rest is not read.
      {"rule: double 0.5pt", "double", LineStyle::Solid, "black", LineCapStyle::Butt, LineJoinStyle::Miter},
      {"rule-thickness: 3pt; rule-style: dotted", "3pt", LineStyle::Dotted, "black", LineCapStyle::Butt,
       LineJoinStyle::Miter},
      {"rule: 1pt dotted; rule-style: wobbly", "1pt", LineStyle::None, "black", LineCapStyle::Square,
       LineJoinStyle::Miter},
      {"rule-color: nonsense", "0.5pt", LineStyle::Solid, nullptr, LineCapStyle::Butt, LineJoinStyle::Miter},
  };
  for (const SRuleCase& c : cases) {
    SCOPED_TRACE(c.css);
    const SLine rule = leader(c.css)->rule();
    EXPECT_EQ(rule.width.text, c.width);
    EXPECT_EQ(rule.style, c.style);
    if (c.color) {
      EXPECT_TRUE(rule.color == SColor(c.color));
    } else {
      // An unreadable colour does not fall back to the default black; it leaves the colour
      // disabled.
      EXPECT_FALSE(rule.color.enabled());
    }
    EXPECT_EQ(rule.cap, c.cap);
    EXPECT_EQ(rule.join, c.join);
  }
  // Kept until a reset; then built again from the default line.
  auto s = leader("rule: 2pt dashed red round");
  // This read has to come before the override: it fixes the line, so the later 1pt goes unseen and
  // the width stays 2pt.
  EXPECT_EQ(s->rule().style, LineStyle::Dashed);
  s->overRide("rule: 1pt");
  EXPECT_EQ(s->rule().width.text, "2pt");
  s->reset();
  // The reset drops the earlier declarations along with the kept line. Only the style is given
  // now, so width returns to 0.5pt and cap to Butt.
  s->overRide("rule-style: dotted");
  const SLine again = s->rule();
  EXPECT_EQ(again.width.text, "0.5pt");
  EXPECT_EQ(again.style, LineStyle::Dotted);
  EXPECT_EQ(again.cap, LineCapStyle::Butt);
}

TEST(Leader, UseTabs) {
  // Deduction turns the literals into const char*, so strings of different lengths share one pair
  // type and can stand in one list. Yes and true count as 1, in either case of letters.
  for (auto [css, n] : {std::pair{"use-tabs: yes", 1u}, std::pair{"use-tabs: TRUE", 1u}, std::pair{"use-tabs: 3", 3u},
                        std::pair{"use-tabs: 0", 0u}, std::pair{"use-tabs: +2", 2u}, std::pair{"use-tabs: no", 0u},
                        std::pair{"use-tabs: sec2", 0u}})
    EXPECT_EQ(leader(css)->useTabs(), n) << css;
  // Numbers that are no count of stops are passed over.
  for (const char* css : {"use-tabs: -1", "use-tabs: 2.5", "use-tabs: 1e2", "use-tabs: 99999999999"})
    EXPECT_EQ(leader(css)->useTabs(), 0u) << css;
}

}  // namespace
