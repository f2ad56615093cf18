// The frame style: paper sizes by name and orientation, page mode and blank pages.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "commons/errors.h"
#include "commons/tags.h"
#include "commons/unit.h"
#include "css/framestyle.h"

namespace {

// Builds a page style from CSS text and gives the caller ownership; the tests use it to check
// paper size, orientation and the page flags. The paper size comes from a width or height of its
// own, otherwise from the named size turned by the orientation, otherwise from A4. Expected
// lengths are written as CSS text and converted by pt(), so they are compared in points, the unit
// the style answers in. Reading the paper size also fills the style's cache, which one test looks
// into by name.
std::unique_ptr<TFrameStyle> frame(const std::string& css) {
  auto s = std::make_unique<TFrameStyle>(nullptr, Tag::Page);
  s->initialize(css);
  return s;
}

// Converts a length with its unit to points, for example 210mm to 210 * 72 / 25.4, about 595.28.
float pt(const char* text) { return SUnit(text).pt(); }

struct SPaperCase {
  const char* css;
  const char* width;
  const char* height;
  std::int32_t orientation;
};

TEST(FrameStyle, PaperSizes) {
  // Landscape swaps the sides of a named size, so A5 becomes 210mm by 148mm, but leaves explicit
  // lengths as written: 8.5in by 11in stays upright while the orientation is still 1. Names not
  // known, such as Letter, give A4. In "size: A5; width: auto" the width is that of A4 and the
  // height that of A5, both 210mm.
  const SPaperCase cases[] = {
      {"", "210mm", "297mm", 0},
      {"orientation: landscape", "297mm", "210mm", 1},
      {"orientation: L", "297mm", "210mm", 1},
      {"orientation: l", "297mm", "210mm", 1},
      {"orientation: Landscape", "297mm", "210mm", 1},
      {"orientation: portrait", "210mm", "297mm", 0},
      {"orientation: p", "210mm", "297mm", 0},
      {"orientation: sideways", "210mm", "297mm", 0},
      {"size: A5", "148mm", "210mm", 0},
      {"size: a5; orientation: landscape", "210mm", "148mm", 1},
      {"size: C10", "28mm", "40mm", 0},
      {"size: Letter", "210mm", "297mm", 0},
      {"size: auto", "210mm", "297mm", 0},
      {"size: auto; orientation: l", "297mm", "210mm", 1},
      // A dimension of its own wins; "auto" keeps A4 and does not read the size.
      {"size: A5; width: auto", "210mm", "210mm", 0},
      {"size: A5; width: 10cm", "10cm", "210mm", 0},
      {"width: 8.5in; height: 11in", "8.5in", "11in", 0},
      {"width: 8.5in; height: 11in; orientation: landscape", "8.5in", "11in", 1},
  };
  for (const SPaperCase& c : cases) {
    SCOPED_TRACE(c.css);
    auto s = frame(c.css);
    EXPECT_EQ(s->orientation(), c.orientation);
    // This call and the next must come before the cache checks below, since the entries are stored
    // by these readings.
    EXPECT_FLOAT_EQ(s->paperWidth(), pt(c.width));
    EXPECT_FLOAT_EQ(s->paperHeight(), pt(c.height));
    // Cached under "width" and "height" in points.
    EXPECT_TRUE(s->inPoints("width"));
    EXPECT_FLOAT_EQ(s->points("height"), pt(c.height));
  }
}

TEST(FrameStyle, PaperAndBoxWidthAreApart) {
  auto s = frame("width: 10cm");
  // The same declaration is read in two ways, as text for the box and as points for the paper, and
  // neither reading may disturb the other. Without a width they differ in meaning too: the box is
  // "auto", the paper 210mm.
  EXPECT_EQ(s->width().text, "10cm");  // the box width of the block style
  EXPECT_FLOAT_EQ(s->paperWidth(), pt("10cm"));
  auto none = frame("");
  EXPECT_EQ(none->width().text, "auto");
  EXPECT_FLOAT_EQ(none->paperWidth(), pt("210mm"));
}

TEST(FrameStyle, Flags) {
  auto none = frame("");
  EXPECT_EQ(none->pageMode(), PageMode::Single);
  EXPECT_FALSE(none->precedence());
  EXPECT_FALSE(none->isEvenPageBlank());
  EXPECT_EQ(none->referenceOrientation(), ReferenceOrientation::R0);
  auto s = frame("pagemode: even; precedence: true; even-page-blank: yes; reference-orientation: 270");
  EXPECT_EQ(s->pageMode(), PageMode::Even);
  EXPECT_TRUE(s->precedence());
  EXPECT_TRUE(s->isEvenPageBlank());
  EXPECT_EQ(s->referenceOrientation(), ReferenceOrientation::R270);
  // "even-page" is a second name for the same flag. It counts only if "even-page-blank" is not
  // given, so the "no" on the next line wins over the later "yes".
  EXPECT_TRUE(frame("even-page: 1")->isEvenPageBlank());
  EXPECT_FALSE(frame("even-page-blank: no; even-page: yes")->isEvenPageBlank());
  EXPECT_EQ(frame("pagemode: double")->pageMode(), PageMode::Single);

  // A table of contents style reads paper sizes like a frame, and it answers itself when asked for
  // its frame style.
  TTocStyle toc(nullptr);
  toc.initialize("size: B5");
  EXPECT_FLOAT_EQ(toc.paperWidth(), pt("176mm"));
  EXPECT_EQ(toc.frameStyle(), &toc);
}

TEST(FrameStyle, HostileValues) {
  // Values that are empty, broken or too long must not make a getter throw; the results are not
  // compared.
  for (const char* css : {"size: ;", "size: \"\"", "orientation: , ,", "width: \"\"", "size: \xff",
                          "pagemode: !important", "size: A4 A5, A6"}) {
    SCOPED_TRACE(css);
    auto s = frame(css);
    EXPECT_NO_THROW({
      (void)s->paperWidth();
      (void)s->paperHeight();
      (void)s->orientation();
      (void)s->pageMode();
      (void)s->precedence();
      (void)s->isEvenPageBlank();
    });
  }
  // The unreadable width is treated as not given, so it has to equal the width of a style without
  // declarations.
  EXPECT_FLOAT_EQ(frame("width: 1-2mm")->paperWidth(), frame("")->paperWidth());  // passed over
}

}  // namespace
