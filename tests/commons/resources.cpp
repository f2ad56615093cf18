/*
 * Checks how references in documents become file names, file contents or entries in the package's
 * resource folders. The fixture makes a temporary package the current folder and redirects the
 * log, so relative results such as resources/images/logo.png can be compared and warnings read
 * back. Downloads go to a local test server that counts its hits, which shows whether a call
 * reached the network. One fixture serves three suites through aliases.
 */
#include "commons/resources.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <memory>

#include "commons/errors.h"
#include "commons/files.h"
#include "commons/log.h"
#include "commons/platform.h"
#include "tests/support/testutil.h"

namespace {

// A package folder as the current folder, with the resource folders and a log that
// catches the warnings.
class Package : public ::testing::Test {
protected:
  // The resource lookups give paths relative to the current folder, so the package has to be
  // current before a test body runs. If that fails, the fatal assertion keeps GoogleTest from
  // running the body in some other folder.
  void SetUp() override {
    for (const char* f : {"resources/images", "resources/fonts", "resources/profiles", "resources/pdf",
                          "resources/xml", "resources/hyphenation", "logs"})
      pkg.mkdir(f);
    cwd = std::make_unique<TCurrentDirGuard>(pkg.path());
    ASSERT_TRUE(cwd->ok());
    savedLog = g_log;
    g_log = std::make_shared<TLog>(logDir.path(), logDir / "test.log", LogOut::File, true, true, false, false, false);
  }
  void TearDown() override {
    g_log = savedLog;
    // Released here, while both temporary folders still exist.
    cwd.reset();
  }
  // Gives an empty text when no log file exists, so tests can search the result without a check of
  // their own.
  std::string logText() { return fileExists(logDir / "test.log") ? readFile(logDir / "test.log") : ""; }

  TempDir pkg;
  // Kept apart from the package, so the log file does not appear among the files under test.
  TempDir logDir;
  std::unique_ptr<TCurrentDirGuard> cwd;
  std::shared_ptr<TLog> savedLog;
};

using ResolveFilename = Package;
using ResolveData = Package;
using CheckFile2Resources = Package;

}  // namespace

TEST_F(ResolveFilename, ReferenceForms) {
  pkg.write("doc.xml", "<document/>");
  pkg.write("styles\\main.css", "p{}");  // a name holding a backslash, as others may write it
  pkg.write("styles/site.css", "a{}");
  pkg.write("local.css", "b{}");
  const std::string doc = pkg / "doc.xml";
  struct Case {
    std::string ref, document, ext, expect;
  };
  // "." takes the document's own path with the extension exchanged, and the result is not checked:
  // no doc.css exists here. A complete url(...) is passed on as it stands. Other references are
  // tried as written, then in the document's folder with the wanted extension, so
  // "styles/site.txt" finds styles/site.css. They give an empty text if no file is there. The dot
  // of the extension is optional.
  const Case cases[] = {
      {"", doc, "css", ""},
      {".", doc, ".css", pkg.path() + "doc.css"},
      {".", doc, "css", pkg.path() + "doc.css"},
      {".", "report.xml", "css", "report.css"},  // no folder part
      {"local.css", doc, "css", "local.css"},     // exists as it stands
      {"styles", doc, "", "styles"},              // an existing folder, too
      {"url(x)", doc, "", "url(x)"},
      {"url(http://h/a.css)", "", "css", "url(http://h/a.css)"},
      {"url(x", doc, "", ""},
      {"missing", doc, "", ""},
      {"styles\\main", doc, "css", pkg.path() + "styles\\main.css"},
      {"styles/site", doc, ".css", pkg.path() + "styles/site.css"},
      {"styles/site.txt", doc, "css", pkg.path() + "styles/site.css"},
      {"styles/none", doc, "css", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(g_resolveDownloadFilename(c.ref, c.document, c.ext), c.expect) << "'" << c.ref << "' ext " << c.ext;
}

TEST_F(ResolveData, ReadsLocalFilesAndNothingForMissingOnes) {
  pkg.write("doc.xml", "<document/>");
  pkg.write("doc.css", "p { color: red }\n");
  EXPECT_EQ(g_resolveDownloadData(".", pkg / "doc.xml", "css"), "p { color: red }\n");
  // "doc" does not exist as it stands, so it is completed to doc.css beside the document.
  EXPECT_EQ(g_resolveDownloadData("doc", pkg / "doc.xml", "css"), "p { color: red }\n");
  EXPECT_EQ(g_resolveDownloadData("nothing", pkg / "doc.xml", "css"), "");
  EXPECT_EQ(g_resolveDownloadData("", pkg / "doc.xml", "css"), "");
}

TEST_F(ResolveData, DownloadsOnEveryCall) {
  LoopbackServer srv;
  srv.server().Get("/a.css", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("h1 { margin: 0 }", "text/css");
  });
  srv.start();
  const std::string ref = "url(" + srv.url("/a.css") + ")";
  EXPECT_EQ(g_resolveDownloadData(ref, "doc.xml", "css"), "h1 { margin: 0 }");
  EXPECT_EQ(g_resolveDownloadData(ref, "doc.xml", "css"), "h1 { margin: 0 }");
  // Two calls make two requests, so callers that need the text again should keep it.
  EXPECT_EQ(srv.hits("/a.css"), 2);
  EXPECT_FALSE(fileExists(pkg / "a.css"));  // nothing is kept on disk
}

TEST_F(ResolveData, NotFoundLogsOneWarningAndGivesEmpty) {
  LoopbackServer srv;
  srv.start();
  const std::string address = srv.url("/missing.css");
  EXPECT_EQ(g_resolveDownloadData("url(" + address + ")", "doc.xml", "css"), "");
  std::string log = logText();
  const std::string tail = " -> " + address + "\n";
  // Needed before the next line: with a shorter log the unsigned subtraction would wrap around and
  // substr would throw.
  ASSERT_GE(log.size(), tail.size());
  EXPECT_EQ(log.substr(log.size() - tail.size()), tail) << log;
  EXPECT_NE(log.find("! "), std::string::npos);
  // The first and the last occurrence are the same, so the message stands in the log once.
  EXPECT_EQ(log.find(tail), log.rfind(tail));  // one warning
}

TEST_F(ResolveData, OtherSchemesAreNeverFetched) {
  // The file really exists, so the empty result below cannot come from a missing file.
  pkg.write("secret.txt", "do not read");
  EXPECT_EQ(g_resolveDownloadData("url(file://" + pkg.path() + "secret.txt)", "doc.xml", "css"), "");
  EXPECT_NE(logText().find(" -> file://"), std::string::npos);
}

TEST_F(CheckFile2Resources, ReferencesWithoutResourcePrefixStay) {
  for (const char* ref : {"images/logo.png", "", "res:/x.png", "RES://x.png", "http://x/a.png"})
    EXPECT_EQ(g_checkFile2Resources(ref), ref);
}

TEST_F(CheckFile2Resources, FindsResourcesByType) {
  pkg.write("resources/images/logo.PNG", "png");
  pkg.write("resources/fonts/Sans.ttf", "ttf");
  pkg.write("resources/profiles/sRGB.icc", "icc");
  pkg.write("resources/pdf/doc.pdf", "pdf");
  pkg.write("resources/xml/part.xml", "<x/>");
  pkg.write("resources/hyphenation/fi.json", "{}");
  pkg.write("site.css", "p{}");
  struct Case {
    const char* ref;
    const char* expect;
  };
  // The extension picks the folder, whatever its case, and the last part of the path is looked up
  // there: "some/where/logo.PNG" is found as resources/images/logo.PNG. Either slash separates
  // parts, and a "#" suffix is cut off. When nothing is found, the folders in the reference are
  // kept, so "dir/gone.pdf#4" gives "dir/gone.pdf".
  const Case cases[] = {
      {"res://logo.PNG", "resources/images/logo.PNG"},
      {"res://Sans.ttf", "resources/fonts/Sans.ttf"},
      {"res://sRGB.icc", "resources/profiles/sRGB.icc"},
      {"res://doc.pdf", "resources/pdf/doc.pdf"},
      {"res://doc.pdf#3", "resources/pdf/doc.pdf"},
      {"res://doc.pdf#page=2", "resources/pdf/doc.pdf"},
      {"res://part.xml", "resources/xml/part.xml"},
      {"res://fi.json", "resources/hyphenation/fi.json"},
      {"res://site.css", "site.css"},
      {"res://some/where/logo.PNG", "resources/images/logo.PNG"},
      {"res://some\\where\\logo.PNG", "resources/images/logo.PNG"},
      // Missing sources: the cleaned path comes back.
      {"res://gone.png", "gone.png"},
      {"res://dir/gone.pdf#4", "dir/gone.pdf"},
      {"res://readme.txt", "readme.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(g_checkFile2Resources(c.ref), c.expect) << c.ref;
}

TEST_F(CheckFile2Resources, CopiesALocalFileIntoItsFolder) {
  TempDir art;
  std::string src = art.write("logo.png", "PNGDATA");
  // The source lies outside the package, and its extension sends the copy to the images folder.
  // The result names the copy, not the source.
  EXPECT_EQ(g_checkFile2Resources("res://" + src), "resources/images/logo.png");
  EXPECT_EQ(readFile(pkg / "resources/images/logo.png"), "PNGDATA");
  // Found there afterwards, even when the source is gone.
  removeFile(src);
  EXPECT_EQ(g_checkFile2Resources("res://" + src), "resources/images/logo.png");
}

TEST_F(CheckFile2Resources, AFileOfNoResourceTypeCannotBeCopied) {
  pkg.write("notes.txt", "x");
  // The file exists, but .txt belongs to no resource folder, so there is no place to copy it to. A
  // missing .txt file, as in the table above, is merely returned by name.
  EXPECT_THROW(g_checkFile2Resources("res://notes.txt"), EFileError);
}

TEST_F(CheckFile2Resources, AMissingResourceFolderRaises) {
  TempDir art;
  std::string src = art.write("face.otf", "OTTO");
  std::filesystem::remove_all(pkg / "resources/fonts");
  // The target folder is not created on demand, so a copy into a removed one raises an error.
  EXPECT_THROW(g_checkFile2Resources("res://" + src), EFileError);
}

TEST_F(CheckFile2Resources, DownloadsOnceThenServesFromTheFolder) {
  LoopbackServer srv;
  srv.server().Get("/img/a.png", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("PNGBYTES", "image/png");
  });
  srv.start();
  const std::string ref = "res://url(" + srv.url("/img/a.png") + ")";
  EXPECT_EQ(g_checkFile2Resources(ref), "resources/images/a.png");
  EXPECT_EQ(readFile(pkg / "resources/images/a.png"), "PNGBYTES");
  EXPECT_EQ(g_checkFile2Resources(ref), "resources/images/a.png");
  // The second call finds the stored file by the last part of the address and sends no request.
  EXPECT_EQ(srv.hits("/img/a.png"), 1);
  // Written under a temporary name and renamed: nothing else is left in the folder.
  EXPECT_EQ(g_listDir(pkg / "resources/images/").size(), 1u);
  EXPECT_EQ(g_listDir(pkg / "resources/images/", ".part").size(), 0u);
}

TEST_F(CheckFile2Resources, AFailedDownloadWarnsAndGivesTheAddress) {
  LoopbackServer srv;
  srv.start();
  const std::string address = srv.url("/img/none.png");
  EXPECT_EQ(g_checkFile2Resources("res://url(" + address + ")"), address);
  EXPECT_NE(logText().find("No access to image url: '" + address + "'"), std::string::npos);
  EXPECT_FALSE(fileExists(pkg / "resources/images/none.png"));
}

TEST_F(CheckFile2Resources, DownloadedNamesCannotLeaveTheResourceFolder) {
  LoopbackServer srv;
  // Answers every path with content, so an unstored file below is due to its name and not to a
  // failed request.
  srv.server().Get(R"(/.*)", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("EVIL", "image/png");
  });
  srv.start();
  // The last part of the address holds backslashes that would climb out of resources/images/.
  const std::string address = srv.url("/x/..\\..\\..\\evil.png");
  // After the last forward slash the name is "..\\..\\..\\evil.png". Its backslashes make it no
  // plain file name, so the address comes back and nothing is written.
  EXPECT_EQ(g_checkFile2Resources("res://url(" + address + ")"), address);
  EXPECT_FALSE(fileExists(pkg / "evil.png"));
  EXPECT_FALSE(fileExists(pkg / "resources/evil.png"));
  EXPECT_NE(logText().find("not a plain file name"), std::string::npos);
  // A name of ".." is refused as well.
  EXPECT_EQ(g_checkFile2Resources("res://url(" + srv.url("/x/..") + ")"), srv.url("/x/.."));
  // No request arrived, so the name is judged before the download starts.
  EXPECT_EQ(srv.hits("/x/..\\..\\..\\evil.png"), 0);
}

TEST_F(CheckFile2Resources, OnlyWebSchemesAreDownloaded) {
  TempDir outside;
  // The file is there and has an image extension, which leaves the scheme as the reason that no
  // copy is made.
  std::string src = outside.write("pic.png", "LOCAL");
  const std::string address = "file://" + src;
  EXPECT_EQ(g_checkFile2Resources("res://url(" + address + ")"), address);
  EXPECT_FALSE(fileExists(pkg / "resources/images/pic.png"));
}

TEST(HasURL, Cases) {
  struct Case {
    const char* text;
    bool expect;
  };
  // The text must hold "url" in lower case with both brackets somewhere after it, in either order.
  // That is why "x url ) (" and "curl()" count, while "()url" does not.
  const Case cases[] = {
      {"url(a)", true},     {"url", false},          {"URL(a)", false}, {"x url ) (", true},
      {"url(", false},      {"url)", false},         {"", false},       {"background: url('a.png')", true},
      {"curl()", true},     {"()url", false},        {"url()", true},   {"u r l ()", false},
  };
  for (const Case& c : cases) EXPECT_EQ(hasURL(c.text), c.expect) << c.text;
}

TEST_F(CheckFile2Resources, ALocalNameOfNoTypeRaisesWhenItExists) {
  // Makes "some/.." a path that exists, namely the package folder itself. Its last part has no
  // extension and so no resource folder, which raises an error as for notes.txt.
  pkg.mkdir("some");
  EXPECT_THROW(g_checkFile2Resources("res://some/.."), EFileError);
}
