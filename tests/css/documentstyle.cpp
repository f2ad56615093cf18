// The document style: colour space, images, profile, bookmarks, hyphenation, debugging.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "css/documentstyle.h"

namespace {

// Builds a style from CSS text and links it to a parent if one is given. The parent is passed as a
// raw pointer and stays owned by the caller, so it should be declared before the child and thereby
// outlive it.
std::unique_ptr<TDocumentStyle> doc(const std::string& css, TStyle* parent = nullptr) {
  auto s = std::make_unique<TDocumentStyle>(nullptr);
  s->initialize(css);
  if (parent) s->parent(parent);
  return s;
}

// One CSS text with the expected answer of every getter the test calls, so a row also shows that a
// declaration leaves the unrelated getters at their defaults.
struct SDocCase {
  const char* css;
  ColorSpace space;
  ConvertImages convert;
  const char* profile;
  const char* profileType;
  bool bookmarks;
  Hyphens hyphens;
  HyphenatorMethod method;
  bool linkRectangles;
};

TEST(DocumentStyle, Getters) {
  // A second word in color-profile supplies the type, "coated icc" giving "coated" and "icc", but
  // color-profile-type wins over it, and an empty type counts as "generic". Unknown words do not
  // always give the same result as an absent property: convert-images is No when absent, yet
  // "sometimes" gives Transform.
  const SDocCase cases[] = {
      {"", ColorSpace::Auto, ConvertImages::No, "", "generic", false, Hyphens::Manual, HyphenatorMethod::Buildin,
       false},
      {"color-space: cmyk; convert-images: transform; make-bookmarks: yes", ColorSpace::Cmyk,
       ConvertImages::Transform, "", "generic", true, Hyphens::Manual, HyphenatorMethod::Buildin, false},
      {"color-profile: coated icc", ColorSpace::Auto, ConvertImages::No, "coated", "icc", false, Hyphens::Manual,
       HyphenatorMethod::Buildin, false},
      {"color-profile: coated", ColorSpace::Auto, ConvertImages::No, "coated", "generic", false, Hyphens::Manual,
       HyphenatorMethod::Buildin, false},
      {"color-profile: coated icc; color-profile-type: iptc", ColorSpace::Auto, ConvertImages::No, "coated",
       "iptc", false, Hyphens::Manual, HyphenatorMethod::Buildin, false},
      {"color-profile-type: \"\"", ColorSpace::Auto, ConvertImages::No, "", "generic", false, Hyphens::Manual,
       HyphenatorMethod::Buildin, false},
      {"hyphens: AUTO; hyphenator-method: Voikko", ColorSpace::Auto, ConvertImages::No, "", "generic", false,
       Hyphens::Auto, HyphenatorMethod::Voikko, false},
      {"hyphens: none", ColorSpace::Auto, ConvertImages::No, "", "generic", false, Hyphens::None,
       HyphenatorMethod::Buildin, false},
      {"debug-show-link-rectangles: TRUE", ColorSpace::Auto, ConvertImages::No, "", "generic", false,
       Hyphens::Manual, HyphenatorMethod::Buildin, true},
      {"make-bookmarks: maybe; color-space: purple; convert-images: sometimes", ColorSpace::Auto,
       ConvertImages::Transform, "", "generic", false, Hyphens::Manual, HyphenatorMethod::Buildin, false},
  };
  for (const SDocCase& c : cases) {
    // Adds the CSS text to failure messages, as the getters' values alone would not identify the
    // row.
    SCOPED_TRACE(c.css);
    auto s = doc(c.css);
    EXPECT_EQ(s->colorSpace(), c.space);
    EXPECT_EQ(s->convertImages(), c.convert);
    EXPECT_EQ(s->colorProfileID(), c.profile);
    EXPECT_EQ(s->colorProfileType(), c.profileType);
    EXPECT_EQ(s->makeBookmarks(), c.bookmarks);
    EXPECT_EQ(s->hyphens(), c.hyphens);
    EXPECT_EQ(s->hyphenatorMethod(), c.method);
    EXPECT_EQ(s->debugShowLinkRectangles(), c.linkRectangles);
  }
}

TEST(DocumentStyle, ColourSpaceIsNeverTakenFromAParent) {
  // The parent's values all differ from the defaults, so a default seen in the child proves that
  // nothing was inherited.
  auto parent = doc("color-space: gray; hyphens: auto; color-profile: p1 icc");
  auto child = doc("", parent.get());
  EXPECT_EQ(child->colorSpace(), ColorSpace::Auto);
  EXPECT_EQ(child->hyphens(), Hyphens::Auto);       // inherited
  EXPECT_EQ(child->colorProfileID(), "");           // only when declared here
  EXPECT_EQ(child->colorProfileType(), "generic");  // "color-profile" is not inheritable
}

TEST(DocumentStyle, HyphenatorDoesNotDependOnTheOrderOfAsking) {
  // Asks in both orders on a fresh style each time, so that reading one property cannot hide or
  // alter the answer for the other.
  for (bool hyphensFirst : {false, true}) {
    auto s = doc("hyphens: auto; hyphenator-method: voikko");
    if (hyphensFirst) {
      EXPECT_EQ(s->hyphens(), Hyphens::Auto);
    }
    EXPECT_EQ(s->hyphenatorMethod(), HyphenatorMethod::Voikko);
    EXPECT_EQ(s->hyphens(), Hyphens::Auto);
  }
}

TEST(DocumentStyle, HostileValues) {
  // Empty values, bare commas, empty quoted words, an invalid UTF-8 byte and a priority without a
  // value. The results are left open; only the absence of exceptions is required.
  for (const char* css : {"color-space: ;", "color-profile: , ,", "color-profile: \"\" \"\"", "hyphens: \xff",
                          "make-bookmarks: !important", "color-space: \"\""}) {
    SCOPED_TRACE(css);
    // Parsing happens outside EXPECT_NO_THROW, so an exception here ends the test at once instead
    // of being reported as a getter's failure.
    auto s = doc(css);
    EXPECT_NO_THROW({
      (void)s->colorSpace();
      (void)s->convertImages();
      (void)s->colorProfileID();
      (void)s->colorProfileType();
      (void)s->makeBookmarks();
      (void)s->hyphens();
      (void)s->hyphenatorMethod();
      (void)s->debugShowLinkRectangles();
    });
  }
}

}  // namespace
