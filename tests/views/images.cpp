// Images measured from documents: the sizes of every pair of width and height units with
// paddings, images without pixels or unknown to the library, the block and inline roads,
// the warning of a missing source, and the box, sides and segment test of a canvas image.
#include <cmath>
#include <map>

#include "outside/img/interface/imgformat.h"
#include "pdf/bindings/imagelib.h"
#include "pdf/models/image.h"
#include "pdf/views/canvasview.h"
#include "pdf/views/imageview.h"
#include "pdf/words/wordimage.h"
#include "tests/views/viewsfixture.h"

namespace {

class TPixels : public TImageFormat {
public:
  TPixels(const std::string& name, std::int32_t w, std::int32_t h) {
    src(name);
    origWidth_ = w;
    origHeight_ = h;
  }
};

// An image library that knows a few sources by name and counts the look-ups.
class TKnownImages : public TImageLib {
public:
  TKnownImages() : TImageLib(LogOut::None) {
    add("photo.png", 200, 100);
    add("empty.png", 0, 0);
  }
  bool isActive() const override { return true; }
  int checkBySource(std::string& source) override {
    ++lookups;
    return images_.count(source) ? 1 : -1;
  }
  TImageFormat* getBySource(const std::string& source) override {
    auto it = images_.find(source);
    return it == images_.end() ? nullptr : it->second.get();
  }
  std::string load(const std::string& source) override { return images_.count(source) ? source : ""; }
  int lookups = 0;

private:
  void add(const std::string& name, std::int32_t w, std::int32_t h) {
    images_[name] = std::make_unique<TPixels>(name, w, h);
  }
  std::map<std::string, std::unique_ptr<TImageFormat>> images_;
};

class Images : public ViewsTest {
protected:
  TKnownImages* images = nullptr;
  void SetUp() override {
    ViewsTest::SetUp();
    auto lib = std::make_unique<TKnownImages>();
    images = lib.get();
    g_imageLib = std::move(lib);
  }
  void TearDown() override {
    ViewsTest::TearDown();
    g_imageLib.reset();
  }
  // The view of a block image under the sheet, in a column 400 x 200 points.
  TImageView* blockImage(const std::string& element, const std::string& sheet) {
    load(element, sheet, 400.0f, 200.0f);
    measureAll();
    TView* v = blocks().at(0)->view();
    return v ? dynamic_cast<TImageView*>(v) : nullptr;
  }
};

}  // namespace

TEST_F(Images, EveryPairOfUnitsWithPaddings) {
  // 200 x 100 pixels (150 x 75 points); paddings 1 2 3 4 (6 across, 4 down); the column
  // 400 wide with 200 of space.
  struct SCase {
    const char* w;
    const char* h;
    float width, height, imageW, imageH;
  } cases[] = {
      {"inline", "inline", 156, 79, 150, 75},
      {"inline", "auto", 156, 79, 150, 75},
      {"inline", "60pt", 120, 60, 114, 56},
      {"inline", "50%", 200, 100, 194, 96},
      {"inline", "10f", 40, 20, 34, 16},
      {"auto", "inline", 400, 79, 394, 75},
      {"auto", "auto", 400, 201, 394, 197},
      {"auto", "60pt", 400, 60, 394, 56},
      {"300pt", "inline", 300, 150, 294, 146},
      {"300pt", "auto", 300, 151, 294, 147},
      {"300pt", "60pt", 300, 60, 294, 56},
      {"50%", "inline", 200, 100, 194, 96},
      {"50%", "50%", 200, 100, 194, 96},
  };
  for (const SCase& c : cases) {
    const std::string sheet = std::string("image { padding: 1pt 2pt 3pt 4pt; width: ") + c.w + "; height: " + c.h +
                              "; }";
    TImageView* v = blockImage("<image src='photo.png'/>", sheet);
    ASSERT_TRUE(v) << c.w << " x " << c.h;
    const std::string what = std::string(c.w) + " x " + c.h;
    EXPECT_NEAR(v->width(), c.width, 0.01) << what;
    EXPECT_NEAR(v->height(), c.height, 0.01) << what;
    EXPECT_NEAR(v->imageW(), c.imageW, 0.01) << what;
    EXPECT_NEAR(v->imageH(), c.imageH, 0.01) << what;
    EXPECT_EQ(v->totalContentWidth(), v->imageW()) << what;
    EXPECT_EQ(v->totalContentHeight(), v->imageH()) << what;
    EXPECT_TRUE(v->hasChildViews()) << what;
  }
}

TEST_F(Images, NoPixelsAndUnknownImagesGiveNoNaN) {
  for (const char* sheet : {"image { width: 300pt; }", "image { height: 30pt; }", "image { width: auto; height: auto; }",
                            ""}) {
    TImageView* v = blockImage("<image src='empty.png'/>", sheet);
    ASSERT_TRUE(v) << sheet;
    for (float f : {v->width(), v->height(), v->imageW(), v->imageH()}) EXPECT_TRUE(std::isfinite(f)) << sheet;
  }
  // The library does not know the image: the size stays unset.
  load("<image src='photo.png'/>", "", 400.0f, 200.0f);
  TImageView unknown(root, Tag::Image, "s", nullptr, "other.png", 1);
  unknown.setupDimensions(*parser);
  EXPECT_TRUE(std::isnan(unknown.widthField()));
  EXPECT_TRUE(std::isnan(unknown.heightField()));
}

TEST_F(Images, AMissingBlockImageHasNoViewAndWarnsOnce) {
  load("<image src='nothere.png'/><p>after</p>", "", 400.0f, 200.0f);
  TModel* image = blocks().at(0);
  parser->currentView = root;
  EXPECT_EQ(image->doMeasure(*parser), nullptr);
  EXPECT_TRUE(image->isMeasured());
  image->reset(false, true);
  EXPECT_EQ(image->doMeasure(*parser), nullptr);
  const std::string text = log();
  const std::size_t first = text.find("Could not found image 'nothere.png'");
  ASSERT_NE(first, std::string::npos) << text;
  EXPECT_EQ(text.find("Could not found image", first + 1), std::string::npos) << text;
  EXPECT_EQ(images->lookups, 1);
}

TEST_F(Images, InAParagraphAWordInACollectionABlock) {
  load("<p>a <image src='photo.png'/> b</p><collection><image src='photo.png'/></collection>", "", 400.0f);
  measureAll();
  const std::vector<TModel*> b = blocks();
  // The paragraph's line holds the image as a word of 150 x 75 points.
  bool found = false;
  for (TTypographyView* line : lines(b.at(0)->view()))
    for (TBandView* band : line->bands())
      for (const TWordPtr& w : band->getWords())
        if (w->isImage()) {
          found = true;
          EXPECT_NEAR(w->width(), 150.0f, 0.01);
          EXPECT_NEAR(w->height(), 75.0f, 0.01);
        }
  EXPECT_TRUE(found);
  auto* inLine = dynamic_cast<TImage*>(b.at(0)->child()->next());
  ASSERT_TRUE(inLine);
  EXPECT_TRUE(inLine->inlineMode());
  // In the collection: a view of its own.
  auto* block = dynamic_cast<TImage*>(b.at(1)->child());
  ASSERT_TRUE(block);
  EXPECT_FALSE(block->inlineMode());
  EXPECT_TRUE(dynamic_cast<TImageView*>(block->view()));
}

// A block image over a float moves beside it where the room there is wide enough, else
// below it; beside a float that leaves it its place it stays there. The float is two
// lines of Courier 10pt, 100 points wide, in a column of 400.
TEST_F(Images, ABlockImageKeepsClearOfFloats) {
  struct SCase {
    const char* side;
    float width;
    float left;
    bool below;
  } const cases[] = {{"left", 200, 100, false}, {"left", 350, 0, true}, {"right", 200, 0, false},
                     {"right", 350, 0, true}};
  for (const SCase& c : cases) {
    load("<p class='f'>aaaa bbbb cccc dddd eeee ffff</p><image class='i' src='photo.png'/>",
         std::string(".f { float: ") + c.side + "; width: 100pt; } .i { width: " + std::to_string(c.width) + "pt; }",
         400.0f);
    measureAll();
    TView* f = blocks().at(0)->view();
    TView* image = blocks().at(1)->view();
    ASSERT_TRUE(f && image) << c.side << " " << c.width;
    EXPECT_FLOAT_EQ(image->left(), c.left) << c.side << " " << c.width;
    EXPECT_FLOAT_EQ(image->top(), c.below ? f->top() + f->height() : 0.0f) << c.side << " " << c.width;
  }
}

TEST_F(Images, AnInlineImageThatDoesNotFitGoesToTheNextLine) {
  load("<p>aaaa aaaa <image src='photo.png'/></p>", "image { width: 60pt; }", 100.0f);
  measureAll();
  const std::vector<TTypographyView*> ls = lines(blocks().at(0)->view());
  ASSERT_EQ(ls.size(), 2u);
  auto images = [](TTypographyView* line) {
    int n = 0;
    for (TBandView* band : line->bands())
      for (const TWordPtr& w : band->getWords()) n += w->isImage() ? 1 : 0;
    return n;
  };
  EXPECT_EQ(text(ls[0]), "aaaa_aaaa_");
  EXPECT_EQ(images(ls[0]), 0);
  EXPECT_EQ(images(ls[1]), 1);
}

TEST_F(Images, CanvasImageBoxSidesAndSegments) {
  load("<canvas><image id='i' src='photo.png' x='10' y='20'/></canvas>",
       "image { padding: 5pt; width: 100pt; height: 50pt; }", 400.0f);
  measureAll();
  auto* canvas = dynamic_cast<TCanvasView*>(blocks().at(0)->view());
  ASSERT_TRUE(canvas);
  ASSERT_EQ(canvas->childViews().size(), 1u);
  auto* v = dynamic_cast<TImageCanvasView*>(canvas->childViews()[0]);
  ASSERT_TRUE(v);
  EXPECT_TRUE(v->isShape());
  EXPECT_EQ(v->iD(), "i");
  // The picture: (15, 25), 90 x 40.
  const SRect box = v->imageBox();
  EXPECT_FLOAT_EQ(box.left, 15);
  EXPECT_FLOAT_EQ(box.top, 25);
  EXPECT_FLOAT_EQ(box.width, 90);
  EXPECT_FLOAT_EQ(box.height, 40);
  struct SSide {
    SPoint p;
    Sides side;
  } sides[] = {
      {SPoint(10, 0), Sides::Left},     // left of the box even above it
      {SPoint(15, 40), Sides::Left},    // on the left edge
      {SPoint(200, 40), Sides::Right},  // right of it
      {SPoint(50, 80), Sides::Bottom},  // below
      {SPoint(50, 0), Sides::Top},      // above
      {SPoint(50, 40), Sides::Top},     // inside
  };
  for (const SSide& s : sides) EXPECT_EQ(v->getSideByPoint(s.p), s.side) << s.p.x << "," << s.p.y;
  EXPECT_TRUE(v->isLineIntersect(SPoint(0, 45), SPoint(50, 45)));     // across the left edge
  EXPECT_FALSE(v->isLineIntersect(SPoint(0, 10), SPoint(200, 10)));   // above the picture
  EXPECT_FALSE(v->isLineIntersect(SPoint(20, 30), SPoint(40, 40)));   // inside it
  EXPECT_TRUE(v->isLineIntersect(SPoint(60, 0), SPoint(60, 100)));    // through top and bottom
  const SPoint right = v->getPosOfSide(Sides::Right, kNoNumber, "");
  EXPECT_FLOAT_EQ(right.x, 105);
  EXPECT_FLOAT_EQ(right.y, 45);
  const SPoint top = v->getPosOfSide(Sides::Top, 3.0f, "");
  EXPECT_FLOAT_EQ(top.x, 60);
  EXPECT_FLOAT_EQ(top.y, 22);
}

TEST_F(Images, ACanvasImageNotFoundWarnsAndMakesNoView) {
  load("<canvas><image src='nothere.png'/><rectangle w='10' h='10'/></canvas>", "", 400.0f);
  measureAll();
  auto* canvas = dynamic_cast<TCanvasView*>(blocks().at(0)->view());
  ASSERT_TRUE(canvas);
  EXPECT_EQ(canvas->childViews().size(), 1u);
  EXPECT_NE(log().find("Could not found image 'nothere.png'"), std::string::npos) << log();
}

TEST_F(Images, AMissingImageInsideABlockContainerIsPassedOver) {
  load("<collection><image src='nothere.png'/><p>kept</p></collection>", "", 400.0f, 200.0f);
  measureAll(200);
  TModel* collection = blocks().at(0);
  EXPECT_TRUE(collection->isMeasured());
  ASSERT_TRUE(collection->view());
  std::vector<std::string> all;
  for (TView* c : collection->view()->childViews())
    for (const std::string& t : texts(c)) all.push_back(t);
  EXPECT_EQ(all, std::vector<std::string>{"kept"});
}
