// Transforms: the function calls of "transform" as the store keeps them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/tags.h"
#include "css/blockstyle.h"

namespace {

using Strings = std::vector<std::string>;

// Checks how a block style takes a "transform" declaration apart and reports it. Initializing the
// style stores words for each call, transforms() gives back only the complete calls, and
// hasTransforms() tells whether a usable one was found. The two can disagree, so each row states
// both.
struct STransformCase {
  const char* declarations;
  Strings calls;
  bool has;
};

// matrix(...) is dropped without losing the calls on either side of it. Function names are
// case-sensitive for the flag: "ROTATE(45deg)" is listed, yet hasTransforms() is false. A bare
// "rotate" without brackets is not listed.
TEST(Transforms, Lists) {
  const STransformCase cases[] = {
      {"", {}, false},
      {"transform: none", {}, false},
      {"transform: rotate(45deg)", {"rotate(45deg)"}, true},
      {"transform: translate(5cm, 5cm) rotate(45deg)", {"translate(5cm, 5cm)", "rotate(45deg)"}, true},
      {"transform: scaleX(1.25)", {"scaleX(1.25)"}, true},
      {"transform: ROTATE(45deg)", {"ROTATE(45deg)"}, false},
      {"transform: rotate(10deg) matrix(1,0,0,1,0,0) skew(5deg)", {"rotate(10deg)", "skew(5deg)"}, true},
      {"transform: rotate(10deg) scale(2)", {"rotate(10deg)", "scale(2)"}, true},
      {"transform: translate(5cm, 5cm) rotate(45deg) skew(10deg, 10deg) scaleX(1.25) scaleY(2)",
       {"translate(5cm, 5cm)", "rotate(45deg)", "skew(10deg, 10deg)", "scaleX(1.25)", "scaleY(2)"},
       true},
      {"transform: skewY(3deg) translateX(1pt) translateY(2pt)", {"skewY(3deg)", "translateX(1pt)", "translateY(2pt)"},
       true},
      {"transform: rotate", {}, false},
      {"transform: matrix(1,0,0,1,0,0)", {}, false},
      {"transform: SCALE(2)", {"SCALE(2)"}, false},
  };
  for (const STransformCase& c : cases) {
    auto s = std::make_unique<TBlockStyle>(nullptr, Tag::P);
    s->initialize(c.declarations);
    EXPECT_EQ(s->transforms(), c.calls) << c.declarations;
    EXPECT_EQ(s->hasTransforms(), c.has) << c.declarations;
  }
}

// Each call is kept as three words; "rotate(" is a function like the other nine.
TEST(Transforms, StoredWords) {
  // The words are the whole call, its name and its arguments, so two calls give six words. The
  // capital form stays a single word.
  auto s = std::make_unique<TBlockStyle>(nullptr, Tag::P);
  s->initialize("transform: rotate(45deg) scale(2)");
  EXPECT_EQ(s->listAllPropertyValues("transform", 0), (Strings{"rotate(45deg)", "rotate", "45deg", "scale(2)", "scale", "2"}));
  s->initialize("transform: ROTATE(45deg)");
  EXPECT_EQ(s->listAllPropertyValues("transform", 0), (Strings{"ROTATE(45deg)"}));
}

// The scan stops at the first "none" word.
TEST(Transforms, StopsAtNone) {
  auto s = std::make_unique<TBlockStyle>(nullptr, Tag::P);
  // Sets the words directly, without the splitting done for declaration text. skew comes before
  // "none" and is kept; rotate comes after it and is lost.
  s->setProperty("transform", {"skew(1deg)", "none", "rotate(2deg)"});
  EXPECT_EQ(s->transforms(), Strings{"skew(1deg)"});
  EXPECT_TRUE(s->hasTransforms());
  // Checked after both getters have run: their answers are then held under these names.
  EXPECT_TRUE(s->inArray("transform"));
  EXPECT_TRUE(s->inBooleans("has-transforms"));
}

}  // namespace
