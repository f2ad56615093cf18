// The C interface of LibMorvikPdf.so, loaded with dlopen as its callers load it.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "commons/files.h"
#include "commons/platform.h"
#include "tests/pdf/package.h"

namespace {

using TInit = bool (*)(const char*, void*, void*, int, int);
using TProcess = bool (*)(const char*, const char*, int, bool);
using THandler = bool (*)(void*);
using TFlag = bool (*)();
using TVoid = void (*)();
using TStatusProc = void (*)(int, int, const char*);
using TSetStatus = void (*)(TStatusProc);
using TSchemaError = void (*)(void*, const char*, ...);

class Interface : public testing::Test {
protected:
  SPackage pkg;
  TempDir caller;
  std::unique_ptr<TCurrentDirGuard> dir;
  void* lib = nullptr;

  void SetUp() override {
    dir = std::make_unique<TCurrentDirGuard>(caller.path());
    lib = dlopen((std::string(MORVIK_OUT_DIR) + "LibMorvikPdf.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_TRUE(lib) << dlerror();
  }
  void TearDown() override {
    if (lib) {
      fn<TVoid>("lib_uninit")();
      dlclose(lib);
    }
    dir.reset();
  }
  template <class F>
  F fn(const char* name) {
    void* p = dlsym(lib, name);
    EXPECT_TRUE(p) << name;
    return reinterpret_cast<F>(p);
  }
  bool init(const char* path = nullptr, int logOut = 1, int limit = -1) {
    return fn<TInit>("libpdf_init")(path ? path : pkg.path().c_str(), nullptr, nullptr, logOut, limit);
  }
  bool process(const std::string& xml, int size = -2, bool validate = true) {
    return fn<TProcess>("libpdf_processXMLData")("report.xml", xml.data(),
                                                  size == -2 ? static_cast<int>(xml.size()) : size, validate);
  }
};

}  // namespace

TEST_F(Interface, EveryExportResolves) {
  for (const char* name : {"libpdf_init", "libpdf_processXMLData", "libpdf_setFontsLibHandler",
                           "libpdf_setImageLibHandler", "libpdf_setPEXLibHandler", "libpdf_isRelease",
                           "libpdf_resetResources", "lib_setCallbackOnStatusProc", "g_onCallbackProc",
                           "g_xmlCallbackSchemaError", "lib_uninit"})
    EXPECT_TRUE(dlsym(lib, name)) << name;
}

TEST_F(Interface, ConstantAnswers) {
  EXPECT_TRUE(fn<TFlag>("libpdf_isRelease")());
  EXPECT_TRUE(fn<THandler>("libpdf_setPEXLibHandler")(nullptr));
  fn<TVoid>("libpdf_resetResources")();
}

TEST_F(Interface, StatusCallbackIsKeptInTheExportedVariable) {
  auto* stored = static_cast<TStatusProc*>(dlsym(lib, "g_onCallbackProc"));
  ASSERT_TRUE(stored);
  EXPECT_EQ(*stored, nullptr);
  TStatusProc proc = [](int, int, const char*) {};
  fn<TSetStatus>("lib_setCallbackOnStatusProc")(proc);
  EXPECT_EQ(*stored, proc);
  fn<TSetStatus>("lib_setCallbackOnStatusProc")(nullptr);
  EXPECT_EQ(*stored, nullptr);
}

TEST_F(Interface, SchemaErrorHandlerCanBeGivenToLibxml) {
  auto handler = fn<TSchemaError>("g_xmlCallbackSchemaError");
  handler(nullptr, "%s at %d\nsecond line", "Element 'x'", 3);
  handler(nullptr, nullptr);
}

TEST_F(Interface, InitAnswersTrueEvenWithoutAUsablePackage) {
  EXPECT_TRUE(init("", 3));
  EXPECT_TRUE(init("/no/such/package", 3));
  EXPECT_TRUE(init(pkg.path().c_str()));
  EXPECT_TRUE(init(pkg.path().c_str()));  // again: the singletons are replaced
}

TEST_F(Interface, CallsBeforeInitAndAfterUninitFail) {
  testing::internal::CaptureStderr();
  EXPECT_FALSE(process(documentXml("<frame/>")));
  EXPECT_FALSE(fn<THandler>("libpdf_setFontsLibHandler")(nullptr));
  EXPECT_FALSE(fn<THandler>("libpdf_setImageLibHandler")(nullptr));
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("libpdf_processXMLData called before libpdf_init or after lib_uninit"), std::string::npos);
  EXPECT_NE(err.find("libpdf_setFontsLibHandler called before libpdf_init"), std::string::npos);
  ASSERT_TRUE(init());
  fn<TVoid>("lib_uninit")();
  fn<TVoid>("lib_uninit")();  // twice is harmless
  testing::internal::CaptureStderr();
  EXPECT_FALSE(process(documentXml("<frame/>")));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("after lib_uninit"), std::string::npos);
}

TEST_F(Interface, MalformedDocument) {
  ASSERT_TRUE(init());
  EXPECT_FALSE(process("<document>\n  <frame>\n</document>\n"));
  std::string log = pkg.log();
  EXPECT_NE(log.find("! Could not load XML document 'report.xml'"), std::string::npos) << log;
  EXPECT_NE(log.find("(line 3, column 12)"), std::string::npos) << log;
  EXPECT_TRUE(g_listDir(pkg.path() + "output/").empty());
}

TEST_F(Interface, InvalidDocument) {
  ASSERT_TRUE(init());
  EXPECT_FALSE(process(documentXml("<frame>\n<p>x</p>\n</frame>")));
  EXPECT_NE(pkg.log().find("! Line 4: Element 'p': This element is not expected."), std::string::npos) << pkg.log();
  EXPECT_TRUE(g_listDir(pkg.path() + "output/").empty());
}

// Without a schema in the package or the home, the one that came with the library
// validates: an invalid document is still refused.
TEST_F(Interface, MissingSchemaFallsBackToTheInstalledOne) {
  removeFile(pkg.path() + "resources/morvik.xsd");
  ASSERT_TRUE(init());
  EXPECT_FALSE(process(documentXml("<frame>\n<p>x</p>\n</frame>")));
  EXPECT_NE(pkg.log().find("! Line 4: Element 'p': This element is not expected."), std::string::npos) << pkg.log();
  EXPECT_EQ(pkg.log().find("Xsd schema file if missing"), std::string::npos) << pkg.log();
  EXPECT_FALSE(process(documentXml("<frame/>"), -2, false));
  EXPECT_NE(pkg.log().find("The <frame> has no region-body for its pages"), std::string::npos) << pkg.log();
}

TEST_F(Interface, NegativeSizeAndNoBytes) {
  ASSERT_TRUE(init());
  EXPECT_FALSE(process("<document/>", -1));
  EXPECT_FALSE(fn<TProcess>("libpdf_processXMLData")("x.xml", nullptr, 10, true));
  EXPECT_NE(pkg.log().find("no document bytes (size -1)"), std::string::npos);
}

TEST_F(Interface, NoExceptionCrossesTheInterface) {
  ASSERT_TRUE(init());
  EXPECT_FALSE(process(documentXml("<frame><p/></frame>"), -2, false));
  EXPECT_NE(pkg.log().find("Generating document failed: Undentified element under <frame> 'p'"), std::string::npos);
}

TEST_F(Interface, TheCallersFolderIsBack) {
  ASSERT_TRUE(init());
  const std::string here = currentDir();
  process(documentXml("<frame><region-body><p>x</p></region-body></frame>"));
  EXPECT_EQ(currentDir(), here);
  process("<broken");
  EXPECT_EQ(currentDir(), here);
}

TEST_F(Interface, FontsLibraryIsLoadedBesideTheLibrary) {
  ASSERT_TRUE(init());
  EXPECT_TRUE(fn<THandler>("libpdf_setFontsLibHandler")(nullptr));
  EXPECT_TRUE(process(documentXml("<frame><region-body><p>x</p></region-body></frame>")));
  EXPECT_EQ(pkg.log().find("Failed to activate fonts library"), std::string::npos) << pkg.log();
}

TEST_F(Interface, HandlerSetters) {
  ASSERT_TRUE(init());
  int token = 0;
  EXPECT_TRUE(fn<THandler>("libpdf_setImageLibHandler")(&token));  // a host's handle is taken as it is
  EXPECT_TRUE(fn<THandler>("libpdf_setImageLibHandler")(nullptr));
  ASSERT_TRUE(init());
  // Without a handle the image library is loaded beside the library.
  EXPECT_TRUE(fn<THandler>("libpdf_setImageLibHandler")(nullptr));
  EXPECT_EQ(pkg.log().find("Cannot load library LibMorvikImg.so"), std::string::npos) << pkg.log();
}

// The host's bar only grows: a table of contents, measured after the other frames, reports
// nothing past the end of the measuring phase and the drawing phase then counts on from it.
TEST_F(Interface, ProgressValuesNeverGoBackWithATableOfContents) {
  static std::vector<int> values;
  values.clear();
  fn<TSetStatus>("lib_setCallbackOnStatusProc")([](int value, int kind, const char*) {
    if (kind == 0) values.push_back(value);
  });
  ASSERT_TRUE(init());
  std::string toc = "<toc><region-body>", topics;
  for (int i = 1; i <= 12; ++i) {
    const std::string id = "t" + std::to_string(i);
    toc += "<p link=\"" + id + "\">Topic " + id + "<ng style=\"mode: toc\"/></p>";
    topics += "<topic><title linkref=\"" + id + "\">Topic " + id + "</title><p>Text of " + id + ".</p></topic>";
  }
  toc += "</region-body></toc>";
  EXPECT_TRUE(process(documentXml(toc + "<frame><region-body>" + topics + "</region-body></frame>")));
  fn<TSetStatus>("lib_setCallbackOnStatusProc")(nullptr);
  ASSERT_FALSE(values.empty());
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end())) << testing::PrintToString(values);
  // Two phases of a hundred, on whatever base the thread's bar had.
  EXPECT_EQ(values.back() % 100, 0);
  EXPECT_GT(values.back() - values.front(), 100);
}
