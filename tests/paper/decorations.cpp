// Decorations of a box: where the tiles of a border image go, the operators of border and
// corner images by layer and piece, the clip decision for children and the link areas.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "commons/log.h"
#include "commons/platform.h"
#include "css/viewstyle.h"
#include "pdf/graphics/paper.h"
#include "pdf/document/links.h"
#include "pdf/production/page.h"
#include "pdf/views/decorations.h"
#include "tests/support/drawdoc.h"
#include "tests/support/testutil.h"

namespace {

// Checks box decorations against exact numbers, down to the text of the PDF operators. Tile
// positions and the clip decision are plain functions run over tables of cases. Border images,
// corner images and guides are drawn from a parsed style onto a paper whose page origin is already
// painted, and what follows that origin is compared. A fake image source hands out fixed numbers,
// which makes the operators predictable. Links are set from a box and read back from the registry
// and two separate logs.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

}  // namespace

// A run steps by the tile from o. A count of 0 or below fills until a tile would start at o +
// length, so the exact fit leaves out 100. Reversed, a filling run starts at 110 - 30 = 80 and
// steps back until the edge's start is covered, hence the tile at -10. Centring adds half the
// spare room, 10 + (100 - 40) / 2 = 40; a forward run longer than its edge falls back to o.
TEST(BorderTiles, Positions) {
  const auto S = BackgroundPosition::Start, C = BackgroundPosition::Center, E = BackgroundPosition::End;
  struct SCase {
    const char* what;
    float o, length, tile;
    std::int32_t count;
    BackgroundPosition align;
    bool reversed;
    std::vector<float> at;
  };
  const SCase cases[] = {
      {"three on a long edge", 10, 100, 20, 3, S, false, {10, 30, 50}},
      {"filling: the last tile cut", 10, 100, 30, 0, S, false, {10, 40, 70, 100}},
      {"filling an exact fit", 10, 90, 30, 0, S, false, {10, 40, 70}},
      {"filling backwards", 10, 100, 30, 0, S, true, {80, 50, 20, -10}},
      {"three backwards", 10, 100, 20, 3, BackgroundPosition::Auto, true, {90, 70, 50}},
      {"centred", 10, 100, 20, 2, C, false, {40, 60}},
      {"centred backwards", 10, 100, 20, 2, C, true, {60, 40}},
      {"centred, longer than the edge", 10, 100, 20, 10, C, false, {10, 30, 50, 70, 90, 110, 130, 150, 170, 190}},
      {"at the end", 10, 100, 20, 2, E, false, {70, 90}},
      {"at the end backwards: the run ends at the edge's start", 10, 100, 20, 2, E, true, {30, 10}},
      {"at the end, longer than the edge", 0, 50, 20, 4, E, false, {0, 20, 40, 60}},
      {"an empty edge still gets its first tile", 10, 0, 20, 0, S, false, {10}},
      {"a count below 0 fills", 0, 50, 20, -3, S, false, {0, 20, 40}},
      {"a tile of length 0", 10, 100, 0, 0, S, false, {}},
      {"a tile of length 0 with a count", 10, 100, 0, 3, S, false, {}},
      {"a tile of negative length", 10, 100, -5, 0, S, false, {}},
      {"a tile of no length", 10, 100, kNaN, 0, S, false, {}},
      {"an edge of no length", 10, kNaN, 20, 0, S, false, {}},
  };
  for (const SCase& c : cases)
    EXPECT_EQ(borderTilePositions(c.o, c.length, c.tile, c.count, c.align, c.reversed), c.at) << c.what;

  // Hostile sizes stay bounded.
  EXPECT_EQ(borderTilePositions(0, 500, 1e-6f, 0, S, false).size(), 10000u);
  EXPECT_EQ(borderTilePositions(0, 500, 10, std::numeric_limits<std::int32_t>::max(), S, false).size(), 10000u);
  // The edge is close to the largest float. A position counted up by 1 in single precision stops
  // growing at 16777216, so without the bound such a loop would never reach the end.
  EXPECT_EQ(borderTilePositions(0, 3.4e38f, 1, 0, S, false).size(), 10000u);
}

// For a rectangle, Yes and No decide alone, while Auto clips when the size cuts the content or
// there is a background image. The shape comes first: an ellipse does not clip even with Yes and
// both flags set.
TEST(ChildClip, ByShapeAndStyle) {
  struct SCase {
    ViewShape shape;
    Clipping clipping;
    bool sizeClipped, backgroundImage, clips;
  };
  const SCase cases[] = {
      {ViewShape::Rectangle, Clipping::Auto, false, false, false},
      {ViewShape::Rectangle, Clipping::Auto, true, false, true},
      {ViewShape::Rectangle, Clipping::Auto, false, true, true},
      {ViewShape::Rectangle, Clipping::Yes, false, false, true},
      {ViewShape::Rectangle, Clipping::No, true, true, false},
      {ViewShape::Ellipse, Clipping::Yes, true, true, false},
      {ViewShape::Documents, Clipping::Auto, true, false, false},
  };
  for (const SCase& c : cases)
    EXPECT_EQ(clipsChildren(c.shape, c.clipping, c.sizeClipped, c.backgroundImage), c.clips)
        << viewShape2Str(c.shape) << " " << static_cast<int>(c.clipping) << " " << c.sizeClipped << " "
        << c.backgroundImage;
}

namespace {

// Images of 40 x 20 pixels, sized as the layout sizes them (0.75 points a pixel).
class TFakeImages : public IDecorationImages {
public:
  // A NaN side is open and follows from the other at the image's ratio of 2:1, so a height of 10
  // alone gives a width of 20. With both open the size is 30 x 15. An unknown id returns false and
  // leaves the image untouched.
  bool find(const std::string& id, float width, float height, SDecorationImage& image) override {
    // Recorded before the lookup, so ids that are not found count as asked too.
    asked.push_back(id);
    auto it = numbers.find(id);
    if (it == numbers.end()) return false;
    image.number = it->second;
    const bool w = !std::isnan(width), h = !std::isnan(height);
    image.width = w ? width : h ? 2 * height : 30;
    image.height = h ? height : w ? width / 2 : 15;
    return true;
  }
  std::map<std::string, std::uint64_t> numbers = {{"leaf", 7}, {"star", 9}};
  std::vector<std::string> asked;
};

// The paper works on the addresses of doc and page, so a copied fixture would still draw on the
// old members. Both are declared before paper and therefore outlive it.
struct SDecorationFixture {
  SDecorationFixture() : paper(&doc) {
    page.height = 200;
    paper.setPage(&page);
    paper.beginPaintOrigon(nullptr);
  }
  // Cuts after the first cm line, the page origin's, which the constructor has painted. The rest
  // holds everything drawn since, so a second draw on one fixture returns the first one's text
  // too.
  std::string drawn() const {
    const std::string all = paper.canvas()->text();
    return all.substr(all.find("cm\n") + 3);
  }
  // Draws the layer of a box at (10, 20), 100 x 50, with the declarations.
  std::string draw(const std::string& declarations, std::int32_t layer, Placement place = Placement::Only,
                   SCellBox margins = {}) {
    // The box takes a plain pointer to the style, so css has to live until the drawing call is
    // done.
    auto css = std::make_unique<TViewStyle>(nullptr, Tag::P);
    css->initialize(declarations);
    SDecoratedBox box{10, 20, 100, 50, margins, place, css.get()};
    drawBorderDecorations(paper, box, layer, images);
    return drawn();
  }

  TDrawDocument doc;
  SPage page;
  TPaper paper;
  TFakeImages images;
};

std::string tile(const char* at) { return std::string("q\n") + at + "\nQ\n"; }

}  // namespace

// The page's y axis points down, so a tile gets a negative height and its lower edge as origin:
// top 20 and height 10 give y 30.00. Edge tiles are clipped to a strip as thick as the tile.
// Bottom and left run backwards, so two tiles of 40 points start at 110 - 40 = 70 and then 30. On
// the right the third tile ends at 80, past the box's 70, and the strip cuts it.
TEST(BorderImages, Operators) {
  struct SCase {
    const char* what;
    std::string css;
    // Layer 0 comes before the content and 1 after it. Border images belong to layer 1, a corner
    // image to the layer named by its last value.
    std::int32_t layer;
    Placement place;
    std::string drawn;
  };
  // Corner offsets point inwards: right-top with 2pt 3pt gives x 110 - 10 - 2 = 98 and a lower
  // edge of 20 + 3 + 10 = 33. The turned corner covers 100 to 110 by 60 to 70, so it is moved to
  // its centre 105, 65, turned there and moved back.
  const SCase cases[] = {
      {"top, three tiles", "border-image-top: leaf 20pt 10pt 3", 1, Placement::Only,
       "q\n10.00 20.00 100.00 10.00 re\nW n\n" + tile("20.00 0 0 -10.00 10.00 30.00 cm /I7 Do") +
           tile("20.00 0 0 -10.00 30.00 30.00 cm /I7 Do") + tile("20.00 0 0 -10.00 50.00 30.00 cm /I7 Do") +
           "Q\n"},
      {"before the content: no border images", "border-image-top: leaf 20pt 10pt 3", 0, Placement::Only, ""},
      {"right, filling downwards", "border-image-right: leaf 10pt 20pt 0", 1, Placement::Only,
       "q\n100.00 20.00 10.00 50.00 re\nW n\n" + tile("10.00 0 0 -20.00 100.00 40.00 cm /I7 Do") +
           tile("10.00 0 0 -20.00 100.00 60.00 cm /I7 Do") + tile("10.00 0 0 -20.00 100.00 80.00 cm /I7 Do") +
           "Q\n"},
      {"bottom, backwards from the right", "border-image-bottom: leaf 40pt 10pt 2", 1, Placement::Only,
       "q\n10.00 60.00 100.00 10.00 re\nW n\n" + tile("40.00 0 0 -10.00 70.00 70.00 cm /I7 Do") +
           tile("40.00 0 0 -10.00 30.00 70.00 cm /I7 Do") + "Q\n"},
      {"left, centred, backwards from the bottom", "border-image-left: leaf 10pt 20pt 1 center", 1, Placement::Only,
       "q\n10.00 20.00 10.00 50.00 re\nW n\n" + tile("10.00 0 0 -20.00 10.00 55.00 cm /I7 Do") + "Q\n"},
      {"an unknown image", "border-image-top: fern 20pt 10pt 3", 1, Placement::Only, ""},
      {"a tile of width 0 draws nothing", "border-image-top: leaf 0pt 10pt 0", 1, Placement::Only, ""},
      {"corner at the right top, after the content", "corner-image-right-top: star 10pt 10pt 2pt 3pt 0deg 1", 1,
       Placement::Only, tile("10.00 0 0 -10.00 98.00 33.00 cm /I9 Do")},
      {"the same corner before the content", "corner-image-right-top: star 10pt 10pt 2pt 3pt 0deg 1", 0,
       Placement::Only, ""},
      {"a top corner on a later piece", "corner-image-left-top: star 10pt 10pt 0pt 0pt 0deg 1", 1, Placement::Last,
       ""},
      {"a bottom corner on a first piece", "corner-image-left-bottom: star 10pt 10pt 0pt 0pt 0deg 1", 1,
       Placement::First, ""},
      {"a bottom corner on the last piece", "corner-image-left-bottom: star 10pt 10pt 0pt 0pt 0deg 1", 1,
       Placement::Last, tile("10.00 0 0 -10.00 10.00 70.00 cm /I9 Do")},
      // cos 90deg in single precision is just below 0, written "-0.000" as printf writes it.
      {"a corner turned about its centre", "corner-image-right-bottom: star 10pt 10pt 0pt 0pt 90deg 0", 0,
       Placement::Only,
       "q\n-0.000 1.000 -1.000 -0.000 105.000 65.000 cm 1 0 0 1 -105.000 -65.000 cm\n" +
           tile("10.00 0 0 -10.00 100.00 70.00 cm /I9 Do") + "Q\n"},
  };
  for (const SCase& c : cases) {
    SDecorationFixture f;
    EXPECT_EQ(f.draw(c.css, c.layer, c.place), c.drawn) << c.what;
    // Only the page origin's state is left open.
    f.paper.endPaint();
    // endPaint closes the page origin's q, so the balance holds only if the drawing closed its
    // own.
    EXPECT_TRUE(f.paper.isQqSync()) << c.what;
  }
}

// The margins read top, right, bottom, left. The top 5 moves strip and tile from 20 to 25; the
// left 4 moves the tile from 10 to 14, while the strip keeps its x and width.
TEST(BorderImages, MarginsMoveTheBox) {
  SDecorationFixture f;
  const std::string drawn = f.draw("border-image-top: leaf 20pt 10pt 1", 1, Placement::Only, SCellBox{5, 0, 0, 4});
  // The strip stays on the view's own rectangle; the tile starts inside the margins.
  EXPECT_EQ(drawn, "q\n10.00 25.00 100.00 10.00 re\nW n\n" + tile("20.00 0 0 -10.00 14.00 35.00 cm /I7 Do") + "Q\n");
}

TEST(BorderImages, NoDecorationsAskNothing) {
  SDecorationFixture f;
  EXPECT_EQ(f.draw("border: 1pt solid red", 1), "");
  // Empty output would not be enough, since an unknown image draws nothing either; the list shows
  // that no lookup took place.
  EXPECT_TRUE(f.images.asked.empty());
}

namespace {

// A document's log and, apart from it, the process log, each in a file of its own.
class SLogLines {
public:
  // dir_ is declared first, so it exists when the paths of both logs are built from it.
  SLogLines() : saved_(g_log) {
    g_log = std::make_shared<TLog>(dir_.path(), dir_ / "process.log", LogOut::File, true, true, false, false, false);
  }
  // Puts the earlier process log back first; the members then go in reverse order, log_ before the
  // dir_ that holds its file.
  ~SLogLines() { g_log = saved_; }
  TLog* get() const { return log_.get(); }
  std::string text() const { return read("pdf.log"); }
  std::string processText() const { return read("process.log"); }

private:
  // A log that was never written has no file and reads as empty text, so a search in it finds
  // nothing instead of failing.
  std::string read(const std::string& name) const { return fileExists(dir_ / name) ? readFile(dir_ / name) : ""; }
  TempDir dir_;
  std::shared_ptr<TLog> saved_;
  std::shared_ptr<TLog> log_ = std::make_shared<TLog>(dir_.path(), dir_ / "pdf.log", LogOut::File, true, true, false,
                                                      false, false);
};

}  // namespace

TEST(ViewLinks, AreasAndTargets) {
  SLogLines log;
  TLinks links;
  SLinkedBox box;
  box.link = links.initLink("chapter");
  box.linkRef = "intro";
  box.tagged = "start";
  box.paperLeft = 10;
  box.paperTop = 20;
  box.dispWidth = 100;
  box.height = 15;
  setLinks(links, box, 3, log.get());
  const std::vector<SLinkObject> placed = links.getLinksAt(3);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0].box.left, 10);
  EXPECT_EQ(placed[0].box.top, 20);
  EXPECT_EQ(placed[0].box.right, 110);
  EXPECT_EQ(placed[0].box.height, 15);
  // Both targets of the view point at its page and its top.
  EXPECT_EQ(links.getDestination(TLinks::keyOf("intro")), SLinkDestination(3, 20));
  EXPECT_EQ(links.getDestination(TLinks::keyOf("start")), SLinkDestination(3, 20));

  // An unknown source and targets already set are information lines, nothing else.
  SLinkedBox again = box;
  // This id did not come from initLink, so page 4 gets no area. The two targets are copied from
  // the first box and already set: the first call wins and they stay on page 3.
  again.link = "@nowhere";
  setLinks(links, again, 4, log.get());
  EXPECT_TRUE(links.getLinksAt(4).empty());
  EXPECT_EQ(links.getDestination(TLinks::keyOf("intro")), SLinkDestination(3, 20));
  const std::string lines = log.text();
  EXPECT_NE(lines.find("Can not set link '@nowhere' at page 4"), std::string::npos) << lines;
  EXPECT_NE(lines.find("No link found by reference 'intro' at page 4"), std::string::npos) << lines;
  EXPECT_NE(lines.find("No link found by reference 'start' at page 4"), std::string::npos) << lines;
  // They belong to the document: the process log, which every document shares, has none.
  EXPECT_EQ(log.processText().find("link"), std::string::npos) << log.processText();

  // Names already in the map keep their page: start stays at 1, and the missing intro is added
  // with 5.
  std::map<std::string, std::uint32_t> refs{{"start", 1}};
  findLinkRefs(box, 5, refs);
  EXPECT_EQ(refs, (std::map<std::string, std::uint32_t>{{"intro", 5}, {"start", 1}}));
}

// Both boxes read top, right, bottom, left. Paddings shrink the frame: it starts at 10 + 5 = 15
// and 20 + 2 = 22 and is 100 - 5 - 3 = 92 wide. Margins widen it: it starts at 10 - 4 = 6 and is
// 100 + 4 + 2 = 106 wide. Stops begin at the left of the padding frame, 15, 55 and 95; the next,
// 135, lies past its right edge of 107.
TEST(Guides, PaddingsMarginsAndStops) {
  struct SCase {
    const char* what;
    const char* css;
    std::string drawn;
  };
  const std::string guidePen = "q\n0.25 w\n[1.500] 0 d ";
  const SCase cases[] = {
      {"nothing asked", "margin: 5pt; stops-line: 1pt", ""},
      {"paddings", "show-paddings: yes",
       guidePen + "0.502 0.000 0.000 RG\n15.00 22.00 92.00 44.00 re S\nQ\n"},
      {"margins", "show-margins: yes; margin: 1pt 2pt 3pt 4pt",
       guidePen + "0.000 0.000 0.502 RG\n6.00 19.00 106.00 54.00 re S\nQ\n"},
      {"stops across the content box", "stops: 40pt; stops-line: 1pt",
       "q\n1.00 w\n0.000 0.000 0.000 RG [] 0 d\n15.00 22.00 m\n15.00 66.00 l\nS\n55.00 22.00 m\n55.00 66.00 l\nS\n"
       "95.00 22.00 m\n95.00 66.00 l\nS\nQ\n"},
      {"a stop without a line", "stops: 40pt; stops-line: none", ""},
      {"a stop of 0", "stops: 0pt; stops-line: 1pt", ""},
  };
  for (const SCase& c : cases) {
    SDecorationFixture f;
    auto css = std::make_unique<TViewStyle>(nullptr, Tag::P);
    css->initialize(c.css);
    drawHelppers(f.paper, SGuidedBox{SRect{10, 20, 100, 50}, SCellBox{2, 3, 4, 5}, SCellBox{1, 2, 3, 4}, css.get()});
    EXPECT_EQ(f.drawn(), c.drawn) << c.what;
  }
  // A hostile step stays bounded.
  SDecorationFixture f;
  auto css = std::make_unique<TViewStyle>(nullptr, Tag::P);
  // Without a bound this would ask for 500 / 0.000001, or 500 million, lines.
  css->initialize("stops: 0.000001pt; stops-line: 1pt");
  drawHelppers(f.paper, SGuidedBox{SRect{0, 0, 500, 50}, {}, {}, css.get()});
  EXPECT_LT(f.paper.canvas()->count(), 40000u);
}
