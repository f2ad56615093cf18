// The fonts proxy as the formatting and packaging libraries use it: bound by loading
// the library by its name (this test lives beside it) or by a handle.
#include "commons/errors.h"
#include "commons/files.h"
#include "commons/platform.h"
#include "commons/settings.h"
#include "commons/textutil.h"
#include "fnt/font.h"
#include "fnt/fontslib.h"
#include "tests/fntlib/fntfixture.h"
#include "tests/fntlib/ftfont.h"

#include <nlohmann/json.hpp>

#include <latch>
#include <map>
#include <thread>
#include <vector>

namespace {

// Stems below the system's TrueType folder; tests append the style and the extension.
const std::string kDejaVu = "dejavu/DejaVuSans";
const std::string kLiberationSans = "liberation2/LiberationSans-";
const std::string kLiberationSerif = "liberation2/LiberationSerif-";

// Settings and log of "this library" for a package that is the current directory.
class Proxy : public testing::Test {
protected:
  // Must stay declared before morvikHome, whose initialiser already reads its path.
  TempDir home;
  EnvGuard morvikHome{"MORVIK_HOME", home.path().c_str()};
  std::string pkg;
  // Held by pointer because the guard needs the package folder, known only in SetUp, and has to
  // end at a chosen point in TearDown.
  std::unique_ptr<TCurrentDirGuard> cwd;

  // The configuration is written before the settings are initialised, and the current directory
  // changes last, once the package folder is known.
  void SetUp() override {
    home.write(".conf.json", kLoggingConf);
    pkg = TSettings::testPackageFolder(home.path() + "pkg");
    initLibrarySettings(pkg, LogOut::File, -1);
    cwd = std::make_unique<TCurrentDirGuard>(pkg);
    ASSERT_TRUE(cwd->ok());
  }
  // Undoes SetUp in reverse: the working directory is given back before the settings go.
  void TearDown() override {
    cwd.reset();
    releaseLibrarySettings();
  }
  std::string fonts() const { return pkg + "resources/fonts/"; }
  std::string logText() const { return readFile(pkg + "logs/morvik.log"); }
  bool logged(const std::string& text) const { return logText().find(text) != std::string::npos; }
  void addFont(const std::string& from, const std::string& name) const {
    std::filesystem::copy_file(requireSystemFile(from), fonts() + name, std::filesystem::copy_options::overwrite_existing);
  }
  // The path is relative to home and names the same folder as fonts().
  void writeCatalog(const std::string& text) const { home.write("pkg/resources/fonts/catalog.json", text); }
};

// Nothing calls initLibrary here, so each operation has to answer by itself with null, 0 or false.
// The calls without a result only have to return, and the empty log at the end shows that none of
// them complained.
TEST_F(Proxy, WithoutAModuleEverythingIsEmptyAndQuiet) {
  TFontsLib lib(LogOut::File);
  EXPECT_EQ(lib.loadFont("times", Weight::Normal, Style::Normal, true), nullptr);
  EXPECT_EQ(lib.getFontByStyleKey("times-normal-normal-standard"), nullptr);
  EXPECT_EQ(lib.getCopyOfFont("times-normal-normal-standard"), nullptr);
  EXPECT_EQ(lib.saveLoadedFontsTo(pkg, ""), 0);
  EXPECT_FALSE(lib.initFontSettings(pkg, true, ""));
  const SFontFamilyInfo info{"family", "", "", "", ""};
  EXPECT_FALSE(lib.addFontFamilyInfo(&info));
  lib.inventory(nullptr);
  lib.reset();
  EXPECT_FALSE(lib.isLoaded());
  EXPECT_EQ(logText(), "");
}

TEST_F(Proxy, LoadsTheLibraryByName) {
  TFontsLib lib(LogOut::File);
  // A null handle makes the proxy find and load the library by its name.
  ASSERT_TRUE(lib.initLibrary(nullptr));
  TFont* font = lib.loadFont("Arial", Weight::Bold, Style::Normal, true);
  ASSERT_NE(font, nullptr);
  // Arial with the standard flag set resolves to a built-in Helvetica, and the lookup key below
  // follows the resolved family, not the requested one.
  EXPECT_EQ(font->familyName(), "Helvetica-Bold");
  EXPECT_EQ(lib.getFontByStyleKey("helvetica-bold-normal-standard"), font);
  // The caller owns the copy, hence the unique_ptr, while the pointer from loadFont stays with the
  // library. Equal widths from different addresses show a real copy.
  std::unique_ptr<TFont> copy(lib.getCopyOfFont("helvetica-bold-normal-standard"));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy.get(), font);
  EXPECT_EQ(copy->getCharWidth(65), font->getCharWidth(65));
  // A second call on a bound proxy succeeds again.
  EXPECT_TRUE(lib.initLibrary(nullptr));
}

// Two copies of the library have separate registries, which reveals where a call ends up. The
// family is added through the proxy; the first copy then refuses it as a duplicate, while the
// second still accepts it.
TEST_F(Proxy, ABoundProxyKeepsItsModule) {
  TempDir a, b;
  SFntApi first, second;
  ASSERT_TRUE(first.open(copyFontsLibrary(a.path())));
  ASSERT_TRUE(second.open(copyFontsLibrary(b.path())));
  ASSERT_TRUE(first.init(pkg.c_str(), 1));
  ASSERT_TRUE(second.init(pkg.c_str(), 1));
  TFontsLib lib(LogOut::File);
  ASSERT_TRUE(lib.initLibrary(first.handle));
  ASSERT_TRUE(lib.initLibrary(second.handle));  // ignored
  const SFontFamilyInfo info{"mine", "", "", "", ""};
  EXPECT_TRUE(lib.addFontFamilyInfo(&info));
  EXPECT_FALSE(first.addFontFamilyInfo("mine", "", "", "", ""));
  EXPECT_TRUE(second.addFontFamilyInfo("mine", "", "", "", ""));
}

TEST_F(Proxy, AHandleWithoutTheExports) {
  // A module that is no fonts library: every operation gives its empty result.
  void* self = dlopen(nullptr, RTLD_NOW);
  TFontsLib lib(LogOut::File);
  // Binding succeeds even though the program's own handle offers none of the exports; the gap
  // shows in the empty results below.
  ASSERT_TRUE(lib.initLibrary(self));
  EXPECT_EQ(lib.loadFont("times", Weight::Normal, Style::Normal, true), nullptr);
  EXPECT_FALSE(lib.initFontSettings(pkg, true, ""));
  EXPECT_EQ(lib.saveLoadedFontsTo(pkg, ""), 0);
}

TEST_F(Proxy, AFailedInitialisationLeavesItUnbound) {
  // Replaces the good configuration after SetUp has used it, so the bad value meets the library's
  // initialisation and not the fixture's.
  home.write(".conf.json", "{\"time-limit\": \"soon\"}");
  TFontsLib lib(LogOut::File);
  EXPECT_FALSE(lib.initLibrary(nullptr));
  EXPECT_TRUE(logged("! Initializing library LibMorvikFnt.so failed")) << logText();
  // The failed call must not leave a half-bound proxy: loading still gives null, as if initLibrary
  // had never been called.
  EXPECT_EQ(lib.loadFont("times", Weight::Normal, Style::Normal, true), nullptr);
}

TEST_F(Proxy, NoSettingsNoInitialisation) {
  // The library would end the process for an empty package home.
  releaseLibrarySettings();
  // TearDown releases the settings once more after this test, so releaseLibrarySettings has to
  // bear a second call.
  TFontsLib lib(LogOut::File);
  EXPECT_FALSE(lib.initLibrary(nullptr));
}

// Bound to a fresh copy of the library that the test has initialised, as the editor
// hands its module over.
class ProxyBound : public Proxy {
protected:
  // Each test gets its own copy of the library, so families and fonts registered by one test
  // cannot reach the next.
  TempDir libDir;
  SFntApi fnt;
  TFontsLib lib{LogOut::File};
  void SetUp() override {
    // The base goes first, because init needs the package folder and its configuration.
    Proxy::SetUp();
    ASSERT_TRUE(fnt.open(copyFontsLibrary(libDir.path())));
    ASSERT_TRUE(fnt.init(pkg.c_str(), 1));
    ASSERT_TRUE(lib.initLibrary(fnt.handle));
  }
  // Looks a key up without loading anything, so null means that no font is loaded under it.
  TFont* font(const std::string& key) { return lib.getFontByStyleKey(key); }
  // Leaves out the plain bold file; the thread test, which needs it, adds it itself.
  void addDejaVu() const {
    addFont(systemFont(kDejaVu + ".ttf"), "s.ttf");
    addFont(systemFont(kDejaVu + "-Oblique.ttf"), "si.ttf");
    addFont(systemFont(kDejaVu + "-BoldOblique.ttf"), "sbi.ttf");
  }
};

// The catalogue spells the family with capitals, but the keys and the duplicate check use lower
// case.
TEST_F(ProxyBound, TheCatalogueRegistersFamiliesInLowerCase) {
  addDejaVu();
  writeCatalog("{\"catalog\":{\"DejaVu Sans\":{\"normal\":\"s.ttf\",\"bold\":\"missing.ttf\",\"italic\":\"si.ttf\","
               "\"bold-italic\":\"sbi.ttf\"}}}");
  lib.loadFontsFromPackage(true);
  EXPECT_TRUE(lib.isLoaded());
  const SFontFamilyInfo again{"dejavu sans", "", "", "", ""};
  // Refused because the catalogue has already registered the family, which shows the name was
  // stored in lower case.
  EXPECT_FALSE(lib.addFontFamilyInfo(&again));
  // Preloaded: the styles whose files exist.
  ASSERT_NE(font("dejavu sans-normal-normal"), nullptr);
  EXPECT_NE(font("dejavu sans-normal-italic"), nullptr);
  EXPECT_NE(font("dejavu sans-bold-italic"), nullptr);
  EXPECT_EQ(font("dejavu sans-bold-normal"), nullptr);
  // The bold file is missing, so bold gives the regular font.
  EXPECT_EQ(lib.loadFont("DejaVu Sans", Weight::Bold, Style::Normal, false), font("dejavu sans-normal-normal"));
}

TEST_F(ProxyBound, WithoutPreloadFontsComeOnFirstUse) {
  addDejaVu();
  writeCatalog("{\"catalog\":{\"Sans\":{\"normal\":\"s.ttf\"}}}");
  lib.loadFontsFromPackage(false);
  // The family is registered but its file is not read yet; the loadFont call below brings it in,
  // and the key then finds the same object.
  EXPECT_EQ(font("sans-normal-normal"), nullptr);
  TFont* regular = lib.loadFont("sans", Weight::Normal, Style::Normal, false);
  ASSERT_NE(regular, nullptr);
  EXPECT_EQ(font("sans-normal-normal"), regular);
}

// loadFontsFromPackage works once until reset is called. The catalogue is changed between two
// calls, and the second call must not pick up the new family.
TEST_F(ProxyBound, OnceUntilReset) {
  addDejaVu();
  writeCatalog("{\"catalog\":{\"First\":{\"normal\":\"s.ttf\"}}}");
  lib.loadFontsFromPackage(true);
  writeCatalog("{\"catalog\":{\"First\":{\"normal\":\"s.ttf\"},\"Second\":{\"normal\":\"si.ttf\"}}}");
  lib.loadFontsFromPackage(true);
  const SFontFamilyInfo second{"second", "", "", "", ""};
  // Succeeds only because "second" is still free. The call itself takes the name, so the family is
  // known from here on.
  EXPECT_TRUE(lib.addFontFamilyInfo(&second));  // the second call did nothing

  lib.reset();
  EXPECT_FALSE(lib.isLoaded());
  // The reset drops the loaded fonts, yet the family stays registered, which is why loadFont can
  // still serve it at the end.
  EXPECT_EQ(font("first-normal-normal"), nullptr);
  lib.loadFontsFromPackage(true);
  EXPECT_TRUE(lib.isLoaded());
  // Registered before the reset: not preloaded again.
  EXPECT_EQ(font("first-normal-normal"), nullptr);
  EXPECT_NE(lib.loadFont("first", Weight::Normal, Style::Normal, false), nullptr);
}

// Runs each unusable catalogue through the same steps: it must leave its own message in the log,
// count as loaded and register no family.
TEST_F(ProxyBound, CataloguesThatCannotServe) {
  const struct {
    const char* text;  // null: no file
    const char* logLine;
  } cases[] = {
      {nullptr, "! File catalog.json doesn't exists"},
      {"", "! Fonts not defined"},
      {"{\"fonts\":{}}", "! Invalid catalog.json file"},
      {"{not json", "Cannot read the JSON file"},
      {"{\"catalog\":{\"A\":5}}", "must be an object"},
      {"{\"catalog\":{\"Sans\":{\"normal\":7}}}", "must be a text"},
  };
  addDejaVu();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.logLine);
    // Clears away the file of the previous case, so a case without text really has none.
    removeFile(fonts() + "catalog.json");
    if (c.text) writeCatalog(c.text);
    // Without the reset, every case after the first would be skipped, since the package fonts load
    // once.
    lib.reset();
    lib.loadFontsFromPackage(true);
    // A bad catalogue still counts as loaded, so it is not read again on each use.
    EXPECT_TRUE(lib.isLoaded());
    // The log grows over all the cases, but the expected messages differ, so an earlier case
    // cannot stand in for a later one.
    EXPECT_TRUE(logged(c.logLine)) << logText();
    // Nothing registered: the standard font serves.
    TFont* f = lib.loadFont("sans", Weight::Normal, Style::Normal, false);
    ASSERT_NE(f, nullptr);
    // The request did not ask for a standard font; it gets one because the family is unknown.
    EXPECT_TRUE(f->isStandard());
  }
}

TEST_F(ProxyBound, SavesTheLoadedFonts) {
  addDejaVu();
  writeCatalog("{\"catalog\":{\"Sans\":{\"normal\":\"s.ttf\",\"italic\":\"si.ttf\"}}}");
  lib.loadFontsFromPackage(true);
  TempDir out;
  // Both catalogue fonts were preloaded, so both are written, under their own file names and with
  // the same bytes.
  EXPECT_EQ(lib.saveLoadedFontsTo(out.path(), ""), 2);
  EXPECT_EQ(readFile(out / "si.ttf"), readFile(fonts() + "si.ttf"));
}

// Workers of one library resolve fonts at once: one object per key, no race.
TEST_F(ProxyBound, ThreadsResolveFontsAtOnce) {
  // Brings three of the four styles; the bold file is added next, so that every style in the
  // catalogue has a file.
  addDejaVu();
  addFont(systemFont(kDejaVu + "-Bold.ttf"), "sb.ttf");
  writeCatalog("{\"catalog\":{\"Sans\":{\"normal\":\"s.ttf\",\"bold\":\"sb.ttf\",\"italic\":\"si.ttf\","
               "\"bold-italic\":\"sbi.ttf\"},\"Other\":{\"normal\":\"s.ttf\"}}}");
  lib.loadFontsFromPackage(false);
  const struct {
    const char* family;
    Weight weight;
    Style style;
    bool standard;
  } requests[] = {
      {"sans", Weight::Normal, Style::Normal, false}, {"Sans", Weight::Bold, Style::Normal, false},
      {"sans", Weight::Normal, Style::Italic, false}, {"SANS", Weight::Bold, Style::Italic, false},
      {"sans", Weight::Bold, Style::Oblique, false},
      {"other", Weight::Normal, Style::Normal, false}, {"othe", Weight::Normal, Style::Normal, false},
      {"times", Weight::Bold, Style::Normal, true},   {"garamond", Weight::Normal, Style::Italic, false},
      {"arial", Weight::Bold, Style::Italic, true},   {"courier", Weight::Normal, Style::Normal, false},
  };
  // With 11 requests this makes 8 * 50 * 11 = 4400 loadFont calls.
  constexpr int kThreads = 8, kRounds = 50;
  constexpr int kCount = sizeof(requests) / sizeof(requests[0]);
  // All slots exist before the threads start and each thread writes only its own row, so the
  // results need no lock.
  std::vector<std::vector<TFont*>> got(kThreads, std::vector<TFont*>(kCount, nullptr));
  // Holds every thread until all have arrived, so that the first loads of the same fonts collide.
  std::latch start(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      start.arrive_and_wait();
      for (int round = 0; round < kRounds; ++round) {
        for (int i = 0; i < kCount; ++i) {
          // In round 0 thread 0 begins with request 0 and thread 3 with request 3; each round
          // moves the start by one.
          const int r = (i + t + round) % kCount;  // each thread in its own order
          TFont* f = lib.loadFont(requests[r].family, requests[r].weight, requests[r].style, requests[r].standard);
          // The first round records the pointer, and any later round that gets another one sets
          // the slot to null for good. The mismatch is thus carried to the checks after the join,
          // and no assertion runs inside a thread.
          if (round == 0) got[t][r] = f;
          else if (got[t][r] != f) got[t][r] = nullptr;
          // Uses the font while other threads are still resolving theirs.
          if (f) (void)f->getCharWidth(65);
          (void)lib.getFontByStyleKey("sans-bold-normal");
        }
      }
    });
  }
  // The results may be read only after every thread has ended.
  for (auto& th : threads) th.join();
  // Comparing each thread with thread 0 proves that a request gives one shared object, however the
  // loads were interleaved.
  for (int r = 0; r < kCount; ++r) {
    SCOPED_TRACE(requests[r].family);
    ASSERT_NE(got[0][r], nullptr);
    for (int t = 1; t < kThreads; ++t) EXPECT_EQ(got[t][r], got[0][r]);
  }
  EXPECT_EQ(got[0][0]->fontStyleKey(), "sans-normal-normal");
  // Oblique without bold: the regular font, now that it is loaded.
  EXPECT_EQ(lib.loadFont("sans", Weight::Normal, Style::Oblique, false), got[0][0]);
  // The partial name "othe" and the standard fonts add no file of their own to the count below.
  TempDir out;
  // Each file read once per key: the four styles, the bold oblique and Other.
  EXPECT_EQ(lib.saveLoadedFontsTo(out.path(), ""), 6);
}

// ---- End to end with real fonts and the real scanner ------------------------------

struct SPackageFont {
  std::string source;  // under /usr/share/fonts/truetype/
  std::string name;    // in the package
};

TEST_F(ProxyBound, RefreshedPackageFontsResolveByNameAndStyle) {
  // Eleven files in four families. Mono has just a regular file and Serif lacks bold and italic,
  // so some of the requests below have to fall back.
  const std::vector<SPackageFont> files = {
      {kDejaVu + ".ttf", "DejaVuSans.ttf"},
      {kDejaVu + "-Bold.ttf", "DejaVuSans-Bold.ttf"},
      {kDejaVu + "-Oblique.ttf", "DejaVuSans-Oblique.ttf"},
      {kDejaVu + "-BoldOblique.ttf", "DejaVuSans-BoldOblique.ttf"},
      {"dejavu/DejaVuSansMono.ttf", "DejaVuSansMono.ttf"},
      {kLiberationSans + "Regular.ttf", "LiberationSans-Regular.ttf"},
      {kLiberationSans + "Bold.ttf", "LiberationSans-Bold.ttf"},
      {kLiberationSans + "Italic.ttf", "LiberationSans-Italic.ttf"},
      {kLiberationSans + "BoldItalic.ttf", "LiberationSans-BoldItalic.ttf"},
      {kLiberationSerif + "Regular.ttf", "LiberationSerif-Regular.ttf"},
      {kLiberationSerif + "BoldItalic.ttf", "LiberationSerif-BoldItalic.ttf"},
  };
  // What the name tables say: family -> style -> file.
  std::map<std::string, std::map<std::string, std::string>> expected;
  // The expectation comes from FreeType's reading of each file, independent of the scanner whose
  // catalogue is checked against it.
  for (const auto& f : files) {
    addFont(systemFont(f.source), f.name);
    const SFtFont ft = ftReadFont(fonts() + f.name);
    ASSERT_TRUE(ft.ok) << f.name;
    expected[ft.family][ft.style()] = f.name;
  }
  ASSERT_EQ(expected.size(), 4u);

  // The real scanner, beside the library.
  std::filesystem::create_symlink(std::string(MORVIK_OUT_DIR) + libnames::kFontScanner,
                                  libDir / libnames::kFontScanner);
  // The scanner link has to be in place by now, because this call makes the catalogue that is read
  // next.
  EXPECT_TRUE(lib.initFontSettings(pkg, true, ""));
  const nlohmann::json catalog = nlohmann::json::parse(readFile(fonts() + "catalog.json"));
  // Maps compare by content, so the order of families and styles in the file does not matter. The
  // "family" entry is left out, as it names no style.
  std::map<std::string, std::map<std::string, std::string>> written;
  for (auto& [family, entry] : catalog.at("catalog").items())
    for (auto& [style, file] : entry.items())
      if (style != "family") written[family][style] = file.get<std::string>();
  EXPECT_EQ(written, expected);
  for (const std::string& name : g_listDir(fonts())) {
    EXPECT_NE(g_checkFileType(name), "RIP") << name;
    EXPECT_NE(g_checkFileType(name), "TMP") << name;  // a refresh copies nothing
  }
  EXPECT_FALSE(fileExists(fonts() + "riplist.txt"));

  // Without preloading, each font below is loaded by its own request.
  lib.loadFontsFromPackage(false);
  // The style word is the one SFtFont::style gives and finds the expected file; the key end is
  // what the library appends to the lower-case family.
  const struct {
    Weight weight;
    Style style;
    const char* styleWord;
    const char* keyEnd;
  } styles[] = {{Weight::Normal, Style::Normal, "normal", "-normal-normal"},
                {Weight::Bold, Style::Normal, "bold", "-bold-normal"},
                {Weight::Normal, Style::Italic, "italic", "-normal-italic"},
                {Weight::Bold, Style::Italic, "bold-italic", "-bold-italic"}};
  // Four families in four styles make 16 requests: 11 have a file of their own and 5 fall back.
  for (const auto& [family, byStyle] : expected) {
    for (const auto& s : styles) {
      SCOPED_TRACE(family + " " + s.styleWord);
      TFont* f = lib.loadFont(family, s.weight, s.style, false);
      ASSERT_NE(f, nullptr);
      EXPECT_FALSE(f->isStandard());
      EXPECT_EQ(f->familyName(), family);
      // With a file, the key must name the requested style and the marks must agree with FreeType.
      // Without one, as for bold Liberation Serif, the key ends in -normal-normal.
      if (byStyle.count(s.styleWord)) {
        const SFtFont ft = ftReadFont(fonts() + byStyle.at(s.styleWord));
        EXPECT_EQ(f->fontStyleKey(), asciiLower(family) + s.keyEnd);
        EXPECT_EQ(f->isFontBold(), ft.bold);
        EXPECT_EQ(f->isFontItalic(), ft.italic);
      } else {
        EXPECT_EQ(f->fontStyleKey(), asciiLower(family) + "-normal-normal");  // the regular font
      }
    }
  }
}

}  // namespace
