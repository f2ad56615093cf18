// The registry of the fonts library through its C interface.
#include "commons/inventory.h"
#include "commons/platform.h"
#include "fnt/font.h"
#include "tests/fntlib/fntfixture.h"

#include <latch>
#include <memory>
#include <thread>
#include <vector>

namespace {

// These installed files are only sources. Tests register copies in the package, which they can
// then delete or overwrite.
const std::string kSans = systemFont("dejavu/DejaVuSans.ttf");
const std::string kSansBold = systemFont("dejavu/DejaVuSans-Bold.ttf");
const std::string kSansOblique = systemFont("dejavu/DejaVuSans-Oblique.ttf");
const std::string kSansBoldOblique = systemFont("dejavu/DejaVuSans-BoldOblique.ttf");
const std::string kMono = systemFont("dejavu/DejaVuSansMono.ttf");
const std::string kLiberation = systemFont("liberation2/LiberationSans-Regular.ttf");

class Registry : public FntLibTest {
protected:
  void SetUp() override {
    FntLibTest::SetUp();
    // Tests that call init again therefore perform a second initialisation on top of this one.
    ASSERT_TRUE(fnt.init(pkg.c_str(), 1));
  }
  // Registers the four DejaVu Sans styles, copied into the package, under a name.
  void addSans(const char* family) {
    // The order is regular, bold, italic, bold italic. A failed ASSERT leaves only this helper,
    // not the test that called it.
    ASSERT_TRUE(fnt.addFontFamilyInfo(family, addFont(kSans, "s.ttf").c_str(), addFont(kSansBold, "sb.ttf").c_str(),
                                      addFont(kSansOblique, "si.ttf").c_str(),
                                      addFont(kSansBoldOblique, "sbi.ttf").c_str()));
  }
};

// Weight 1 is bold; style 0 is normal, 1 italic and 2 oblique. With standard set, the caller asks
// for one of the built-in PDF fonts instead of a registered family.
struct SStandardCase {
  const char* family;
  int weight, style;
  bool standard;
  const char* fontName;  // the PDF base font name
  const char* key;
};

// Standard fonts have no oblique key of their own: Times with style 2 ends up under
// times-normal-italic-standard. Symbol and ZapfDingbats ignore weight and style altogether. Arial
// is another name for Helvetica. The rows share one registry, so different requests can meet in
// one object, as Arial bold and Garamond bold do when both are asked for as standard.
TEST_F(Registry, StandardFontsAndFallbacks) {
  const SStandardCase cases[] = {
      {"Arial", 1, 0, true, "Helvetica-Bold", "helvetica-bold-normal-standard"},
      {"helvetica", 0, 0, true, "Helvetica", "helvetica-normal-normal-standard"},
      {"HELVETICA", 0, 1, true, "Helvetica-Oblique", "helvetica-normal-italic-standard"},
      {"Times", 0, 2, true, "Times-Italic", "times-normal-italic-standard"},
      {"Times", 0, 1, true, "Times-Italic", "times-normal-italic-standard"},
      {"times", 1, 2, true, "Times-BoldItalic", "times-bold-italic-standard"},
      {"courier", 1, 1, true, "Courier-BoldOblique", "courier-bold-italic-standard"},
      {"courier", 0, 0, true, "Courier", "courier-normal-normal-standard"},
      {"times", 1, 0, true, "Times-Bold", "times-bold-normal-standard"},
      {"arial", 1, 1, true, "Helvetica-BoldOblique", "helvetica-bold-italic-standard"},
      {"courier", 1, 0, false, "Courier-Bold", "courier-bold-normal-standard"},
      {"symbol", 1, 1, true, "Symbol", "symbol-normal-normal-standard"},
      {"ZapfDingbats", 0, 2, true, "ZapfDingbats", "zapfdingbats-normal-normal-standard"},
      // Another name asked for as standard: the configured default font (helvetica).
      {"Garamond", 1, 0, true, "Helvetica-Bold", "helvetica-bold-normal-standard"},
      {"times new roman", 0, 0, true, "Helvetica", "helvetica-normal-normal-standard"},
      // A family that is not registered: a standard font of its weight and slant, never null.
      {"Garamond", 1, 1, false, "Times-BoldItalic", "times-bold-italic-standard"},
      {"Garamond", 1, 0, false, "Times-Bold", "times-bold-normal-standard"},
      {"Garamond", 0, 1, false, "Times-Italic", "times-normal-italic-standard"},
      {"arial", 1, 0, false, "Helvetica-Bold", "helvetica-bold-normal-standard"},
      {"Times New Roman", 1, 1, false, "Times-BoldItalic", "times-bold-italic-standard"},
      {"times", 0, 0, false, "Times-Roman", "times-normal-normal-standard"},
      {"courier", 0, 1, false, "Courier-Oblique", "courier-normal-italic-standard"},
      {"symbol", 1, 0, false, "Symbol", "symbol-normal-normal-standard"},
      {"", 0, 0, false, "Times-Roman", "times-normal-normal-standard"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.family) + " " + std::to_string(c.weight) + std::to_string(c.style) +
                 (c.standard ? " standard" : ""));
    TFont* font = fnt.loadFont(c.family, c.weight, c.style, c.standard);
    // The checks below use the pointer, so a null has to end the test here.
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->isStandard());
    EXPECT_EQ(font->familyName(), c.fontName);
    EXPECT_EQ(font->fontStyleKey(), c.key);
    // Asking again must return the same object, and the lookup by key must find it too. A fallback
    // is thus stored under the key of the font it became, not under the name requested.
    EXPECT_EQ(fnt.loadFont(c.family, c.weight, c.style, c.standard), font);
    EXPECT_EQ(fnt.getFontByStyleKey(c.key), font);
  }
  // Since oblique is folded into italic for standard fonts, no entry ever gets this key.
  EXPECT_EQ(fnt.getFontByStyleKey("helvetica-normal-oblique-standard"), nullptr);
  EXPECT_EQ(fnt.getFontByStyleKey(nullptr), nullptr);
  // A null family is treated like the empty one in the table, which falls back to Times.
  EXPECT_EQ(fnt.loadFont(nullptr, 0, 0, false), fnt.loadFont("times", 0, 0, false));
}

// The default-font setting only matters for a name asked for as standard that is not a standard
// font. The Registry fixture gets Helvetica for such a name, this one Courier.
class RegistryDefaultCourier : public Registry {
protected:
  std::string conf() const override {
    return "{\"default-font\": \"courier\", \"log\": {\"out\": \"file\", \"warnings\": true}}";
  }
};

TEST_F(RegistryDefaultCourier, OtherStandardNamesTakeTheDefaultFont) {
  // Only the family is replaced; the weight asked for is kept, so bold Garamond becomes
  // Courier-Bold.
  TFont* font = fnt.loadFont("Garamond", 1, 0, true);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->familyName(), "Courier-Bold");
  EXPECT_EQ(fnt.getFontByStyleKey("courier-bold-normal-standard"), font);
  // Asking for Courier by its own name finds the font the fallback stored and makes no second one.
  EXPECT_EQ(fnt.loadFont("courier", 1, 0, true), font);
}

TEST_F(Registry, TrueTypeStylesAndKeys) {
  addSans("sans");
  const struct {
    int weight, style;
    const char* key;
    bool italic, bold;
  } cases[] = {
      {0, 0, "sans-normal-normal", false, false},
      {1, 0, "sans-bold-normal", false, true},
      {0, 1, "sans-normal-italic", true, false},
      {1, 1, "sans-bold-italic", true, true},
      {1, 2, "sans-bold-oblique", true, true},  // the bold italic file under its own key
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // The request is lowered before the search, so "Sans" finds the family registered as "sans".
    TFont* font = fnt.loadFont("Sans", c.weight, c.style, false);
    ASSERT_NE(font, nullptr);
    EXPECT_FALSE(font->isStandard());
    // The family name comes from the font file, while the key is built from the registered name.
    EXPECT_EQ(font->familyName(), "DejaVu Sans");
    EXPECT_EQ(font->fontStyleKey(), c.key);
    EXPECT_EQ(font->isFontItalic(), c.italic);
    EXPECT_EQ(font->isFontBold(), c.bold);
    EXPECT_EQ(fnt.getFontByStyleKey(c.key), font);
    EXPECT_EQ(fnt.loadFont("sans", c.weight, c.style, false), font);
  }
  // Oblique without bold has no file: the regular font.
  EXPECT_EQ(fnt.loadFont("sans", 0, 2, false), fnt.getFontByStyleKey("sans-normal-normal"));
  // The regular font that stood in for the oblique one was not stored under the oblique key.
  EXPECT_EQ(fnt.getFontByStyleKey("sans-normal-oblique"), nullptr);
  // Both keys are served from one file, but each has its own font object.
  EXPECT_NE(fnt.getFontByStyleKey("sans-bold-oblique"), fnt.getFontByStyleKey("sans-bold-italic"));
}

TEST_F(Registry, MissingStylesFallBackToTheLoadedRegularFont) {
  ASSERT_TRUE(fnt.addFontFamilyInfo("solo", addFont(kSans, "solo.ttf").c_str(), "", "", ""));
  ASSERT_TRUE(fnt.addFontFamilyInfo("gone", addFont(kSans, "gone.ttf").c_str(), (fontsFolder() + "nothere.ttf").c_str(),
                                    "", ""));
  // A registered family with a missing style gives null until its regular font is loaded. It does
  // not fall back to Times as an unregistered name does, so the order of these calls matters.
  EXPECT_EQ(fnt.loadFont("solo", 1, 0, false), nullptr);  // regular not loaded yet
  EXPECT_EQ(fnt.loadFont("solo", 0, 2, false), nullptr);
  TFont* regular = fnt.loadFont("solo", 0, 0, false);
  ASSERT_NE(regular, nullptr);
  // Once the regular font is loaded it answers for each missing style, and also for a weight and
  // style outside the known values, such as 5 and 7.
  for (auto [w, s] : {std::pair{1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}, {5, 7}}) {
    SCOPED_TRACE(std::to_string(w) + std::to_string(s));
    EXPECT_EQ(fnt.loadFont("solo", w, s, false), regular);
  }
  EXPECT_EQ(fnt.getFontByStyleKey("solo-bold-normal"), nullptr);  // not stored under the bold key
  // A file named but not on disk.
  EXPECT_EQ(fnt.loadFont("gone", 1, 0, false), nullptr);
  // Loading the regular font changes the answer for bold from null to this font, just as for a
  // style that was given no path.
  TFont* goneRegular = fnt.loadFont("gone", 0, 0, false);
  EXPECT_EQ(fnt.loadFont("gone", 1, 0, false), goneRegular);
}

TEST_F(Registry, RegisteringANameTwice) {
  EXPECT_TRUE(fnt.addFontFamilyInfo("twice", addFont(kSans, "a.ttf").c_str(), "", "", ""));
  // The second registration is refused and the first file stays in force. The two files carry
  // different family names, so the DejaVu Sans read below shows which one was kept.
  EXPECT_FALSE(fnt.addFontFamilyInfo("twice", addFont(kLiberation, "b.ttf").c_str(), "", "", ""));
  // Names are compared with their case when registering, so this is a separate family.
  EXPECT_TRUE(fnt.addFontFamilyInfo("Twice", addFont(kLiberation, "c.ttf").c_str(), "", "", ""));
  TFont* font = fnt.loadFont("twice", 0, 0, false);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->familyName(), "DejaVu Sans");
  // Null counts as the empty name, which this call takes. The next one, with "", is therefore
  // refused as a duplicate.
  EXPECT_TRUE(fnt.addFontFamilyInfo(nullptr, nullptr, nullptr, nullptr, nullptr));
  EXPECT_FALSE(fnt.addFontFamilyInfo("", "", "", "", ""));
}

TEST_F(Registry, FamiliesFoundByPrefixAndAlias) {
  // The list ends in a comma, which strict JSON forbids; the library's reader accepts it.
  home.write("pkg/resources/fonts/aliases.json",
             "{\"aliases\": {\"Helvetica Neue\": \"Liberation Sans\", \"Nowhere\": \"No Family\",}}");
  TCurrentDirGuard cwd(pkg);
  ASSERT_TRUE(cwd.ok());
  // The order of registration is part of the test. A search takes the first family that begins
  // with the request, so the mono family wins even over an exact match registered after it.
  ASSERT_TRUE(fnt.addFontFamilyInfo("dejavu sans mono", addFont(kMono, "m.ttf").c_str(), "", "", ""));
  ASSERT_TRUE(fnt.addFontFamilyInfo("dejavu sans", addFont(kSans, "s.ttf").c_str(), "", "", ""));
  ASSERT_TRUE(fnt.addFontFamilyInfo("liberation sans", addFont(kLiberation, "l.ttf").c_str(), "", "", ""));
  ASSERT_TRUE(fnt.addFontFamilyInfo("Upper", addFont(kSans, "u.ttf").c_str(), "", "", ""));
  // The prefix rule works one way only: a request longer than the registered name, such as "dejavu
  // sans mono extra", does not match it. "upper" fails because the request is lowered while the
  // registered "Upper" keeps its capital.
  const struct {
    const char* request;
    const char* key;
  } cases[] = {
      {"DejaVu", "dejavu sans mono-normal-normal"},       // the first registered that begins with it
      {"dejavu sans", "dejavu sans mono-normal-normal"},  // registered earlier, so it wins
      {"DejaVu Sans Mono", "dejavu sans mono-normal-normal"},
      {"Helvetica Neue", "liberation sans-normal-normal"},  // alias
      {"liberation", "liberation sans-normal-normal"},
      {"Nowhere", "times-normal-normal-standard"},  // alias of no registered family
      {"dejavu sans mono extra", "times-normal-normal-standard"},
      {"upper", "times-normal-normal-standard"},  // registered names are compared as they are
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request);
    TFont* font = fnt.loadFont(c.request, 0, 0, false);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->fontStyleKey(), c.key);
    EXPECT_EQ(fnt.loadFont(c.request, 0, 0, false), font);
  }
}

TEST_F(Registry, ARegistrationChangesWhatAnUnknownNameGives) {
  // An unknown name gets a Times font here, but that answer must not outlive a registration. After
  // the next line the same request has to reach the new family.
  EXPECT_EQ(fnt.loadFont("late", 0, 0, false)->fontStyleKey(), "times-normal-normal-standard");
  ASSERT_TRUE(fnt.addFontFamilyInfo("late", addFont(kSans, "late.ttf").c_str(), "", "", ""));
  EXPECT_EQ(fnt.loadFont("late", 0, 0, false)->fontStyleKey(), "late-normal-normal");
}

TEST_F(Registry, AFontFileThatDoesNotParse) {
  const std::string bad = home.write("pkg/resources/fonts/bad.ttf", "this is no font at all");
  ASSERT_TRUE(fnt.addFontFamilyInfo("bad", bad.c_str(), "", "", ""));
  EXPECT_EQ(fnt.loadFont("bad", 0, 0, false), nullptr);
  // The version is the first four bytes of the file printed in hexadecimal: t, h, i and s are 74,
  // 68, 69 and 73.
  EXPECT_EQ(logCount("Not a TrueType font: Version 74686973"), 1) << logText();
  EXPECT_EQ(logCount(bad), 1);
  // Not read again until reset, even when the file has become a font meanwhile.
  addFont(kSans, "bad.ttf");
  // The failure is remembered, so the file is not opened again and the log still holds a single
  // message.
  EXPECT_EQ(fnt.loadFont("bad", 0, 0, false), nullptr);
  EXPECT_EQ(logCount("Not a TrueType font"), 1);
  // Reset forgets the failure as well but keeps the family, so the next load reads the new file
  // without another registration.
  fnt.reset();
  TFont* font = fnt.loadFont("bad", 0, 0, false);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->familyName(), "DejaVu Sans");
}

TEST_F(Registry, PostScriptOutlinesAreRefused) {
  const std::string cff = "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf";
  // The font is not installed on each system, and the test is skipped where it is absent.
  if (!fileExists(cff)) GTEST_SKIP() << "no CFF font installed";
  ASSERT_TRUE(fnt.addFontFamilyInfo("nimbus", addFont(cff, "n.otf").c_str(), "", "", ""));
  EXPECT_EQ(fnt.loadFont("nimbus", 0, 0, false), nullptr);
  EXPECT_EQ(logCount("PostScript outlines are not supported"), 1) << logText();
}

TEST_F(Registry, CopiesBelongToTheCaller) {
  addSans("sans");
  TFont* font = fnt.loadFont("sans", 1, 0, false);
  TFont* standard = fnt.loadFont("courier", 0, 0, true);
  // A font read from a file and a standard one must behave alike when copied.
  for (TFont* registered : {font, standard}) {
    ASSERT_NE(registered, nullptr);
    // The caller owns the copy, and the smart pointer deletes it at the end of each pass. The
    // registry's own font must survive that.
    std::unique_ptr<TFont> copy(fnt.getCopyOfFont(registered->fontStyleKey().c_str()));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy.get(), registered);
    EXPECT_EQ(copy->familyName(), registered->familyName());
    EXPECT_EQ(copy->getCharWidth(65), registered->getCharWidth(65));
    // Giving the copy a new key must not touch the original, whose key and registry entry are
    // checked after the loop.
    copy->initialize("other-normal-normal");
  }
  EXPECT_EQ(font->fontStyleKey(), "sans-bold-normal");
  EXPECT_EQ(fnt.getFontByStyleKey("sans-bold-normal"), font);
  EXPECT_EQ(fnt.getCopyOfFont("nothing-normal-normal"), nullptr);
  EXPECT_EQ(fnt.getCopyOfFont(nullptr), nullptr);
}

TEST_F(Registry, ResetDestroysFontsAndKeepsFamilies) {
  addSans("sans");
  ASSERT_NE(fnt.loadFont("sans", 0, 0, false), nullptr);
  ASSERT_NE(fnt.loadFont("helvetica", 0, 0, true), nullptr);
  // The fonts are destroyed, so pointers obtained before this call must not be used any more.
  fnt.reset();
  EXPECT_EQ(fnt.getFontByStyleKey("sans-normal-normal"), nullptr);
  EXPECT_EQ(fnt.getFontByStyleKey("helvetica-normal-normal-standard"), nullptr);
  EXPECT_FALSE(fnt.addFontFamilyInfo("sans", "", "", "", ""));  // still registered
  // Loaded from its file again.
  removeFile(fontsFolder() + "sb.ttf");
  // With the bold file gone and no regular font loaded, nothing is left to fall back to. This
  // check has to come before the next load, after which bold would give the regular font.
  EXPECT_EQ(fnt.loadFont("sans", 1, 0, false), nullptr);
  TFont* font = fnt.loadFont("sans", 0, 0, false);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->fontStyleKey(), "sans-normal-normal");
}

TEST_F(Registry, ASecondInitialisationStartsEmptyAndDestroysNothing) {
  addSans("sans");
  TFont* font = fnt.loadFont("sans", 0, 0, false);
  TFont* standard = fnt.loadFont("times", 0, 0, true);
  ASSERT_NE(font, nullptr);
  // Initialising again without uninit empties the registry but, unlike reset, does not destroy the
  // fonts. Pointers held from before stay valid.
  ASSERT_TRUE(fnt.init(pkg.c_str(), 1));
  EXPECT_EQ(fnt.getFontByStyleKey("sans-normal-normal"), nullptr);
  EXPECT_EQ(fnt.getFontByStyleKey("times-normal-normal-standard"), nullptr);
  // Whoever held the fonts can still use them.
  EXPECT_EQ(font->fontStyleKey(), "sans-normal-normal");
  // Code 65 is the letter A, which is 722 thousandths of the font size wide in Times-Roman.
  EXPECT_EQ(standard->getCharWidth(65), 722);
  // The families are gone: the name registers again.
  EXPECT_TRUE(fnt.addFontFamilyInfo("sans", "", "", "", ""));
  EXPECT_NE(fnt.loadFont("times", 0, 0, true), nullptr);
}

TEST_F(Registry, UninitialisedAndInitialisedAgain) {
  ASSERT_NE(fnt.loadFont("times", 0, 0, true), nullptr);
  fnt.uninit();
  // A lookup after uninit simply finds nothing, and init makes the library usable again.
  EXPECT_EQ(fnt.getFontByStyleKey("times-normal-normal-standard"), nullptr);
  ASSERT_TRUE(fnt.init(pkg.c_str(), 1));
  EXPECT_NE(fnt.loadFont("times", 0, 0, true), nullptr);
}

TEST_F(Registry, AnUnreadableConfigurationFailsTheInitialisation) {
  // The text is well-formed JSON, so it is the value given for time-limit that makes init return
  // false. Set-up had already succeeded with another configuration, which shows that each init
  // reads the file anew.
  home.write(".conf.json", "{\"time-limit\": \"soon\"}");
  EXPECT_FALSE(fnt.init(pkg.c_str(), 1));
}

using RegistryDeathTest = Registry;

// The statement runs in a child process, whose exit code and error output are matched, so the test
// program itself goes on. GoogleTest runs suites whose names end in DeathTest first, before other
// tests have started threads.
TEST_F(RegistryDeathTest, AnEmptyPackageHomeEndsTheProcess) {
  EXPECT_EXIT(fnt.init("", 1), testing::ExitedWithCode(1), "Package home path is missing, when initializing Fonts lib");
  EXPECT_EXIT(fnt.init(nullptr, 1), testing::ExitedWithCode(1), "Package home path is missing");
}

// An inventory that has every file already.
class TInventoryOfEverything : public TInventory {
public:
  using TInventory::TInventory;
  // Refusing a file tells the library not to copy it, so the number saved drops to 0.
  bool acceptFile(const std::string&) override { return false; }
};

TEST_F(Registry, SavingTheLoadedFontFiles) {
  addSans("sans");
  ASSERT_NE(fnt.loadFont("sans", 0, 0, false), nullptr);
  ASSERT_NE(fnt.loadFont("sans", 1, 1, false), nullptr);
  ASSERT_NE(fnt.loadFont("sans", 1, 2, false), nullptr);  // the bold italic file once more
  ASSERT_NE(fnt.loadFont("helvetica", 0, 0, true), nullptr);  // no file
  TempDir out;
  // The count goes by loaded fonts with a file, not by distinct files: s.ttf once and sbi.ttf
  // twice make 3. The standard font adds nothing, and sb.ttf is not copied because its style was
  // never loaded.
  EXPECT_EQ(fnt.saveLoadedFontsTo(out.path().c_str(), "not read"), 3);
  EXPECT_EQ(readFile(out / "s.ttf"), readFile(kSans));
  EXPECT_EQ(readFile(out / "sbi.ttf"), readFile(kSansBoldOblique));
  EXPECT_FALSE(fileExists(out / "sb.ttf"));
  // Without a trailing separator.
  TempDir out2;
  std::string bare = out2.path();
  // Without its last separator the folder must give the same result, so the library has to add one
  // before the file name.
  bare.pop_back();
  EXPECT_EQ(fnt.saveLoadedFontsTo(bare.c_str(), nullptr), 3);
  EXPECT_TRUE(fileExists(out2 / "s.ttf"));

  TInventoryOfEverything inventory(pkg);
  fnt.setInventory(&inventory);
  EXPECT_EQ(fnt.saveLoadedFontsTo(out.path().c_str(), ""), 0);
  // The inventory is detached again, otherwise the saves below would also copy nothing.
  fnt.setInventory(nullptr);

  // A listed file that can no longer be read is skipped with a warning, uncounted;
  // so is one that cannot be written.
  removeFile(fontsFolder() + "s.ttf");
  TempDir out3;
  // Two remain because the bold italic file is still listed under its two keys.
  EXPECT_EQ(fnt.saveLoadedFontsTo(out3.path().c_str(), ""), 2);
  EXPECT_FALSE(fileExists(out3 / "s.ttf"));
  EXPECT_EQ(logCount("! Font file '" + fontsFolder() + "s.ttf' cannot be read, it is not copied"), 1) << logText();
  // The target folder does not exist, so each write fails and none is counted.
  EXPECT_EQ(fnt.saveLoadedFontsTo((out3.path() + "missing/").c_str(), ""), 0);
  EXPECT_GE(logCount("cannot be written"), 1);
}

TEST_F(Registry, NothingLoadedNothingSaved) {
  TempDir out;
  EXPECT_EQ(fnt.saveLoadedFontsTo(out.path().c_str(), ""), 0);
}

// Several threads asking for one font at once get one object, read once.
TEST_F(Registry, ThreadsResolvingOneFont) {
  addSans("sans");
  constexpr int kThreads = 8;
  // Each thread fills its own four slots, so the vector needs no lock.
  std::vector<TFont*> got(kThreads * 4, nullptr);
  // The latch holds the threads until all eight have arrived, so that their first requests
  // coincide as closely as possible.
  std::latch start(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      start.arrive_and_wait();
      // s runs through the four styles: weight s/2 and style s%2 give 0/0, 0/1, 1/0 and 1/1. Odd
      // values ask for "Sans" and even ones for "sans", so both spellings compete for one family.
      for (int s = 0; s < 4; ++s) got[t * 4 + s] = fnt.loadFont(s % 2 ? "Sans" : "sans", s / 2, s % 2, false);
    });
  }
  // The results may be read only after the join, which makes the threads' writes visible here.
  for (auto& th : threads) th.join();
  for (int t = 0; t < kThreads; ++t)
    for (int s = 0; s < 4; ++s) {
      ASSERT_NE(got[t * 4 + s], nullptr);
      // The first thread's four fonts are the reference, so another thread's duplicate object
      // would show up as a different pointer.
      EXPECT_EQ(got[t * 4 + s], got[s]);
    }
  TempDir out;
  // Because saving counts each loaded font, one registered twice in the race would push the result
  // above 4.
  EXPECT_EQ(fnt.saveLoadedFontsTo(out.path().c_str(), ""), 4);  // each file registered once
}

}  // namespace
