// The special words: kind flags, spaces, tabs, markers, leaders, page and reference
// numbers before and after prepare, variables, cuts, images and breaks.
#include <cmath>
#include <limits>
#include <string>

#include "css/leaderstyle.h"
#include "css/textstyles.h"
#include "pdf/document/links.h"
#include "pdf/views/typographyview.h"
#include "pdf/words/wordcut.h"
#include "pdf/words/wordimage.h"
#include "pdf/words/wordleader.h"
#include "pdf/words/wordmarker.h"
#include "pdf/words/wordnumbers.h"
#include "pdf/words/wordspace.h"
#include "pdf/words/wordtab.h"
#include "pdf/words/wordvariable.h"
#include "tests/words/wordsfixture.h"

namespace {

// A line that has got to a given place on the paper.
class TLineAt : public TTypographyView {
public:
  // Passes null for the pointers and empty or zero values for the rest of the base constructor,
  // because the two overrides below supply the numbers the tab tests depend on.
  TLineAt(float left, float content)
      : TTypographyView(nullptr, Tag::Text, "", 0, 0.0f, nullptr), left_(left), content_(content) {}
  // A tab adds this to the content width to find where it starts: a left of 30 and a content of 10
  // put it at 40, so with stops every 36 points it is 32 wide.
  float paperLeft() const override { return left_; }
  float totalContentWidth() override { return content_; }

private:
  float left_, content_;
};

class SpecialWords : public WordsTest {
protected:
  // A Courier character is 6 points wide at size 10, so the widths expected in these tests are 6
  // times the number of characters, plus any tracking or margin.
  STextSpecs courier10() { return specs("courier", 10.0f); }
};

// One row for each kind of word. The rows are filled by position and ten bools stand side by side,
// so a reordered field would still compile and would test the wrong flag.
struct SFlags {
  const char* kind;
  TWordPtr word;
  bool text, space, tab, marker, leader, cut, brk, refnum, image, fixed;
};

// The flags do not exclude each other: page and reference numbers answer to text and to refnum,
// while a variable has no kind flag at all, not even text.
TEST_F(SpecialWords, EachKindAnswersItsOwnFlag) {
  STextSpecs s = courier10();
  TTextStyle style(nullptr, Tag::P);
  const SFlags cases[] = {
      {"text", word("a", s), true, false, false, false, false, false, false, false, false, true},
      {"space", std::make_shared<TWordSpace>(doc.get(), 3.0f, false), false, true, false, false, false, false, false,
       false, false, true},
      {"tab", std::make_shared<TWordTab>(doc.get(), 36.0f), false, false, true, false, false, false, false, false, false,
       true},
      {"marker", std::make_shared<TWordMarker>(doc.get(), "1.", 20.0f), false, false, false, true, false, false, false,
       false, false, true},
      {"leader", std::make_shared<TWordLeader>(doc.get(), nullptr, ".", 0.0f, s.font), false, false, false, false, true,
       false, false, false, false, false},
      {"page number", std::make_shared<TWordPageNumber>(doc.get(), &style, NumberGeneratorMode::Page, ""), true, false,
       false, false, false, false, false, true, false, true},
      {"reference number", std::make_shared<TWordRefNumber>(doc.get(), &style, "n1", ""), true, false, false, false,
       false, false, false, true, false, true},
      {"variable", std::make_shared<TWordVariable>(doc.get(), "$X"), false, false, false, false, false, false, false,
       false, false, true},
      {"cut", std::make_shared<TWordCut>(doc.get(), ","), false, false, false, false, false, true, false, false, false,
       true},
      {"image", std::make_shared<TWordImage>(doc.get(), nullptr, SColor::absent(), "", 10.0f, 10.0f), false, false,
       false, false, false, false, false, false, true, true},
      {"break", std::make_shared<TWordBreak>(), false, false, false, false, false, false, true, false, false, true},
  };
  for (const SFlags& c : cases) {
    const TWord& w = *c.word;
    EXPECT_EQ(w.isText(), c.text) << c.kind;
    EXPECT_EQ(w.isSpace(), c.space) << c.kind;
    EXPECT_EQ(w.isTab(), c.tab) << c.kind;
    EXPECT_EQ(w.isMarker(), c.marker) << c.kind;
    EXPECT_EQ(w.isLeader(), c.leader) << c.kind;
    EXPECT_EQ(w.isCut(), c.cut) << c.kind;
    EXPECT_EQ(w.isBreak(), c.brk) << c.kind;
    EXPECT_EQ(w.isRefNum(), c.refnum) << c.kind;
    EXPECT_EQ(w.isImage(), c.image) << c.kind;
    // The leader is the one kind here that is not of fixed width.
    EXPECT_EQ(w.isFixedWidth(), c.fixed) << c.kind;
    // Every copy is of the same kind.
    TWordPtr copy = w.copy();
    // The copy is checked through the base pointer for three of the flags, which is enough to
    // notice a text, break or image word that turned into another kind.
    EXPECT_EQ(copy->isText(), c.text) << c.kind;
    EXPECT_EQ(copy->isBreak(), c.brk) << c.kind;
    EXPECT_EQ(copy->isImage(), c.image) << c.kind;
  }
}

// A space takes its width from a given length or, when that is kNoNumber, from the blank of its
// font. The second flag marks it as fixed and does not change the width.
TEST_F(SpecialWords, SpacesGivenOrMeasured) {
  STextSpecs s = courier10();
  auto measured = std::make_shared<TWordSpace>(doc.get(), s, kNoNumber, false);
  EXPECT_EQ(measured->text(), " ");
  EXPECT_FLOAT_EQ(measured->width(), 6.0f);
  // The measured width is not stored as a length, so length() remains "no number" until a width is
  // set from outside.
  EXPECT_TRUE(isNoNumber(measured->length()));
  auto given = std::make_shared<TWordSpace>(doc.get(), 4.5f, true);
  EXPECT_FLOAT_EQ(given->width(), 4.5f);
  EXPECT_TRUE(given->isFixed());
  EXPECT_FALSE(measured->isFixed());
  measured->width(12.25f);  // justification
  EXPECT_FLOAT_EQ(measured->width(), 12.25f);
  // Setting a width also sets the length, so the space now counts as having a given one.
  EXPECT_FLOAT_EQ(measured->length(), 12.25f);
  // A NaN width becomes 0, which keeps it from spreading into the sums of a line.
  measured->width(std::nanf(""));
  EXPECT_EQ(measured->width(), 0.0f);
  auto byFont = std::make_shared<TWordSpace>(doc.get(), s.font, true);
  EXPECT_FLOAT_EQ(byFont->width(), 6.0f);

  STextSpecs coloured = s;
  coloured.color = SColor("maroon");
  coloured.secondColor = SColor("yellow");
  // Tracking counts in thousandths of the font size: 100 at size 10 adds 1 point to the blank's 6,
  // hence the width of 7 expected of the copy.
  coloured.tracking = 100;
  TWordCollection c(false);
  auto original = std::make_shared<TWordSpace>(doc.get(), coloured, kNoNumber, true);
  // Adding the word ties it to the collection, and the copy keeps that tie.
  c.add(original);
  TWordPtr copied = original->copy();
  // The cast relies on copy() returning the same class. The raw pointer is valid as long as copied
  // holds the word.
  auto* copy = static_cast<TWordSpace*>(copied.get());
  EXPECT_TRUE(copy->isFixed());
  EXPECT_EQ(copy->collection(), &c);
  EXPECT_EQ(copy->tracking(), 100);
  EXPECT_FLOAT_EQ(copy->width(), 7.0f);
  // A copy keeps its width, tracking and fixed flag but not its colours: maroon falls back to
  // black and the yellow background is gone, while the original still has it.
  EXPECT_EQ(copy->color(), SColor("black"));
  EXPECT_FALSE(copy->hasBackground());
  EXPECT_TRUE(original->hasBackground());
}

// The distance between stops, the place where the tab starts and the advance expected from there,
// all in points.
struct STabCase {
  float step, x, width;
};

// The stop is the first multiple of the step beyond x: from 40 with a step of 36 it is 72, so 32.
// From -4 with a step of 10 the advance goes to 10, not to 0, which gives 14. An infinite x gives
// one whole step.
TEST_F(SpecialWords, TabsAdvanceToTheNextStop) {
  const STabCase cases[] = {
      {36.0f, 40.0f, 32.0f}, {36.0f, 72.0f, 36.0f},  // a stop just reached advances a whole step
      {36.0f, 0.0f, 36.0f},  {36.0f, 35.5f, 0.5f},   {10.0f, -4.0f, 14.0f},
      // A step that is no positive number gives no advance rather than a NaN.
      {0.0f, 40.0f, 0.0f},   {-36.0f, 40.0f, 0.0f},  {std::nanf(""), 40.0f, 0.0f},
      {std::numeric_limits<float>::infinity(), 40.0f, 0.0f},
      {36.0f, std::numeric_limits<float>::infinity(), 36.0f},
  };
  for (const STabCase& c : cases) {
    // This tab has no font, so no least distance applies and a gap of 0.5 from 35.5 to 36 is kept.
    TWordTab tab(doc.get(), c.step);
    const float w = tab.advanceFrom(c.x);
    EXPECT_FLOAT_EQ(w, c.width) << c.step << " at " << c.x;
    EXPECT_TRUE(std::isfinite(w));
  }
}

// A stop nearer than a fifth of the font size would leave the words either side touching:
// the tab goes on to the stop after it.
TEST_F(SpecialWords, ATabGoesPastAStopItAlmostReached) {
  // At size 10 a fifth is 2 points. From 34.5 the stop at 36 is only 1.5 away, so the tab goes to
  // 72 and is 37.5 wide; from 33 the gap of 3 is kept.
  const STabCase cases[] = {
      {117.6f, 117.58f, 117.62f},  // a fiftieth of a point ahead
      {36.0f, 34.5f, 37.5f},       // 1.5 points ahead: still under 2
      {36.0f, 33.0f, 3.0f},        // 3 points ahead is room enough
      {36.0f, 40.0f, 32.0f},
  };
  for (const STabCase& c : cases) {
    TWordTab tab(doc.get(), c.step, courier10());
    // The tolerance is wider than that of EXPECT_FLOAT_EQ because the difference of rounded values
    // such as 117.6 and 117.58 carries their rounding errors.
    EXPECT_NEAR(tab.advanceFrom(c.x), c.width, 0.001f) << c.step << " at " << c.x;
  }
}

// The width depends on where the line has got to, so it is unknown until calcWidth sees a line.
// The first answer is then kept until reset() is called.
TEST_F(SpecialWords, ATabReadsItsLineOnce) {
  auto tab = std::make_shared<TWordTab>(doc.get(), 36.0f, courier10());
  // Before any line has been read the tab has no width.
  EXPECT_EQ(tab->width(), 0.0f);
  TLineAt line(30.0f, 10.0f);
  EXPECT_FLOAT_EQ(tab->calcWidth(&line, false), 32.0f);
  TLineAt further(30.0f, 20.0f);
  // This line has got to 50, where the advance would be 22, yet the first result of 32 still
  // holds.
  EXPECT_FLOAT_EQ(tab->calcWidth(&further, true), 32.0f);  // cached
  EXPECT_FLOAT_EQ(tab->width(), 32.0f);
  tab->reset();
  // After the reset the line is read again: 72 - 50 = 22.
  EXPECT_FLOAT_EQ(tab->calcWidth(&further, true), 22.0f);
  TWordTab zero(doc.get(), 0.0f);
  EXPECT_EQ(zero.calcWidth(&line, false), 0.0f);
  EXPECT_EQ(zero.height(), 0.0f);
}

// A marker's width is its box width when one is given, otherwise its text plus a margin of 5
// points in this font. The margin without the mark is whatever the text leaves free.
TEST_F(SpecialWords, MarkersWithAndWithoutBoxWidth) {
  STextSpecs s = courier10();
  auto bare = std::make_shared<TWordMarker>(doc.get(), "1.", kNoNumber);
  EXPECT_EQ(bare->width(), 0.0f);  // no box width and no look of its own: no room
  auto byText = std::make_shared<TWordMarker>(doc.get(), "1.", kNoNumber, s);
  EXPECT_FLOAT_EQ(byText->width(), 12.0f + 5.0f);
  // The group width covers the text alone, two characters of 6 points, without the margin.
  EXPECT_FLOAT_EQ(byText->groupWidth(), 12.0f);
  EXPECT_FLOAT_EQ(byText->marginWithoutMark(), 5.0f);
  // A marker does not depend on its place in the line, so it can be measured with a null line.
  EXPECT_FLOAT_EQ(byText->calcWidth(nullptr, false), 17.0f);
  // Without a box width, space() passes on kNoNumber, which is a NaN; callers must test for it
  // before they calculate.
  EXPECT_TRUE(std::isnan(byText->space()));
  auto boxed = std::make_shared<TWordMarker>(doc.get(), "1.", 30.0f, s);
  EXPECT_FLOAT_EQ(boxed->width(), 30.0f);
  // The box of 30 less the 12 of the text.
  EXPECT_FLOAT_EQ(boxed->marginWithoutMark(), 18.0f);
  EXPECT_FLOAT_EQ(boxed->space(), 30.0f);
  // The marker without its text keeps the box of 30, so following lines can be indented alike; all
  // of it is then margin.
  std::shared_ptr<TWordMarker> empty = boxed->copyWithoutMarker(s);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->text(), "");
  EXPECT_FLOAT_EQ(empty->width(), 30.0f);
  EXPECT_FLOAT_EQ(empty->marginWithoutMark(), 30.0f);
  TWordPtr copy = boxed->copy();
  EXPECT_EQ(copy->text(), "1.");
  EXPECT_FLOAT_EQ(copy->width(), 30.0f);
  // A plain text word has no marker to leave out and returns null, so callers must check the
  // result.
  EXPECT_EQ(word("x", s)->copyWithoutMarker(s), nullptr);
}

// The count is a number of extra copies, added after those that fill the width.
struct SDotsCase {
  const char* css;  // the leader's style; null: no style
  float width;
  std::uint32_t count;
  std::string dots;
};

// A copy is set at 0 and at each further step that does not go beyond the width: 10 points at 3
// give 0, 3, 6 and 9, so four dots, and a count of 2 makes six. A pattern-width overrides the step
// of a rule. An infinite or NaN width adds no copies of its own.
TEST_F(SpecialWords, LeaderDots) {
  const SDotsCase cases[] = {
      {"pattern-width: 3pt", 10.0f, 0, "...."},
      {"pattern-width: 3pt", 10.0f, 2, "......"},
      {"pattern-width: 3pt", 0.0f, 0, "."},      // at least once when the width is 0 or more
      {"pattern-width: 3pt", -1.0f, 1, "."},     // none for a negative width, then the count
      {"pattern: rule 5pt", 10.0f, 0, "..."},
      {"pattern: rule 5pt; pattern-width: 2pt", 3.0f, 0, ".."},
      {"pattern-width: 0pt", 10.0f, 0, ""},      // no step: no copies
      {nullptr, 20.0f, 0, "...."},               // the pattern's own width: 6 points in Courier 10
      {"pattern-width: auto", 20.0f, 0, "...."},
      {"pattern-width: 3pt", std::numeric_limits<float>::infinity(), 0, ""},
      {"pattern-width: 3pt", std::nanf(""), 1, "."},
  };
  STextSpecs s = courier10();
  for (const SDotsCase& c : cases) {
    std::unique_ptr<TLeaderStyle> style;
    // Without a style the pointer stays null and the leader steps by the width of its pattern: 20
    // points at 6 give copies at 0, 6, 12 and 18.
    if (c.css) {
      style = std::make_unique<TLeaderStyle>(nullptr);
      style->initialize(c.css);
    }
    TWordLeader leader(doc.get(), style.get(), ".", 0.0f, s.font);
    EXPECT_EQ(leader.getDots(c.width, c.count), c.dots) << (c.css ? c.css : "no style") << " " << c.width;
  }
}

TEST_F(SpecialWords, LeadersAreBoundedAndHaveNoMetrics) {
  auto style = std::make_unique<TLeaderStyle>(nullptr);
  style->initialize("pattern-width: 0.0001pt");
  TWordLeader leader(doc.get(), style.get(), "-", 72.0f, courier10().font);
  // A million points at a step of 0.0001 would ask for about ten thousand million copies; the
  // limit keeps the string bounded. The pattern is one byte, so size() counts copies.
  EXPECT_EQ(leader.getDots(1.0e6f, 0).size(), TWordLeader::kMaxCopies);
  EXPECT_EQ(leader.height(), 0.0f);
  EXPECT_EQ(leader.getAscent(), 0.0f);
  EXPECT_EQ(leader.getDescent(), 0.0f);
  EXPECT_EQ(leader.getXHeight(), 0.0f);
  EXPECT_FALSE(leader.isFixedWidth());
  EXPECT_EQ(leader.pattern(), "-");
  EXPECT_FLOAT_EQ(leader.tabStops(), 72.0f);
  EXPECT_EQ(leader.css(), style.get());
  // The width is that of one pattern, not of the dots that will fill the line or of the tab stops.
  EXPECT_FLOAT_EQ(leader.width(), 6.0f);
}

struct SPageCase {
  NumberGeneratorMode mode;
  std::uint32_t page, pages;
  const char* text;
};

TEST_F(SpecialWords, PageNumbersBeforeAndAfterPrepare) {
  TLinks links;
  links.setupLinkRef("intro", 7, 100.0f);
  // The link is registered for page 7 first, and the key returned here is what the words carry.
  // The Toc and Reference cases therefore answer 7 whatever page they stand on.
  const std::string key = links.initLink("intro");
  TTextStyle style(nullptr, Tag::P);
  const SPageCase cases[] = {
      {NumberGeneratorMode::Page, 5, 12, "5"},
      {NumberGeneratorMode::Pages, 5, 12, "12"},
      {NumberGeneratorMode::NextPage, 12, 12, "13"},  // the last page: the count + 1
      {NumberGeneratorMode::PrevPage, 1, 12, "0"},
      {NumberGeneratorMode::Toc, 1, 12, "7"},
      {NumberGeneratorMode::Reference, 3, 12, "7"},
      {NumberGeneratorMode::Inc, 3, 12, "?"},  // no page meaning
  };
  for (const SPageCase& c : cases) {
    TPageTargets targets;
    TNumberGenerators generators;
    auto w = std::make_shared<TWordPageNumber>(doc.get(), c.mode, &style, courier10(), key);
    EXPECT_EQ(w->to_string(), "1");
    EXPECT_FLOAT_EQ(w->width(), 6.0f);  // as wide as the digit 1
    EXPECT_EQ(w->link(), key);
    w->prepare(&links, c.page, c.pages, targets, generators);
    EXPECT_EQ(w->to_string(), c.text);
    EXPECT_EQ(w->text(), c.text);
    // The width is measured again after prepare: "12" takes 12 points where the digit 1 took 6.
    EXPECT_FLOAT_EQ(w->width(), 6.0f * std::string(c.text).size());
    // A second call with the next page must not change the number: the first case would otherwise
    // turn from 5 into 6.
    w->prepare(&links, c.page + 1, c.pages, targets, generators);  // once only
    EXPECT_EQ(w->to_string(), c.text);
  }
  // Inc has no page to show, so besides the "?" it leaves this notice in the log.
  EXPECT_TRUE(logged("The page number could not be mapped.")) << log();
  // The first form starts with "0" and has no font of its own.
  TWordPageNumber plain(doc.get(), &style, NumberGeneratorMode::Page, "");
  // Before prepare, text() and to_string() differ in this form, so they cannot be used in place of
  // each other.
  EXPECT_EQ(plain.text(), "0");
  EXPECT_EQ(plain.to_string(), "1");
}

TEST_F(SpecialWords, PageNumbersTakeTheNumberFormat) {
  TTextStyle style(nullptr, Tag::P);
  style.initialize("format-number: 0.00 comma");
  TPageTargets targets;
  TNumberGenerators generators;
  auto w = std::make_shared<TWordPageNumber>(doc.get(), NumberGeneratorMode::Page, &style, courier10(), "");
  // The current page needs no links, so null is accepted here. The style's format turns 5 into two
  // decimals with a comma.
  w->prepare(nullptr, 5, 9, targets, generators);
  EXPECT_EQ(w->to_string(), "5,00");
  // Tracking and kerning leave numbers alone.
  STextSpecs tracked = courier10();
  // On an ordinary word of this size 500 would add 5 points to the character; the number stays 6
  // wide.
  tracked.tracking = 500;
  auto n = std::make_shared<TWordPageNumber>(doc.get(), NumberGeneratorMode::Page, nullptr, tracked, "");
  EXPECT_FLOAT_EQ(n->width(), 6.0f);
}

// The value is looked up by name in the generators passed to prepare(); until then the word stands
// as "1" and is measured as such.
TEST_F(SpecialWords, ReferenceNumbersFromTheirGenerator) {
  TTextStyle style(nullptr, Tag::P);
  TPageTargets targets;
  TNumberGenerators generators{{"fig", 4}, {"neg", -2}};
  auto found = std::make_shared<TWordRefNumber>(doc.get(), &style, "fig", courier10(), "@fig");
  auto negative = std::make_shared<TWordRefNumber>(doc.get(), &style, "neg", courier10(), "");
  auto missing = std::make_shared<TWordRefNumber>(doc.get(), &style, "nowhere", courier10(), "");
  EXPECT_EQ(found->to_string(), "1");
  EXPECT_FLOAT_EQ(found->width(), 6.0f);
  EXPECT_EQ(found->link(), "@fig");
  // The braced list copies the shared pointers, not the words, so the same three objects are
  // prepared and then checked below. Neither links nor page numbers matter to the values found.
  for (auto& w : {found, negative, missing}) w->prepare(nullptr, 1, 1, targets, generators);
  EXPECT_EQ(found->to_string(), "4");
  EXPECT_EQ(negative->to_string(), "-2");
  EXPECT_FLOAT_EQ(negative->width(), 12.0f);
  EXPECT_EQ(missing->to_string(), "?");
  // A name without a generator still counts as prepared: the "?" is the final answer, not a sign
  // to try again.
  EXPECT_TRUE(missing->isPrepared());
  EXPECT_TRUE(logged("No NumberGenerator (ng) objects found with reference 'nowhere'")) << log();
}

TEST_F(SpecialWords, VariablesAndCuts) {
  STextSpecs s = courier10();
  // Until a value is set, a variable shows its own name as text.
  TWordVariable v(doc.get(), "$TITLE");
  EXPECT_EQ(v.text(), "$TITLE");
  EXPECT_EQ(v.name(), "$TITLE");
  auto look = SWordLook::fromSpecs(s);
  auto valued = std::make_shared<TWordVariable>(doc.get(), "$X", look);
  // Setting the text replaces what is shown and measured, 5 characters of 6 points, but the name
  // stays "$X" and goes into the copy with the value.
  valued->text("value");
  EXPECT_FLOAT_EQ(valued->width(), 30.0f);
  TWordPtr copy = valued->copy();
  EXPECT_EQ(copy->text(), "value");
  EXPECT_EQ(static_cast<TWordVariable*>(copy.get())->name(), "$X");

  auto cut = std::make_shared<TWordCut>(doc.get(), ",", s);
  cut->next(word("more", s));
  EXPECT_EQ(cut->to_string(), ",");
  // The following word of 24 points is linked but not counted, unlike in a run of text words.
  EXPECT_FLOAT_EQ(cut->groupWidth(), 6.0f);  // a cut ends the group
}

// The sizes as a style gives them, the image's own size in pixels, and the expected result in
// points.
struct SImageCase {
  const char* width;
  const char* height;
  float pixelWidth, pixelHeight;
  float w, h;
};

// A pixel is 0.75 points. With one side given, the other follows the pixels: 60px high at 100 by
// 50 is 120px wide, so 90 by 45 points. With both given, the proportions are ignored. Sizes in
// points are first cut to whole pixels: 30.5pt is 40.67px, so 40px, so 30pt.
TEST_F(SpecialWords, ImageSizesFromStyleAndPixels) {
  const SImageCase cases[] = {
      {"auto", "auto", 100, 50, 75.0f, 37.5f},
      {"inline", "auto", 100, 50, 75.0f, 37.5f},
      {"auto", "60px", 100, 50, 90.0f, 45.0f},     // the width follows the proportions
      {"40px", "auto", 100, 50, 30.0f, 15.0f},
      {"40px", "10px", 100, 50, 30.0f, 7.5f},
      {"30pt", "auto", 100, 50, 29.25f, 14.625f},  // 39 whole pixels (39.99 truncated)
      {"30.5pt", "auto", 100, 50, 30.0f, 15.0f},   // rounded down to whole pixels
      // An image without pixels has no proportions: no NaN, no infinity.
      {"auto", "60px", 0, 0, 0.0f, 45.0f},
      {"40px", "auto", 0, 0, 30.0f, 0.0f},
      {"auto", "auto", 0, 0, 0.0f, 0.0f},
      {"40px", "auto", 100, 0, 30.0f, 0.0f},
  };
  for (const SImageCase& c : cases) {
    // The start values are impossible sizes, so a result that was never written shows up as -1.
    float w = -1.0f, h = -1.0f;
    TWordImage::sizeByStyle(c.width, c.height, c.pixelWidth, c.pixelHeight, w, h);
    EXPECT_FLOAT_EQ(w, c.w) << c.width << " x " << c.height;
    EXPECT_FLOAT_EQ(h, c.h) << c.width << " x " << c.height;
  }
}

TEST_F(SpecialWords, ImagesWithoutTheImageLibrary) {
  TImageStyle style(nullptr);
  style.initialize("width: 40px");
  TWordImage sized(doc.get(), &style, SColor("yellow"), "logo.png", 20.0f, 10.0f);
  // The size handed over wins over the style's 40px, which would be 30 points.
  EXPECT_FLOAT_EQ(sized.width(), 20.0f);
  EXPECT_FLOAT_EQ(sized.height(), 10.0f);
  EXPECT_TRUE(sized.hasBackground());
  EXPECT_EQ(sized.to_string(), "\xEA\x9E\x8F");
  EXPECT_TRUE(sized.link().empty() && sized.linkRef().empty());
  EXPECT_EQ(sized.sourceName(), "logo.png");
  // No image found: the style's given width, and nothing to follow for the height.
  TWordImage bySize(doc.get(), &style, SColor::absent(), "logo.png", kNoNumber, kNoNumber);
  EXPECT_FLOAT_EQ(bySize.width(), 30.0f);
  EXPECT_EQ(bySize.height(), 0.0f);
  EXPECT_FALSE(bySize.hasBackground());

  SPositionableImage record;
  record.id = "bullet";
  record.width = 8.0f;
  record.alignX = 2.0f;
  record.alignY = std::nanf("");
  // The image takes 8 points of a box of 20. The height was left unset and the vertical shift is a
  // NaN; both are read as 0.
  auto marker = std::make_shared<TWordImage>(doc.get(), record, 20.0f);
  EXPECT_TRUE(marker->sourceName().empty());
  EXPECT_FLOAT_EQ(marker->width(), 8.0f);
  EXPECT_EQ(marker->height(), 0.0f);
  EXPECT_FLOAT_EQ(marker->space(), 20.0f);
  EXPECT_FLOAT_EQ(marker->marginWithoutMark(), 8.0f);  // no margin without the image
  EXPECT_FLOAT_EQ(marker->alignX(), 2.0f);
  EXPECT_EQ(marker->alignY(), 0.0f);
  EXPECT_TRUE(logged("No file found by ID 'bullet'")) << log();
  EXPECT_TRUE(logged("Image not in library 'bullet'")) << log();
  std::shared_ptr<TWordMarker> box = marker->copyWithoutMarker(courier10());
  ASSERT_NE(box, nullptr);
  // Without the image the box keeps what the 8 points left of its 20.
  EXPECT_FLOAT_EQ(box->space(), 12.0f);
  EXPECT_FLOAT_EQ(box->width(), 12.0f);
  TWordPtr copy = marker->copy();
  EXPECT_FLOAT_EQ(copy->width(), 8.0f);
}

// A break has no document, so its size and links must be answered without asking for one.
TEST_F(SpecialWords, BreaksHaveNoDocumentAndNoSize) {
  TWordCollection c(true);
  auto br = std::make_shared<TWordBreak>();
  c.add(br);
  EXPECT_EQ(br->doc(), nullptr);
  EXPECT_EQ(br->width(), 0.0f);
  EXPECT_EQ(br->height(), 0.0f);
  EXPECT_TRUE(br->link().empty());
  EXPECT_TRUE(br->linkRef().empty());
  TWordPtr copy = br->copy();
  EXPECT_TRUE(copy->isBreak());
  // As with the other words, the copy still names the collection of the original.
  EXPECT_EQ(copy->collection(), &c);
}

}  // namespace
