// The C interface of LibMorvikEnv.so, loaded with TDynLib as the editor loads it: the
// product and build facts, the log path, the thread count, the schema check and the
// package folder check, before, during and after an initialisation.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "commons/buildinfo.h"
#include "tests/environment/envfixture.h"

namespace {

// The exports that take no argument and answer a text. TextsAreNeverNull asks each of them in
// every state of the library, so a new text export needs a row here to be covered by that test.
const char* const kTextExports[] = {libenv::kGetLogPathFilename, libenv::kMainProductName, libenv::kProductName,
                                    libenv::kBuildDate, libenv::kBuildTime, libenv::kBuildString};

// Puts the comment between the XML declaration and the root element, on line two, where the
// embedded schema carries its build. The caller ends the comment with its own CR LF; an empty
// comment leaves a schema that names no build.
std::string schemaWithBuild(const std::string& comment) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" + comment +
         "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"/>\r\n";
}

}  // namespace

TEST_F(EnvLibrary, TextsAreNeverNull) {
  auto expectAll = [&](const char* when) {
    SCOPED_TRACE(when);
    for (const char* name : kTextExports) text(name);
    EXPECT_NE(checkResourceFile("plain.png"), "(null)");
  };
  expectAll("before libenv_init");
  // The log path comes from the settings. Before they exist the answer is an empty text, not null,
  // and uninit() brings the library back to that state.
  EXPECT_EQ(text(libenv::kGetLogPathFilename), "");
  ASSERT_TRUE(init());
  expectAll("initialised");
  EXPECT_EQ(text(libenv::kGetLogPathFilename), pkg.path() + "logs/morvik.log");
  uninit();
  expectAll("after lib_uninit");
  EXPECT_EQ(text(libenv::kGetLogPathFilename), "");
  uninit();  // twice is harmless
  EXPECT_EQ(text(libenv::kGetLogPathFilename), "");
}

TEST_F(EnvLibrary, ProductAndBuildFacts) {
  ASSERT_TRUE(init());
  struct SCase {
    const char* name;
    std::string expected;
  };
  const SCase cases[] = {
      {libenv::kMainProductName, "Morvik"},
      {libenv::kProductName, "Folvane"},
      {libenv::kBuildDate, MORVIK_BUILD_DATE},
      {libenv::kBuildTime, MORVIK_BUILD_TIME},
      {libenv::kBuildString,
       std::string("Build: ") + MORVIK_BUILD + " - " + MORVIK_BUILD_DATE + " " + MORVIK_BUILD_TIME},
  };
  for (const SCase& c : cases) EXPECT_EQ(text(c.name), c.expected) << c.name;
  // The last row above follows the macros wherever they go, but this literal does not: a new build
  // number, date or time in commons/buildinfo.h has to be entered here as well.
  EXPECT_EQ(text(libenv::kBuildString), "Build: 10208 - 2026-09-08 17:26");
  EXPECT_EQ(fn<libenv::UnsignedFn>(libenv::kBuildNumber)(), std::stoul(MORVIK_BUILD));
  EXPECT_EQ(fn<libenv::IntFn>(libenv::kProductMajorVersion)(), 1);
}

TEST_F(EnvLibrary, ThreadCountIsTheProcessorCountAndAtLeastOne) {
  // Asked without an init(), so the count must not depend on the settings.
  const int threads = fn<libenv::IntFn>(libenv::kGetMaxSupportedThreads)();
  EXPECT_GE(threads, 1);
  // hardware_concurrency() may answer 0 when the count can't be determined, and the maximum turns
  // that into 1. It is written 1u because std::max needs both arguments of one type.
  EXPECT_EQ(threads, static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
}

TEST_F(EnvLibrary, TextsStayValidUntilFreedAndAnswerAgainAfterwards) {
  ASSERT_TRUE(init());
  // The raw pointers are kept here because their lifetime is what is tested: the first must
  // survive the call that makes the second.
  const char* first = fn<libenv::TextFn>(libenv::kProductName)();
  const char* second = fn<libenv::TextFn>(libenv::kMainProductName)();
  EXPECT_STREQ(first, "Folvane");  // still valid after the next call
  EXPECT_STREQ(second, "Morvik");
  // From here on first and second must not be read again, so the next check asks for a new text.
  fn<libenv::VoidFn>(libenv::kFreeResources)();
  EXPECT_EQ(text(libenv::kProductName), "Folvane");
  // The reset leaves the settings in place: the log path is still that of the package, whereas
  // uninit() would empty it.
  fn<libenv::VoidFn>(libenv::kReset)();
  EXPECT_EQ(text(libenv::kGetLogPathFilename), pkg.path() + "logs/morvik.log");
  // Both names lead to one address, so a change to either export changes the other too.
  EXPECT_EQ(lib.symbol(libenv::kReset), lib.symbol(libenv::kFreeResources));
}

// The schema check on resources/morvik.xsd: written when missing or older than this build.
TEST_F(EnvLibrary, SchemaCheck) {
  const std::string own = MORVIK_BUILD;
  const std::string higher = std::to_string(std::stoul(own) + 1);
  struct SCase {
    const char* what;
    bool exists;
    std::string content;
    bool written;
  };
  // With build 10208 as our own, 10209 and 99999999999 are left alone, while 10207 and 10100 are
  // replaced. The eleven-digit number doesn't fit into 32 bits and must still count as higher. A
  // file that exists but names no build is kept, even when it is empty.
  const SCase cases[] = {
      {"missing", false, "", true},
      {"the same build", true, schemaWithBuild("<!-- Build " + own + " -->\r\n"), false},
      {"a higher build", true, schemaWithBuild("<!-- Build " + higher + " -->\r\n"), false},
      {"a far higher build", true, schemaWithBuild("<!-- Build 99999999999 -->\r\n"), false},
      {"a lower build", true, schemaWithBuild("<!-- Build 10100 -->\r\n"), true},
      {"a lower build by one", true, schemaWithBuild("<!-- Build " + std::to_string(std::stoul(own) - 1) + " -->\r\n"),
       true},
      {"no build comment", true, schemaWithBuild(""), false},
      {"an empty file", true, "", false},
  };
  ASSERT_TRUE(init());
  const std::string path = pkg.path() + "resources/morvik.xsd";
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row starts without the file, so a schema written for the row before can't decide this
    // one.
    removeFile(path);
    if (c.exists) pkg.write("resources/morvik.xsd", c.content);
    EXPECT_EQ(checkXsd(path), c.written);
    // The answer alone is not enough: a written file must equal the schema in the source tree, and
    // one that was kept must still hold the bytes of its row.
    EXPECT_EQ(readFile(path), c.written ? sourceFile("resources/morvik.xsd") : c.content);
  }
}

// True means "the schema was updated": a file that could not be written is not.
TEST_F(EnvLibrary, SchemaCheckAnswersFalseWhenTheFileCannotBeWritten) {
  ASSERT_TRUE(init());
  const std::string inMissingFolder = pkg.path() + "no/such/folder/morvik.xsd";
  const std::string folder = pkg.home.mkdir("resources/folder.xsd");
  pkg.write("resources/folder.xsd/inside", "x");
  // Two ways to fail: the parent folder is missing, or a folder already stands at the path.
  // mkdir() answers with a trailing "/", which is cut off so that the path looks like that of a
  // file.
  for (const std::string& path : {inMissingFolder, folder.substr(0, folder.size() - 1)}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(checkXsd(path));
    EXPECT_NE(pkg.log().find("! Can not write the file '" + path + "'"), std::string::npos) << pkg.log();
  }
  // The check must not create missing folders on the way, nor clear away the folder that blocks
  // the file.
  EXPECT_FALSE(pathExists(inMissingFolder));
  EXPECT_EQ(readFile(folder + "inside"), "x");
}

TEST_F(EnvLibrary, PackageFolderCheck) {
  TempDir other;
  const std::string file = other.write("plain.txt", "x");
  EXPECT_FALSE(isValidPackageFolder(pkg.path().c_str()));  // before libenv_init: no settings
  ASSERT_TRUE(init());
  struct SCase {
    std::string folder;
    bool valid;
  };
  const SCase cases[] = {
      {pkg.path(), true},
      {pkg.path().substr(0, pkg.path().size() - 1), true},  // without its trailing "/"
      {other.path(), false},                                 // no logs/ and output/
      {file, false},
      {"", false},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(isValidPackageFolder(c.folder.c_str()), c.valid) << c.folder;
    if (!c.valid) {
      EXPECT_NE(pkg.log().find("Folder '" + c.folder + "' is not valid Morvik Packaging folder"), std::string::npos)
          << c.folder;
    }
  }
  // Null is asked apart from the rows because their folder is a std::string, which can't be built
  // from a null pointer.
  EXPECT_FALSE(isValidPackageFolder(nullptr));
  uninit();
  EXPECT_FALSE(isValidPackageFolder(pkg.path().c_str()));
}

TEST_F(EnvLibrary, InitMakesThePackagePathAbsoluteAndReplacesTheSettings) {
  TempDir second;
  second.mkdir("logs");
  second.mkdir("output");
  {
    // The guard has a block of its own, so "." means the second folder for this one init() and the
    // calls below run after the guard has ended.
    TCurrentDirGuard here(second.path());
    ASSERT_TRUE(init("."));
    EXPECT_EQ(text(libenv::kGetLogPathFilename), second.path() + "logs/morvik.log");
  }
  ASSERT_TRUE(init());  // again: the new settings replace the old
  EXPECT_EQ(text(libenv::kGetLogPathFilename), pkg.path() + "logs/morvik.log");
  ASSERT_TRUE(init(nullptr));  // no package: the home (here the same folder) serves
  EXPECT_EQ(text(libenv::kGetLogPathFilename), pkg.path() + "logs/morvik.log");
  EXPECT_NE(pkg.log().find(": No package folder given: the package home '" + pkg.path() + "' serves"),
            std::string::npos)
      << pkg.log();
  ASSERT_TRUE(init("/no/such/package/", 3));  // still true, as the settings are made
  EXPECT_EQ(text(libenv::kMainProductName), "Morvik");
}

// An unreadable configuration is reported and answered with false, never an exception.
TEST_F(EnvLibrary, InitAnswersFalseForAnUnreadableConfiguration) {
  ASSERT_TRUE(init());
  const std::string good = readFile(pkg.path() + ".conf.json");
  // Three kinds of failure: JSON that breaks off, valid JSON that is an array instead of an
  // object, and an object whose value has the wrong type.
  for (const char* conf : {"{ \"log\": ", "[1, 2]", "{\"time-limit\": \"ten\"}"}) {
    SCOPED_TRACE(conf);
    pkg.write(".conf.json", conf);
    // GetCapturedStderr() ends the capture as well as reading it, so each round has to start a new
    // one before its init().
    testing::internal::CaptureStderr();
    EXPECT_FALSE(init());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("LibMorvikEnv.so: libenv_init: "), std::string::npos) << err;
    EXPECT_NE(err.find(".conf.json"), std::string::npos) << err;
    // In the first round this also shows that a failed init() drops the settings the successful
    // one had made.
    EXPECT_EQ(text(libenv::kGetLogPathFilename), "");  // no settings are left behind
  }
  pkg.write(".conf.json", good);
  EXPECT_TRUE(init());
}

// A missing configuration stays fatal, as in every library.
TEST_F(EnvLibrary, InitEndsTheProcessWithoutAConfiguration) {
  removeFile(pkg.path() + ".conf.json");
  // EXPECT_EXIT runs init() in a child process, so the exit with code 1 doesn't end the test
  // program. The text is looked for in what the child writes to stderr.
  EXPECT_EXIT(init(), testing::ExitedWithCode(1), "Config file is missing");
}

// References as documents write them, resolved against the package in the current folder.
TEST_F(EnvLibrary, ResourceReferences) {
  ASSERT_TRUE(init());
  pkg.write("resources/images/logo.png", "png");
  TempDir elsewhere;
  const std::string photo = elsewhere.write("photo.jpg", "jpeg");
  // The answers for files in the package are relative, such as "resources/images/logo.png", so the
  // package has to be the current folder.
  TCurrentDirGuard here(pkg.path());
  struct SCase {
    std::string reference;
    std::string answer;
  };
  const SCase cases[] = {
      {"plain.png", "plain.png"},
      {"images/plain.png", "images/plain.png"},
      {"res://logo.png", "resources/images/logo.png"},
      {"res://" + photo, "resources/images/photo.jpg"},  // copied into the package
      {"res://" + elsewhere.path() + "missing.png", elsewhere.path() + "missing.png"},
  };
  for (const SCase& c : cases) EXPECT_EQ(checkResourceFile(c.reference.c_str()), c.answer) << c.reference;
  EXPECT_EQ(readFile(pkg.path() + "resources/images/photo.jpg"), "jpeg");
}
