// Images on the paper: the placement operators of raster and form images, and where the
// tiles of a background image go (size, position, repeat, hostile sizes).
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "outside/img/interface/imgformat.h"
#include "pdf/graphics/backgroundimage.h"
#include "pdf/graphics/paper.h"
#include "pdf/production/page.h"
#include "tests/support/drawdoc.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A form of w x h units with its origin at (x, y).
class TForm : public TImageFormat {
public:
  TForm(std::int32_t w, std::int32_t h, std::int32_t x = 0, std::int32_t y = 0, bool form = true)
      : x_(x), y_(y), form_(form) {
    origWidth_ = w;
    origHeight_ = h;
    src("drawing.svg");
  }
  bool isFormObject() const override { return form_; }
  std::int32_t positionX() const override { return x_; }
  std::int32_t positionY() const override { return y_; }

private:
  std::int32_t x_, y_;
  bool form_;
};

struct SPaperFixture {
  SPaperFixture() : paper(&doc) {
    page.height = 200;
    paper.setPage(&page);
    paper.beginPaintOrigon(nullptr);
  }
  std::string drawn() const {
    const std::string all = paper.canvas()->text();
    return all.substr(all.find("cm\n") + 3);
  }
  TDrawDocument doc;
  SPage page;
  TPaper paper;
};

}  // namespace

TEST(ImagePlacement, Operators) {
  const TForm form(200, 100), shifted(200, 100, 10, 20), empty(0, 100), flat(200, 0), raster(200, 100, 0, 0, false);
  struct SCase {
    const char* what;
    const TImageFormat* image;
    std::string ops;
  } cases[] = {
      {"raster", nullptr, "100.00 0 0 -50.00 10.00 70.00 cm /I5 Do\n"},
      {"form", &form, "0.500 0 0 0.500 10.000 20.000 cm /FO5 Do\n"},
      {"form with an origin", &shifted, "0.500 0 0 0.500 5.000 10.000 cm /FO5 Do\n"},
      {"form of width 0", &empty, ""},
      {"form of height 0", &flat, ""},
      {"an image that is no form", &raster, ""},
  };
  for (const SCase& c : cases) {
    SPaperFixture f;
    f.paper.drawImage(10, 20, 100, 50, 5, c.image);
    EXPECT_EQ(f.drawn(), c.ops) << c.what;
  }
}

TEST(BackgroundImages, Sizes) {
  const SBackgroundBox box{10, 20, 200, 100};
  struct SCase {
    const char* width;
    const char* height;
    float w, h;
  } cases[] = {
      {"40pt", "30pt", 40, 30},
      {"auto", "auto", 200, 100},      // the whole box once
      {"auto", "none", 200, 100},      // the box's width, the image's ratio (400 x 200 pixels)
      {"none", "auto", 200, 100},
      {"50pt", "none", 50, 25},        // the ratio kept
      {"none", "50pt", 100, 50},
      {"50%", "none", 100, 50},        // a percentage of the box, not half a point
      {"50%", "25%", 100, 25},
      {"none", "none", 300, 150},      // the pixels at 0.75 points each
      {"auto", "40pt", 80, 40},        // a length on one side wins over auto
  };
  for (const SCase& c : cases) {
    const auto [w, h] = backgroundImageSize(SUnit(c.width), SUnit(c.height), 400, 200, box);
    EXPECT_FLOAT_EQ(w, c.w) << c.width << " " << c.height;
    EXPECT_FLOAT_EQ(h, c.h) << c.width << " " << c.height;
  }
}

TEST(BackgroundImages, Positions) {
  const SBackgroundBox box{10, 20, 200, 100};
  const auto A = BackgroundPosition::Auto, S = BackgroundPosition::Start, C = BackgroundPosition::Center,
             E = BackgroundPosition::End;
  struct SCase {
    BackgroundPosition left, top;
    float x, y;
  } cases[] = {{A, A, 10, 20}, {S, S, 10, 20}, {E, E, 170, 90}, {C, C, 90, 55}, {E, S, 170, 20}, {S, C, 10, 55}};
  for (const SCase& c : cases) {
    const SPoint p = backgroundImageOrigin(box, 40, 30, c.left, c.top);
    EXPECT_FLOAT_EQ(p.x, c.x);
    EXPECT_FLOAT_EQ(p.y, c.y);
  }
}

TEST(BackgroundImages, Repeats) {
  const SBackgroundBox box{0, 0, 100, 50};
  auto tiles = [&](SPoint at, float w, float h, BackgroundRepeat r) {
    std::vector<std::pair<float, float>> out;
    for (const SPoint& p : backgroundTiles(at, w, h, box, r)) out.emplace_back(p.x, p.y);
    return out;
  };
  using V = std::vector<std::pair<float, float>>;
  EXPECT_EQ(tiles({0, 0}, 40, 30, BackgroundRepeat::NoRepeat), (V{{0, 0}}));
  EXPECT_EQ(tiles({0, 0}, 40, 30, BackgroundRepeat::Repeat), (V{{0, 0}, {40, 0}, {80, 0}, {0, 30}, {40, 30}, {80, 30}}));
  EXPECT_EQ(tiles({0, 0}, 40, 30, BackgroundRepeat::RepeatX), (V{{0, 0}, {40, 0}, {80, 0}}));
  EXPECT_EQ(tiles({0, 0}, 40, 30, BackgroundRepeat::RepeatY), (V{{0, 0}, {0, 30}}));
  // Larger than the box: still one tile.
  EXPECT_EQ(tiles({0, 0}, 400, 300, BackgroundRepeat::Repeat), (V{{0, 0}}));
  // Centred: from the centred x rightwards only.
  EXPECT_EQ(tiles({30, 0}, 40, 30, BackgroundRepeat::RepeatX), (V{{30, 0}, {70, 0}, {110, 0}}));
  // No size, a negative one or none at all: no tile, and no endless loop.
  for (BackgroundRepeat r : {BackgroundRepeat::NoRepeat, BackgroundRepeat::Repeat, BackgroundRepeat::RepeatX,
                             BackgroundRepeat::RepeatY}) {
    EXPECT_TRUE(tiles({0, 0}, 0, 30, r).empty());
    EXPECT_TRUE(tiles({0, 0}, 40, -1, r).empty());
    EXPECT_TRUE(tiles({0, 0}, kNaN, 30, r).empty());
    EXPECT_TRUE(tiles({0, 0}, std::numeric_limits<float>::infinity(), 30, r).empty());
  }
  // A tiny tile is bounded like border tiles.
  EXPECT_EQ(backgroundTiles({0, 0}, 1e-4f, 1e-4f, box, BackgroundRepeat::Repeat).size(), 10000u);
}
