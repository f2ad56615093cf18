// The example package through the packaging library loaded by name, as the editor binds
// it: packed into a ZIP, unpacked into an empty folder, and formatted there by morvik
// into a PDF with the same text as the original's.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "commons/platform.h"
#include "tests/pdf/package.h"
#include "tests/support/zipmaker.h"

namespace {

const std::string kExample = std::string(MORVIK_OUT_DIR) + "examples/report/";

using TFntInit = bool (*)(const char*, int);
using TInit = bool (*)(const char*, int);
using THandler = bool (*)(void*);
using TAdd = std::size_t (*)(const char*);
using TProcess = void (*)(const char*, const char*, const char*, bool);
using TCompress = bool (*)(const char*, const char*);
using TExtract = bool (*)(const char*, const char*);
using THash = const char* (*)();
using TVoid = void (*)();

struct EndToEnd : testing::Test {
  TempDir home, work;
  EnvGuard morvikHome{"MORVIK_HOME", home.path().c_str()};
  TCurrentDirGuard dir;
  void* fnt = nullptr;
  void* pac = nullptr;
  std::string package = work / "report/";

  void SetUp() override {
    home.write(".conf.json",
               R"({"log": {"out": "file", "info": true, "warnings": true}, "pathout": "$DEFAULT", "time-limit": 10})");
    home.write("resources/morvik.xsd", readFile(schemaCopy()));
    std::filesystem::copy(kExample, package, std::filesystem::copy_options::recursive);
    // As the editor: the fonts library first, its handle handed to the packaging library.
    fnt = dlopen((std::string(MORVIK_OUT_DIR) + "LibMorvikFnt.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_TRUE(fnt) << dlerror();
    ASSERT_TRUE(reinterpret_cast<TFntInit>(dlsym(fnt, "libfnt_init"))(package.c_str(), 1));
    pac = dlopen((std::string(MORVIK_OUT_DIR) + "LibMorvikPac.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_TRUE(pac) << dlerror();
    ASSERT_TRUE(fn<TInit>("libpac_init")(package.c_str(), 1));
    ASSERT_TRUE(fn<THandler>("libpac_setFontsLibHandler")(fnt));
  }
  void TearDown() override {
    if (pac) {
      fn<TVoid>("lib_uninit")();
      dlclose(pac);
    }
    if (fnt) {
      reinterpret_cast<TVoid>(dlsym(fnt, "lib_uninit"))();
      dlclose(fnt);
    }
  }
  template <class F>
  F fn(const char* name) {
    void* p = dlsym(pac, name);
    EXPECT_TRUE(p) << name;
    return reinterpret_cast<F>(p);
  }
  std::string pack(const std::string& zip, const std::string& hash) {
    fn<TVoid>("libpac_resetXmlFiles")();
    EXPECT_EQ(fn<TAdd>("libpac_addXmlFile")("report.xml"), 1u);
    fn<TProcess>("libpac_processXmlFiles")(zip.c_str(), hash.c_str(), "", true);
    EXPECT_TRUE(fn<TCompress>("libpac_compress")(zip.c_str(), hash.c_str())) << log();
    return zip;
  }
  std::string log() const {
    return fileExists(package + "logs/morvik.log") ? readFile(package + "logs/morvik.log") : "";
  }
  // morvik's PDF of the document, read back as text.
  std::string formatted(const std::string& xml, const std::string& pdf) {
    SToolRun r = runTool({std::string(MORVIK_OUT_DIR) + "morvik", xml, "-o", pdf, "-t", "0"});
    EXPECT_EQ(r.code, 0) << r.err;
    std::string report;
    EXPECT_TRUE(qpdfCheckClean(pdf, &report)) << report;
    return runTool({"pdftotext", "-raw", pdf, "-"}).out;
  }
};

TEST_F(EndToEnd, TheUnpackedCopyFormatsAsTheOriginal) {
  const std::string zip = pack(work / "report.zip", "");
  std::string report;
  EXPECT_TRUE(zipTests(zip, &report)) << report;
  const std::vector<std::string> members = zipMembers(zip);
  for (const char* m : {"report.xml", "report.css", "resources/fonts/LiberationSerif-Regular.ttf", "resources/fonts/"})
    EXPECT_NE(std::find(members.begin(), members.end(), m), members.end()) << m;
  EXPECT_FALSE(pathExists(work / "report-1"));

  const std::string copy = work / "unpacked/";
  ASSERT_TRUE(createFolder(copy));
  ASSERT_TRUE(fn<TExtract>("libpac_extract")(zip.c_str(), copy.c_str())) << log();
  EXPECT_TRUE(fileExists(copy + "resources/fonts/catalog.json")) << log();
  EXPECT_NE(log().find(": Fonts catalog file updated"), std::string::npos) << log();

  const std::string original = formatted(package + "report.xml", work / "original.pdf");
  const std::string unpacked = formatted(copy + "report.xml", work / "unpacked.pdf");
  EXPECT_NE(original.find("Morvik example report"), std::string::npos) << original;
  EXPECT_EQ(unpacked, original);
}

TEST_F(EndToEnd, WithASessionHashTheDocumentAndSheetCarrySessionNames) {
  const std::string hash = fn<THash>("libpac_generateSessionHash")();
  const std::string zip = pack(work / "session.zip", hash);
  EXPECT_TRUE(zipTests(zip));
  const std::vector<std::string> members = zipMembers(zip);
  for (const std::string& m : {"report~session~" + hash + ".xml", "report~session~" + hash + ".css"})
    EXPECT_NE(std::find(members.begin(), members.end(), m), members.end()) << m;
  for (const char* m : {"report.xml", "report.css"})
    EXPECT_EQ(std::find(members.begin(), members.end(), m), members.end()) << m;
}

}  // namespace
