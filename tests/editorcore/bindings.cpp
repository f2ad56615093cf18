// The seven bindings loaded together, against stand-in libraries that record each call.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "commons/platform.h"
#include "editor/core/libraries.h"
#include "editor/core/ui.h"
#include "tests/editorcore/standin/recorder.h"
#include "tests/support/testutil.h"

namespace fs = std::filesystem;

namespace {

struct SBox {
  EBoxIcon icon;
  std::string caption, text;
};


class Bindings : public ::testing::Test {
protected:
  void SetUp() override {
    standin::reset();
    g_setMessageBox([this](EBoxIcon icon, const std::string& caption, const std::string& text) {
      boxes.push_back({icon, caption, text});
    });
    g_setEditorLog(nullptr, [this](const std::string& line) { warnings.push_back(line); });
    pkg = work.mkdir("package");
    home = work.mkdir("home");
  }
  void TearDown() override {
    libs.reset();
    g_setMessageBox(nullptr);
    g_setEditorLog(nullptr, nullptr);
    g_setMainCaption(nullptr);
    standin::reset();
  }

  // A library folder with copies of the stand-ins, leaving out the missing ones.
  std::string folderWithout(const std::vector<std::string>& missing, bool partial = false) {
    const std::string folder = work.mkdir("libs" + std::to_string(++folders));
    for (const std::string& lib : standin::allLibraries())
      if (std::find(missing.begin(), missing.end(), lib) == missing.end())
        fs::copy_file(standin::builtFolder(partial) + lib, folder + lib);
    return folder;
  }

  TLibraries& load(const std::string& folder, int logMode = 0) {
    libs.reset();  // the previous libraries go first: the module handles are process-wide
    libs = std::make_unique<TLibraries>(folder, home);
    libs->LoadLibraries(pkg, logMode);
    return *libs;
  }

  std::vector<std::string> boxTexts() const {
    std::vector<std::string> out;
    for (const SBox& b : boxes) out.push_back(b.text);
    return out;
  }

  TempDir work;
  std::string pkg, home;
  int folders = 0;
  std::vector<SBox> boxes;
  std::vector<std::string> warnings;
  std::unique_ptr<TLibraries> libs;
};

}  // namespace

TEST_F(Bindings, LoadInOrderWithLogModesAndHandles) {
  load(folderWithout({}), 2);
  const std::vector<std::string> expected = {
      "LibMorvikEnv.so libenv_init(" + pkg + ",1)",
      "LibMorvikEnv.so libenv_checkMorvikXsdFile(" + home + "resources/morvik.xsd)",
      "LibMorvikWnd.so libwnd_init()",
      "LibMorvikFnt.so libfnt_init(" + pkg + ",2)",
      "LibMorvikImg.so libimg_init(" + pkg + ",2)",
      "LibMorvikImg.so libimg_setWandaLibHandler(LibMorvikWnd.so)",
      "LibMorvikPex.so libpex_init(" + pkg + ",2)",
      "LibMorvikPac.so libpac_init(" + pkg + ",2)",
      "LibMorvikPac.so libpac_setFontsLibHandler(LibMorvikFnt.so)",
      "LibMorvikPdf.so libpdf_init(" + pkg + ",null,null,2,-1)",
      "LibMorvikPdf.so lib_setCallbackOnStatusProc(set)",
      "LibMorvikPdf.so libpdf_setFontsLibHandler(LibMorvikFnt.so)",
      "LibMorvikPdf.so libpdf_setImageLibHandler(LibMorvikImg.so)",
      "LibMorvikPdf.so libpdf_setPEXLibHandler(LibMorvikPex.so)",
  };
  EXPECT_EQ(standin::calls(), expected);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(g_fontsModule, libs->Fnt()->Handle());
  EXPECT_EQ(g_imageModule, libs->Img()->Handle());
  EXPECT_EQ(g_pexModule, libs->Pex()->Handle());
  EXPECT_EQ(g_colorSpaceModule, libs->Wnd()->Handle());
  libs.reset();
  EXPECT_EQ(g_fontsModule, nullptr);
  EXPECT_EQ(g_imageModule, nullptr);
  EXPECT_EQ(g_pexModule, nullptr);
  EXPECT_EQ(g_colorSpaceModule, nullptr);
}

// A missing module: a box for the environment, fonts, packaging and formatting libraries,
// silence for the others; its handle is handed to nobody.
TEST_F(Bindings, MissingModules) {
  struct SCase {
    std::string lib;
    bool box;
    std::vector<std::string> absent;  // calls that must not happen
  };
  const SCase cases[] = {
      {"LibMorvikEnv.so", true, {"libenv_checkMorvikXsdFile"}},
      {"LibMorvikWnd.so", false, {"libimg_setWandaLibHandler"}},
      {"LibMorvikFnt.so", true, {"libpac_setFontsLibHandler", "libpdf_setFontsLibHandler"}},
      {"LibMorvikImg.so", false, {"libpdf_setImageLibHandler"}},
      {"LibMorvikPex.so", false, {"libpdf_setPEXLibHandler"}},
      {"LibMorvikPac.so", true, {"libpac_init"}},
      {"LibMorvikPdf.so", true, {"libpdf_init"}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.lib);
    standin::reset();
    boxes.clear();
    load(folderWithout({c.lib}));
    if (c.box) {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].icon, EBoxIcon::Warning);
      EXPECT_EQ(boxes[0].caption, "Folvane");
      EXPECT_EQ(boxes[0].text.rfind("Cannot load library " + c.lib + ": ", 0), 0u) << boxes[0].text;
      EXPECT_NE(boxes[0].text.find("cannot open shared object file"), std::string::npos) << boxes[0].text;
    } else {
      EXPECT_TRUE(boxes.empty()) << boxTexts()[0];
    }
    for (const std::string& call : c.absent) EXPECT_FALSE(standin::called(call)) << call;
    // The rest still load: the formatting library is always asked last, unless it is the one missing.
    if (c.lib != "LibMorvikPdf.so") {
      EXPECT_TRUE(standin::called("libpdf_init"));
    }
  }
}

// An initialisation answering false: the box for the four that show one, the module stays
// loaded and later calls still reach it.
TEST_F(Bindings, InitAnsweringFalse) {
  struct SCase {
    std::string lib, call;
    bool box;
    std::vector<std::string> absent;
  };
  const SCase cases[] = {
      {"LibMorvikEnv.so", "libenv_init", true, {}},
      {"LibMorvikFnt.so", "libfnt_init", true, {}},
      {"LibMorvikImg.so", "libimg_init", false, {}},
      {"LibMorvikPex.so", "libpex_init", false, {}},
      {"LibMorvikPac.so", "libpac_init", true, {"libpac_setFontsLibHandler"}},
      {"LibMorvikPac.so", "libpac_setFontsLibHandler", true, {}},
      {"LibMorvikPdf.so", "libpdf_init", true, {"lib_setCallbackOnStatusProc", "libpdf_setFontsLibHandler"}},
      // One setter refusing fails the initialisation, yet the others are still made.
      {"LibMorvikPdf.so", "libpdf_setImageLibHandler", true, {}},
  };
  const std::string folder = folderWithout({});
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.call);
    standin::reset();
    boxes.clear();
    standin::answer(c.lib, c.call, "0");
    load(folder);
    if (c.box) {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].text, "Cannot load library " + c.lib + ": ");
    } else {
      EXPECT_TRUE(boxes.empty());
    }
    for (const std::string& call : c.absent) EXPECT_FALSE(standin::called(call)) << call;
    if (c.call == "libpdf_setImageLibHandler") {
      EXPECT_TRUE(standin::called("libpdf_setPEXLibHandler"));
    }
  }
  // Still usable after its refusal.
  EXPECT_TRUE(libs->Pdf()->Handle());
  EXPECT_TRUE(libs->Pdf()->ProcessXMLData(pkg + "doc.xml", "<document/>"));
  EXPECT_TRUE(libs->Fnt()->InitFontSettings(pkg, true, "catalog.json"));
  EXPECT_TRUE(standin::called("libfnt_initFontSettings"));
}

TEST_F(Bindings, MissingExportsGiveTheNotLoadedValue) {
  load(folderWithout({}, true));
  // libfnt_init is missing: the fonts binding fails and shows its box.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "Cannot load library LibMorvikFnt.so: ");
  // libpdf_setImageLibHandler is missing: the setter counts as refused.
  EXPECT_EQ(boxes[1].text, "Cannot load library LibMorvikPdf.so: ");
  EXPECT_EQ(libs->Env()->BuildDate(), "?");
  EXPECT_EQ(libs->Env()->BuildTime(), "17:26");
  EXPECT_FALSE(libs->Pac()->Compress(pkg + "a.zip", ""));
}

TEST_F(Bindings, NothingLoadedGivesTheNotLoadedValues) {
  load(folderWithout(standin::allLibraries()));
  EXPECT_EQ(boxes.size(), 4u);
  boxes.clear();
  const TLibEnv& env = *libs->Env();
  EXPECT_EQ(env.GetLogPathFilename(), "");
  EXPECT_EQ(env.CheckResourceFile("res://images/a.png"), "res://images/a.png");
  EXPECT_EQ(env.BuildNumber(), 0u);
  EXPECT_EQ(env.BuildDate(), "?");
  EXPECT_EQ(env.BuildTime(), "?");
  EXPECT_FALSE(env.InitNewPackage(pkg));
  EXPECT_FALSE(env.IsValidPackageFolder(pkg));
  EXPECT_EQ(env.GetMaxSupportedThreads(), 1);
  env.CopyResource("fonts", pkg);
  env.FreeResources();
  EXPECT_TRUE(boxes.empty());
  // An empty product name tells the user the environment library is missing.
  EXPECT_EQ(env.ProductName(), "");
  EXPECT_EQ(env.MainProductName(), "");
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text.rfind("Cannot load library LibMorvikEnv.so: ", 0), 0u);
  EXPECT_FALSE(libs->Fnt()->InitFontSettings(pkg, false, ""));
  EXPECT_FALSE(libs->Pdf()->ProcessXMLData(pkg + "doc.xml", "<document/>"));
  libs->Pdf()->ResetResources();
  EXPECT_EQ(libs->Pac()->AddXmlFile("doc.xml"), 0u);
  EXPECT_EQ(libs->Pac()->GenerateSessionHash(), "");
  EXPECT_FALSE(libs->Pac()->Compress(pkg + "a.zip", ""));
  EXPECT_TRUE(standin::calls().empty());
}

TEST_F(Bindings, EnvironmentWrappersPassTextsThrough) {
  load(folderWithout({}));
  const TLibEnv& env = *libs->Env();
  standin::reset();
  EXPECT_EQ(env.GetLogPathFilename(), "/logs/env.log");
  EXPECT_EQ(env.CheckResourceFile("res://images/a.png"), "/resolved");
  EXPECT_EQ(env.BuildNumber(), 10208u);
  EXPECT_EQ(env.ProductName(), "Folvane");
  EXPECT_EQ(env.GetMaxSupportedThreads(), 4);
  env.CopyResource("fonts", "/source/");
  EXPECT_EQ(standin::firstCall("libenv_copyResource"), "LibMorvikEnv.so libenv_copyResource(fonts,/source/)");
  EXPECT_EQ(standin::firstCall("libenv_checkResourceFile"),
            "LibMorvikEnv.so libenv_checkResourceFile(res://images/a.png)");
}

TEST_F(Bindings, FailureBoxTakesTheMainCaption) {
  g_setMainCaption([] { return std::string("Folvane [/p/doc.xml] (2)"); });
  load(folderWithout({"LibMorvikPdf.so"}));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Folvane [/p/doc.xml] (2)");
}

TEST_F(Bindings, ProcessXmlDataCallsWithTheFileNameInTheHome) {
  load(folderWithout({}));
  standin::reset();
  const std::string before = currentDir();
  EXPECT_FALSE(libs->Pdf()->ProcessXMLData(pkg + "doc.xml", ""));
  EXPECT_TRUE(standin::calls().empty());

  const std::string xml = "<document><output name=\"$\"/></document>";
  EXPECT_TRUE(libs->Pdf()->ProcessXMLData(pkg + "doc.xml", xml));
  const std::string home_no_slash = home.substr(0, home.size() - 1);
  EXPECT_EQ(standin::firstCall("libpdf_processXMLData"),
            "LibMorvikPdf.so libpdf_processXMLData(doc.xml," + std::to_string(xml.size()) + ",1,cwd=" +
                home_no_slash + ",fpe=0,xml=" + xml + ")");
  EXPECT_EQ(currentDir(), before);

  // The library's answer is the result; a name written with "\" is cut there too.
  standin::reset();
  standin::answer("LibMorvikPdf.so", "libpdf_processXMLData", "0");
  EXPECT_FALSE(libs->Pdf()->ProcessXMLData("C:\\work\\other.xml", xml));
  EXPECT_EQ(standin::firstCall("libpdf_processXMLData").rfind("LibMorvikPdf.so libpdf_processXMLData(other.xml,", 0),
            0u);
  EXPECT_EQ(currentDir(), before);
}

// A reload frees every library, the last loaded first, before loading them again.
TEST_F(Bindings, ReloadUninitialisesInReverseOrderThenLoadsAgain) {
  const std::string folder = folderWithout({});
  load(folder);
  const std::vector<std::string> firstLoad = standin::calls();
  standin::reset();
  libs->LoadLibraries(pkg, 0);
  std::vector<std::string> all = standin::calls();
  const std::vector<std::string> uninits(all.begin(), all.begin() + 7);
  const std::vector<std::string> expected = {
      "LibMorvikPdf.so lib_uninit()", "LibMorvikPac.so lib_uninit()", "LibMorvikPex.so lib_uninit()",
      "LibMorvikImg.so lib_uninit()", "LibMorvikFnt.so lib_uninit()", "LibMorvikWnd.so lib_uninit()",
      "LibMorvikEnv.so lib_uninit()"};
  EXPECT_EQ(uninits, expected);
  EXPECT_EQ(std::vector<std::string>(all.begin() + 7, all.end()), firstLoad);

  // Unloaded for real once freed.
  libs->FreeLibraries();
  for (const std::string& lib : standin::allLibraries()) {
    void* h = dlopen((folder + lib).c_str(), RTLD_NOW | RTLD_NOLOAD);
    EXPECT_EQ(h, nullptr) << lib;
    if (h) dlclose(h);
  }
}

TEST_F(Bindings, AtExitOnlyTheEnvironmentGoes) {
  load(folderWithout({}));
  standin::reset();
  const std::string pdf = libs->LibraryFolder() + "LibMorvikPdf.so";
  libs->FreeAtExit();
  EXPECT_EQ(standin::calls(), std::vector<std::string>{"LibMorvikEnv.so lib_uninit()"});
  EXPECT_EQ(libs->Pdf(), nullptr);
  libs.reset();
  EXPECT_EQ(standin::calls().size(), 1u);
  // Still loaded.
  void* h = dlopen(pdf.c_str(), RTLD_NOW | RTLD_NOLOAD);
  EXPECT_NE(h, nullptr);
  if (h) dlclose(h);
}

TEST_F(Bindings, SchemaUpdateIsTold) {
  standin::answer("LibMorvikEnv.so", "libenv_checkMorvikXsdFile", "1");
  standin::answer("LibMorvikEnv.so", "libenv_buildNumber", "10208");
  load(folderWithout({}));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].icon, EBoxIcon::Information);
  EXPECT_EQ(boxes[0].caption, "Morvik Xml Schema");
  EXPECT_EQ(boxes[0].text, "The Morvik XML Schema file (morvik.xsd) has been updated to build version 10208\r\n" +
                               home + "resources/morvik.xsd");
  EXPECT_TRUE(standin::called("libpdf_init"));  // loading goes on
}

// A reload while a worker is inside a library call would unload running code: refused.
TEST_F(Bindings, ReloadDuringACallIsRefused) {
  load(folderWithout({}));
  standin::reset();
  standin::closeGate("libpdf_processXMLData");
  bool answer = false;
  std::thread worker([&] { answer = libs->Pdf()->ProcessXMLData(pkg + "doc.xml", "<document/>"); });
  ASSERT_TRUE(standin::waitUntilHeld("libpdf_processXMLData"));
  EXPECT_TRUE(libs->Busy());
  EXPECT_FALSE(libs->LoadLibraries(pkg, 0));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("not reloaded"), std::string::npos);
  EXPECT_FALSE(standin::called("lib_uninit"));
  standin::openGate("libpdf_processXMLData");
  worker.join();
  EXPECT_TRUE(answer);
  EXPECT_FALSE(libs->Busy());
  EXPECT_TRUE(libs->LoadLibraries(pkg, 0));
  EXPECT_TRUE(standin::called("lib_uninit"));
}
