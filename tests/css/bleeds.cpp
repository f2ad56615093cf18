// Bleeds of the page sides, the offset and the printer marks of the document style.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "commons/errors.h"
#include "css/documentstyle.h"

namespace {

// Checks how the document style turns bleed, offset and marks declarations into side lengths,
// flags and one margin. Every case parses its text into a fresh style without a parent, so no
// cached answer passes from one case to another. The margin joins the two other groups: it stays 0
// unless the sides count as bleeds and the bleed mark is on.
std::unique_ptr<TDocumentStyle> doc(const std::string& css) {
  auto s = std::make_unique<TDocumentStyle>(nullptr);
  s->initialize(css);
  return s;
}

// One declaration with the text expected for each side. The lengths are compared as text, so the
// unit and the letter case count too.
struct SBleedCase {
  const char* css;
  const char* top;
  const char* right;
  const char* bottom;
  const char* left;
  bool isBleeds;
};

TEST(Bleeds, Sides) {
  // Lengths under 5mm are raised to 5mm, so "3mm 6mm" gives 5mm at the top and 6mm at the right. A
  // left side left out takes the first value, not the right one: the same row expects 5mm there,
  // not 6mm. One side with a length is not enough for isBleeds(), but top and left together are.
  const SBleedCase cases[] = {
      {"", "none", "none", "none", "none", false},
      {"bleed: auto", "10mm", "10mm", "10mm", "10mm", true},
      {"bleed: AUTO", "10mm", "10mm", "10mm", "10mm", true},
      {"bleed: 2mm", "5mm", "5mm", "5mm", "5mm", true},
      {"bleed: 0", "5mm", "5mm", "5mm", "5mm", true},
      {"bleed: none", "none", "none", "none", "none", false},
      {"bleed: NONE", "NONE", "NONE", "NONE", "NONE", false},
      {"bleed: 3mm 6mm", "5mm", "6mm", "5mm", "5mm", true},
      {"bleed: 3mm 6mm 9mm", "5mm", "6mm", "9mm", "5mm", true},
      {"bleed: 6mm 7mm 8mm 9mm", "6mm", "7mm", "8mm", "9mm", true},
      {"bleed: 1cm 2pt", "1cm", "5mm", "1cm", "1cm", true},
      {"bleed-top: 8mm", "8mm", "none", "none", "none", false},
      {"bleed-top: 8mm; bleed-left: 8mm", "8mm", "none", "none", "8mm", true},
      {"bleed: 6mm; bleed-right: auto; bleed-left: none", "6mm", "10mm", "6mm", "none", true},
      {"bleed: 1in", "1in", "1in", "1in", "1in", true},
      // A text without a number stays as written and is no bleed.
      {"bleed: wide", "wide", "wide", "wide", "wide", false},
      {"bleed-top: \"\"; bleed-bottom: 7mm", "", "none", "7mm", "none", false},
  };
  for (const SBleedCase& c : cases) {
    SCOPED_TRACE(c.css);
    auto s = doc(c.css);
    EXPECT_EQ(s->bleedTop().text, c.top);
    EXPECT_EQ(s->bleedRight().text, c.right);
    EXPECT_EQ(s->bleedBottom().text, c.bottom);
    EXPECT_EQ(s->bleedLeft().text, c.left);
    EXPECT_EQ(s->isBleeds(), c.isBleeds);
  }
}

TEST(Bleeds, Offset) {
  EXPECT_EQ(doc("")->offset().text, "3mm");
  EXPECT_EQ(doc("offset: auto")->offset().text, "3mm");
  EXPECT_EQ(doc("offset: 1mm")->offset().text, "1mm");  // no minimum
  EXPECT_EQ(doc("offset: 0")->offset().text, "0");
}

struct SMarkCase {
  const char* css;
  bool crop, bleed, colorBar, registration, information;
};

TEST(Bleeds, Marks) {
  // The marks list wins over a single property: "crop registration" keeps the bleed mark off
  // despite marks-bleed: yes. Of the two spellings, marks-colorbar is answered before
  // marks-colourbar. For the single flags 1, YES and true switch on, but "on" does not.
  const SMarkCase cases[] = {
      {"", false, false, false, false, false},
      {"marks: crop registration", true, false, false, true, false},
      {"marks: crop registration; marks-bleed: yes", true, false, false, true, false},
      {"marks: all", true, true, true, true, true},
      {"marks: ALL", true, true, true, true, true},
      {"marks: Crop BLEED", true, true, false, false, false},
      {"marks: information all", false, false, false, false, true},  // "all" counts only first
      {"marks: colourbar", false, false, true, false, false},
      {"marks: colorbar", false, false, true, false, false},
      {"marks: stars", false, false, false, false, false},
      {"marks-colourbar: true", false, false, true, false, false},
      {"marks-colorbar: no; marks-colourbar: yes", false, false, false, false, false},
      {"marks-crop: 1; marks-bleed: YES; marks-registration: on; marks-information: true", true, true, false,
       false, true},
  };
  for (const SMarkCase& c : cases) {
    SCOPED_TRACE(c.css);
    auto s = doc(c.css);
    for (int round = 0; round < 2; ++round) {  // the cached answers are the same
      EXPECT_EQ(s->isMarkCrop(), c.crop);
      EXPECT_EQ(s->isMarkBleed(), c.bleed);
      EXPECT_EQ(s->isMarkColorBar(), c.colorBar);
      EXPECT_EQ(s->isMarkRegistration(), c.registration);
      EXPECT_EQ(s->isMarkInformation(), c.information);
    }
  }
}

TEST(Bleeds, MarginForBleedMarks) {
  EXPECT_EQ(doc("")->bleedMargin(), 0.0f);
  EXPECT_EQ(doc("bleed: auto; marks: bleed")->bleedMargin(), 21.0f);
  EXPECT_EQ(doc("bleed: auto")->bleedMargin(), 0.0f);
  EXPECT_EQ(doc("bleed: auto; marks: crop")->bleedMargin(), 0.0f);
  EXPECT_EQ(doc("bleed-top: 5mm; marks: all")->bleedMargin(), 0.0f);  // one side is no bleed
  // The margin does not grow with the bleed: 3mm, raised to 5mm, gives the same 21 as the 10mm of
  // auto.
  EXPECT_EQ(doc("bleed: 3mm; marks-bleed: true")->bleedMargin(), 21.0f);
}

TEST(Bleeds, HostileValues) {
  for (const char* css : {"bleed: ; marks: ;", "bleed: 1mm 2mm 3mm 4mm 5mm 6mm", "marks: \"\"",
                          "bleed: 99999999999999999999999999999999999mm", "bleed: -5mm", "offset: \"\"",
                          "marks: , all", "bleed: \xff\xfe"}) {
    SCOPED_TRACE(css);
    auto s = doc(css);
    // The answers are thrown away because the point here is that none of these getters raises,
    // whatever the text.
    EXPECT_NO_THROW({
      (void)s->isBleeds();
      (void)s->bleedMargin();
      (void)s->offset();
      (void)s->isMarkColorBar();
    });
  }
  // A negative length is still a number, so the minimum lifts it from -5mm to 5mm.
  EXPECT_EQ(doc("bleed: -5mm")->bleedTop().text, "5mm");
  // An unreadable length is passed over.
  EXPECT_EQ(doc("bleed: 1-2mm")->bleedTop().text, "none");
  EXPECT_FALSE(doc("bleed: , , , ,")->isBleeds());  // the words are commas
}

}  // namespace
