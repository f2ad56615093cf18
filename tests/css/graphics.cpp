// Background colour and images: per-image values from group n, the last group serving
// later images, paper names as sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commons/consts.h"
#include "commons/graphics/color.h"
#include "commons/tags.h"
#include "css/blockstyle.h"
#include "css/style.h"

namespace {

using Strings = std::vector<std::string>;

// Builds a paragraph style without a parent, which the tests use to check background colour,
// images and the values that belong to each image. Images are numbered from 0, and image n reads
// the n-th comma-separated group of a property, or the last group if there are fewer. Within a
// group the first word serves the horizontal side and the second the vertical one. The later tests
// look at the cache behind these getters: which images get an entry, what happens when
// declarations change after a reading, and that large image numbers add no new keys.
std::unique_ptr<TBlockStyle> block(const std::string& declarations) {
  auto s = std::make_unique<TBlockStyle>(nullptr, Tag::P);
  s->initialize(declarations);
  return s;
}

TEST(Background, Nothing) {
  auto s = block("");
  EXPECT_FALSE(s->backgroundColor().enabled());
  EXPECT_TRUE(s->backgroundImage().empty());
  // 4000000000 does not fit in a signed 32-bit integer, so it also covers image numbers that would
  // turn negative in a signed index.
  for (std::uint32_t n : {0u, 1u, 7u, 40u, 4000000000u}) {
    EXPECT_EQ(s->backgroundSizeWidth(n).text, "none") << n;
    EXPECT_EQ(s->backgroundSizeHeight(n).text, "none") << n;
    EXPECT_EQ(s->backgroundPositionLeft(n), BackgroundPosition::Start) << n;
    EXPECT_EQ(s->backgroundPositionTop(n), BackgroundPosition::Start) << n;
    EXPECT_EQ(s->backgroundRepeat(n), BackgroundRepeat::NoRepeat) << n;
  }
}

TEST(Background, ColourAndImages) {
  EXPECT_EQ(block("background-color: #f00")->backgroundColor(), SColor("#ff0000"));
  EXPECT_TRUE(block("background-color: #f00")->backgroundColor().enabled());
  EXPECT_FALSE(block("background-color: none")->backgroundColor().enabled());
  // Commas and spaces both separate images, even mixed, so "x y, z" gives three of them. This
  // differs from sizes and positions, where a space separates the two words of one image.
  EXPECT_EQ(block("background-image: a, b, c")->backgroundImage(), (Strings{"a", "b", "c"}));
  EXPECT_EQ(block("background-image: a b")->backgroundImage(), (Strings{"a", "b"}));
  EXPECT_EQ(block("background-image: x y, z")->backgroundImage(), (Strings{"x", "y", "z"}));
}

struct SSizeCase {
  const char* value;
  std::uint32_t image;
  const char* width;
  const char* height;
};

TEST(Background, Sizes) {
  // With "A7, A5", image 2 has no group and uses the one of image 1. A single word serves both
  // sides, and a third word is ignored. Paper names are looked up for each side on its own: "A7
  // B5" takes the width 74mm from A7 and the height 250mm from B5. A11 is not a known name and
  // stays as text.
  const SSizeCase cases[] = {
      {"A7, A5", 0, "74mm", "105mm"},   {"A7, A5", 1, "148mm", "210mm"}, {"A7, A5", 2, "148mm", "210mm"},
      {"a7", 0, "74mm", "105mm"},       {"50mm", 0, "50mm", "50mm"},     {"50mm 70mm", 0, "50mm", "70mm"},
      {"50mm 70mm 9mm", 0, "50mm", "70mm"}, {"auto", 0, "auto", "auto"}, {"100% 100%", 3, "100%", "100%"},
      {"A7 B5", 0, "74mm", "250mm"},    {"50mm C10", 0, "50mm", "40mm"}, {"A11", 0, "A11", "A11"},
      {"1cm, 2cm, 3cm", 1, "2cm", "2cm"}, {"1cm, 2cm, 3cm", 9, "3cm", "3cm"},
  };
  for (const SSizeCase& c : cases) {
    auto s = block(std::string("background-size: ") + c.value);
    EXPECT_EQ(s->backgroundSizeWidth(c.image).text, c.width) << c.value << " image " << c.image;
    EXPECT_EQ(s->backgroundSizeHeight(c.image).text, c.height) << c.value << " image " << c.image;
  }
  // A group without words: width auto, height none.
  auto s = std::make_unique<TBlockStyle>(nullptr, Tag::P);
  s->addProperties({"background-size: !important"}, true);
  EXPECT_EQ(s->backgroundSizeWidth(0).text, "auto");
  EXPECT_EQ(s->backgroundSizeHeight(0).text, "none");
}

// The image number counts from 0; left and top are the expected results for the first and second
// word of its group.
struct SPlaceCase {
  const char* value;
  std::uint32_t image;
  BackgroundPosition left;
  BackgroundPosition top;
};

TEST(Background, Positions) {
  using P = BackgroundPosition;
  // The place of a word decides which side it sets, not its meaning: "end start" is End for left
  // and Start for top. One word sets both sides. An unknown word gives Auto, which differs from
  // the Start of a style with no position at all, and case does not matter.
  const SPlaceCase cases[] = {
      {"end start", 0, P::End, P::Start},    {"middle", 0, P::Center, P::Center}, {"center", 0, P::Center, P::Center},
      {"top left", 0, P::Start, P::Start},   {"nowhere", 0, P::Auto, P::Auto},    {"bottom right", 0, P::End, P::End},
      {"start, end start, start end, end", 0, P::Start, P::Start},
      {"start, end start, start end, end", 1, P::End, P::Start},
      {"start, end start, start end, end", 2, P::Start, P::End},
      {"start, end start, start end, end", 3, P::End, P::End},
      {"start, end start, start end, end", 8, P::End, P::End},
      {"END nowhere", 0, P::End, P::Auto},
  };
  for (const SPlaceCase& c : cases) {
    auto s = block(std::string("background-position: ") + c.value);
    EXPECT_EQ(s->backgroundPositionLeft(c.image), c.left) << c.value << " image " << c.image;
    EXPECT_EQ(s->backgroundPositionTop(c.image), c.top) << c.value << " image " << c.image;
  }
}

TEST(Background, Repeats) {
  // Two groups, so image 5 takes the second. An unknown word gives NoRepeat, the same as no
  // declaration.
  auto s = block("background-repeat: repeat-x, repeat-y");
  EXPECT_EQ(s->backgroundRepeat(0), BackgroundRepeat::RepeatX);
  EXPECT_EQ(s->backgroundRepeat(1), BackgroundRepeat::RepeatY);
  EXPECT_EQ(s->backgroundRepeat(5), BackgroundRepeat::RepeatY);
  EXPECT_EQ(block("background-repeat: repeat")->backgroundRepeat(2), BackgroundRepeat::Repeat);
  EXPECT_EQ(block("background-repeat: sideways")->backgroundRepeat(0), BackgroundRepeat::NoRepeat);
}

// The usual images each keep their own cache entry, under the key the by-name forms know;
// later images are read afresh on each call.
TEST(Background, PerImageCache) {
  auto s = block("background-size: 1cm, 2cm; background-repeat: repeat, repeat-x");
  EXPECT_EQ(s->backgroundSizeWidth(0).text, "1cm");
  EXPECT_EQ(s->backgroundSizeWidth(1).text, "2cm");
  // Image 20 falls back to the last group, and its answer is not stored, as the checks on the keys
  // below show.
  EXPECT_EQ(s->backgroundSizeWidth(20).text, "2cm");
  EXPECT_EQ(s->backgroundRepeat(1), BackgroundRepeat::RepeatX);
  EXPECT_TRUE(s->inUnits("background-size-width-0"));
  EXPECT_TRUE(s->inUnits("background-size-width-1"));
  EXPECT_FALSE(s->inUnits("background-size-width-20"));
  // Width and height have separate entries, and only widths have been asked for so far.
  EXPECT_FALSE(s->inUnits("background-size-height-0"));
  // The enum is stored as an integer under the property name followed by the image number.
  EXPECT_EQ(s->ints("background-repeat-1"), static_cast<std::int32_t>(BackgroundRepeat::RepeatX));
  // New declarations do not clear what has been stored. Image 1 keeps "2cm" and RepeatX, while
  // image 20, read afresh, sees "6cm", and the height of image 0 is read for the first time and
  // gives "5cm".
  s->overRide("background-size: 5cm, 6cm; background-repeat: repeat-y");
  EXPECT_EQ(s->backgroundSizeWidth(1).text, "2cm");
  EXPECT_EQ(s->backgroundSizeWidth(20).text, "6cm");
  EXPECT_EQ(s->backgroundSizeHeight(0).text, "5cm");  // not asked before
  EXPECT_EQ(s->backgroundRepeat(1), BackgroundRepeat::RepeatX);
}

// Keys live as long as the process: a sheet of many images must not leave one per image
// number behind (each also widens the caches of every style read after it). The images
// past the usual ones still read their own groups.
TEST(Background, ManyImagesMakeNoKeys) {
  // The lists give each image a value that can be worked out from its number: size n + 1 points,
  // so 1pt to 3000pt, and repeat-x for odd and repeat-y for even images. Only image 0 has plain
  // repeat.
  std::string sizes, repeats;
  constexpr std::uint32_t kImages = 3000;
  for (std::uint32_t n = 0; n < kImages; ++n) {
    sizes += (n ? ", " : "") + std::to_string(n + 1) + "pt";
    repeats += n ? (n % 2 ? ", repeat-x" : ", repeat-y") : "repeat";
  }
  auto s = block("background-size: " + sizes + "; background-repeat: " + repeats +
                 "; background-position: end start");
  auto readAll = [&](std::uint32_t n) {
    (void)s->backgroundSizeWidth(n);
    (void)s->backgroundSizeHeight(n);
    (void)s->backgroundPositionLeft(n);
    (void)s->backgroundPositionTop(n);
    (void)s->backgroundRepeat(n);
  };
  // One reading of every getter comes before the count, so keys made on first use are already
  // included and only growth caused by further images would show.
  readAll(0);
  const std::uint32_t before = TStyleKey::count();
  // Runs ten images past the last group, so the fallback is covered by the key count as well.
  for (std::uint32_t n = 0; n < kImages + 10; ++n) readAll(n);
  EXPECT_EQ(TStyleKey::count(), before);
  // Image 0 is left out because its "repeat" does not follow the odd and even rule used below. The
  // last number, 3005, lies past the groups and has to answer like image 2999: 3000pt and, as 2999
  // is odd, RepeatX.
  for (std::uint32_t n : {15u, 16u, 1234u, kImages - 1, kImages + 5}) {
    const std::string size = std::to_string(std::min(n, kImages - 1) + 1) + "pt";
    EXPECT_EQ(s->backgroundSizeWidth(n).text, size) << n;
    EXPECT_EQ(s->backgroundSizeHeight(n).text, size) << n;
    // The position has a single group, which therefore serves all the images.
    EXPECT_EQ(s->backgroundPositionLeft(n), BackgroundPosition::End) << n;
    EXPECT_EQ(s->backgroundPositionTop(n), BackgroundPosition::Start) << n;
    const std::uint32_t group = std::min(n, kImages - 1);
    EXPECT_EQ(s->backgroundRepeat(n), group % 2 ? BackgroundRepeat::RepeatX : BackgroundRepeat::RepeatY) << n;
  }
}

}  // namespace
