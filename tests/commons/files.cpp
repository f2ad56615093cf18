/*
 * Tests the file helpers: folder listing, name and extension handling, checksums, path escaping,
 * reading and writing, and the checks on packages and schema files. Tests that touch the disk
 * build their own tree in a TempDir, while the name tests work on text alone. Missing files are
 * treated differently by the helpers: reading one or taking its checksum gives empty text, listing
 * a missing folder raises, and a missing schema counts as one to be written.
 */
#include "commons/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

#include "commons/buildinfo.h"
#include "commons/errors.h"
#include "tests/support/testutil.h"

namespace {
// Listings are compared as sets, so the tests do not depend on the order in which names are
// returned.
std::set<std::string> asSet(const std::vector<std::string>& v) { return {v.begin(), v.end()}; }
}  // namespace

TEST(Files, ListDirFiltersByExtension) {
  TempDir dir;
  dir.write("A.XML", "");
  dir.write("b.xml", "");
  dir.write("c.xml.bak", "");
  dir.write("plain", "");
  // A folder whose name has the wanted extension must not be listed as a file.
  dir.mkdir("d.xml");
  dir.write("d.xml/inner.xml", "");  // no descent into sub-folders
  // The extension may be given with or without its dot and in either case; the names come back
  // with their own spelling.
  EXPECT_EQ(asSet(g_listDir(dir.path(), "xml")), (std::set<std::string>{"A.XML", "b.xml"}));
  EXPECT_EQ(asSet(g_listDir(dir.path(), ".XML")), (std::set<std::string>{"A.XML", "b.xml"}));
  // Without an extension the files are all listed, but the folder d.xml is still left out.
  EXPECT_EQ(asSet(g_listDir(dir.path())), (std::set<std::string>{"A.XML", "b.xml", "c.xml.bak", "plain"}));
  EXPECT_EQ(asSet(g_listDir(dir.path(), "bak")), (std::set<std::string>{"c.xml.bak"}));
}

TEST(Files, ListDirSessionRule) {
  TempDir dir;
  for (const char* n : {"main~session~77.css", "main~session~7.css", "x~session~770.css", "main.css",
                        "a~session~77", "b~session~77.xml"})
    dir.write(n, "");
  // The session id is matched as the start of what follows "~session~". Id 7 therefore also finds
  // ~77 and ~770, while id 77 does not find ~7. An empty id turns the rule off and lets main.css
  // through.
  struct Case {
    const char* ext;
    const char* session;
    std::set<std::string> want;
  } cases[] = {
      {"css", "77", {"main~session~77.css", "x~session~770.css"}},
      {"", "77", {"main~session~77.css", "x~session~770.css", "a~session~77", "b~session~77.xml"}},
      {"css", "7", {"main~session~77.css", "main~session~7.css", "x~session~770.css"}},
      {"css", "", {"main~session~77.css", "main~session~7.css", "x~session~770.css", "main.css"}},
      {"xml", "77", {"b~session~77.xml"}},
      {"css", "99", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(asSet(g_listDir(dir.path(), c.ext, c.session)), c.want) << c.ext << "/" << c.session;
}

TEST(Files, ListDirFollowsLinksAndRaisesOnMissingFolder) {
  TempDir dir;
  std::string target = dir.write("real.xml", "");
  dir.mkdir("list");
  std::filesystem::create_symlink(target, dir / "list/link.xml");
  // The dangling link has a matching name but leads to no file, so it is skipped without an error.
  // The good link is listed under its own name, not its target's.
  std::filesystem::create_symlink(dir / "nowhere", dir / "list/dangling.xml");
  EXPECT_EQ(g_listDir(dir / "list", "xml"), std::vector<std::string>{"link.xml"});
  EXPECT_THROW(g_listDir(dir / "missing/"), EFileError);
  // An existing file given in place of a folder raises as well.
  EXPECT_THROW(g_listDir(target), EFileError);
}

TEST(Files, ExtensionsAndTypes) {
  // The extension starts at the last dot of the base name, and both slash kinds end the folder
  // part, so the dot in "dir.v2" does not count. A dot that opens the name is no extension either:
  // ".hidden" has none, yet "x/..a" has ".a". The type is the extension in capitals without its
  // dot.
  struct Case {
    const char* name;
    const char* ext;
    const char* type;
  } cases[] = {
      {"a/b.tar.gz", ".gz", "GZ"},   {"a\\b.tar.gz", ".gz", "GZ"}, {".hidden", "", ""},
      {"dir.v2/file", "", ""},      {"dir.v2\\file", "", ""},     {"archive.tar.GZ", ".GZ", "GZ"},
      {"README", "", ""},           {"logo.png", ".png", "PNG"},  {"x/.profile", "", ""},
      {"x/..a", ".a", "A"},         {"trailing.", ".", ""},       {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fileExtension(c.name), c.ext) << c.name;
    EXPECT_EQ(g_checkFileType(c.name), c.type) << c.name;
  }
}

TEST(Files, TypePredicates) {
  // The xml, json and css checks accept longer extensions such as "xmlx" or "json5", whereas
  // "ttfx" is no font. Vector formats svg and wmf count both as images and as form objects.
  struct Case {
    const char* name;
    bool image, font, icc, form, pdf, xml, json, css;
  } cases[] = {
      {"a.PNG", true, false, false, false, false, false, false, false},
      {"a.jpeg", true, false, false, false, false, false, false, false},
      {"a.svg", true, false, false, true, false, false, false, false},
      {"a.WMF", true, false, false, true, false, false, false, false},
      {".png", false, false, false, false, false, false, false, false},
      {"font.ttf", false, true, false, false, false, false, false, false},
      {"font.OTF", false, true, false, false, false, false, false, false},
      {"font.ttfx", false, false, false, false, false, false, false, false},
      {"sRGB.icc", false, false, true, false, false, false, false, false},
      {"doc.pdf", false, false, false, false, true, false, false, false},
      {"data.xmlx", false, false, false, false, false, true, false, false},
      {"DATA.XML", false, false, false, false, false, true, false, false},
      {"conf.json5", false, false, false, false, false, false, true, false},
      {"s.css2", false, false, false, false, false, false, false, true},
      {"x.css/readme", false, false, false, false, false, false, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isImage(c.name), c.image) << c.name;
    EXPECT_EQ(isFont(c.name), c.font) << c.name;
    EXPECT_EQ(isProfileICC(c.name), c.icc) << c.name;
    EXPECT_EQ(isFormObject(c.name), c.form) << c.name;
    EXPECT_EQ(isPDF(c.name), c.pdf) << c.name;
    EXPECT_EQ(isXml(c.name), c.xml) << c.name;
    EXPECT_EQ(isJson(c.name), c.json) << c.name;
    EXPECT_EQ(isCSS(c.name), c.css) << c.name;
  }
}

TEST(Files, ImageTypeAsExt) {
  // The format is looked for inside the text, so "image/svg+xml" gives ".svg" and "x-wmf" gives
  // ".wmf". Text that names no image format gives an empty result.
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"image/PNG", ".png"}, {"jpg", ""},           {"jpeg", ".jpeg"},         {"image/jpg", ".jpg"},
      {"image/jpeg", ".jpeg"}, {"image/gif", ".gif"}, {"image/svg+xml", ".svg"}, {"BMP", ".bmp"},
      {"x-wmf", ".wmf"},     {"text/plain", ""},    {"", ""},                  {"jpgjpeg", ".jpeg"},
  };
  for (const auto& c : cases) EXPECT_EQ(imageTypeAsExt(c.in), c.out) << c.in;
}

TEST(Files, BackSlashAndNames) {
  // Empty text stays empty; adding a slash would turn it into the root folder.
  EXPECT_EQ(backSlash(""), "");
  EXPECT_EQ(backSlash("C:/pkg/"), "C:/pkg/");
  // A closing backslash already counts as a separator, so nothing is added.
  EXPECT_EQ(backSlash("pkg\\"), "pkg\\");
  EXPECT_EQ(backSlash("/home/pkg"), "/home/pkg/");

  // Just the last extension is replaced, so "x.tar.gz" becomes "x.tar.zip". An empty new extension
  // removes the old one, and a name without an extension gets the new one appended.
  struct Case {
    const char* name;
    const char* ext;
    const char* out;
  } cases[] = {
      {"report", "pdf", "report.pdf"}, {"doc.xml", ".pdf", "doc.pdf"}, {"doc.xml", "", "doc"},
      {"a.b/doc", "pdf", "a.b/doc.pdf"}, {"x.tar.gz", "zip", "x.tar.zip"}, {".hidden", "css", ".hidden.css"},
  };
  for (const auto& c : cases) EXPECT_EQ(fileNameWithExt(c.name, c.ext), c.out) << c.name;
}

TEST(Files, Session) {
  // The marker goes before the last extension, or at the end if there is none. A name that already
  // carries a marker keeps it, even when the id differs, so applying the function twice adds
  // nothing.
  struct Case {
    const char* name;
    const char* id;
    const char* out;
  } cases[] = {
      {"style.css", "4F2A", "style~session~4F2A.css"},
      {"a~session~1.css", "2", "a~session~1.css"},
      {"style.css", "", "style.css"},
      {"README", "9", "README~session~9"},
      {"dir.v/style", "9", "dir.v/style~session~9"},
      {"css/main.min.css", "AB", "css/main.min~session~AB.css"},
  };
  for (const auto& c : cases) EXPECT_EQ(session(c.name, c.id), c.out) << c.name;
}

TEST(Files, Md5) {
  EXPECT_EQ(md5(""), "D41D8CD98F00B204E9800998ECF8427E");
  EXPECT_EQ(md5("abc"), "900150983CD24FB0D6963F7D28E17F72");
  // The explicit length makes this a string of one zero byte; built from the literal alone it
  // would be empty and give the first sum above.
  EXPECT_EQ(md5(std::string("\0", 1)), "93B885ADFE0DA089CDF634904FD59F71");
  // The digest has 32 characters for short and long input alike, with hex letters in capitals.
  for (const std::string& s : {std::string(), std::string("x"), std::string(100000, 'y')}) {
    std::string d = md5(s);
    ASSERT_EQ(d.size(), 32u);
    EXPECT_TRUE(std::all_of(d.begin(), d.end(), [](char c) { return std::isdigit(c) || (c >= 'A' && c <= 'F'); }));
  }
}

// A file's sum is read in blocks: the same as the sum of its bytes, across block ends.
TEST(Files, Md5OfFile) {
  TempDir dir;
  std::string bytes;
  // Since 31 is odd, the products run through all 256 byte values, zero, CR and LF among them, so
  // a read that altered or stopped at such bytes would change the sum.
  for (int i = 0; i < 200000; ++i) bytes += static_cast<char>(i * 31 % 256);
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{65536}, std::size_t{65537}, bytes.size()}) {
    const std::string path = dir.write("f" + std::to_string(size), bytes.substr(0, size));
    EXPECT_EQ(md5OfFile(path), md5(bytes.substr(0, size))) << size;
  }
  // A missing file gives empty text, which differs from the sum of an empty file, so callers can
  // tell the two apart.
  EXPECT_EQ(md5OfFile(dir / "missing"), "");
}

TEST(Files, PathEscapeRoundTrip) {
  // Special characters turn into named tokens between "{%" and "%}". The backslash is not escaped
  // and passes through both ways.
  struct Case {
    const char* plain;
    const char* escapedText;
  } cases[] = {
      {"a.b c", "a{%dot%}b{%20%}c"},
      {"x/y@z=1#q:r", "x{%slhs%}y{%at%}z{%equ%}1{%shrp%}q{%colon%}r"},
      {"back\\slash", "back\\slash"},
      {"", ""},
      {"..", "{%dot%}{%dot%}"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pathEscape(c.plain), c.escapedText) << c.plain;
    EXPECT_EQ(escapedForPath(c.escapedText), c.plain) << c.plain;
  }
  // A token without its closing brace is not a token and stays as it is.
  EXPECT_EQ(escapedForPath("{%dot%"), "{%dot%");
  // A long value full of escaped characters is escaped in one pass and comes back.
  std::string big;
  for (int i = 0; i < 100000; ++i) big += "a.b c/";
  const std::string esc = pathEscape(big);
  // Each "a.b c/" keeps 3 letters and gains tokens of 7, 6 and 8 characters for the dot, blank and
  // slash, 24 in place of 6.
  EXPECT_EQ(esc.size(), 100000u * (3 + 7 + 6 + 8));
  EXPECT_EQ(escapedForPath(esc), big);
}

TEST(Files, GetAndPutContents) {
  TempDir dir;
  // A missing file reads as empty text, so the result alone does not tell it from an empty file.
  EXPECT_EQ(getFileContents(dir / "missing"), "");
  filePutContents(dir / "t.txt", "one\r\ntwo\n");
  EXPECT_EQ(getFileContents(dir / "t.txt"), "one\ntwo\n");
  filePutContents(dir / "t.txt", "three", true);
  // Read raw, the file still has its CR: writing leaves line ends alone, and the change to LF
  // happens on reading. The third argument appends.
  EXPECT_EQ(readFile(dir / "t.txt"), "one\r\ntwo\nthree");
  // Without that argument the old contents are replaced.
  filePutContents(dir / "t.txt", "new");
  EXPECT_EQ(getFileContents(dir / "t.txt"), "new");
  filePutContents(dir / "empty.txt", "");
  EXPECT_EQ(getFileContents(dir / "empty.txt"), "");
  // Missing parent folders are not created; the write raises instead.
  EXPECT_THROW(filePutContents(dir / "no/such/folder.txt", "x"), EFileError);
  dir.mkdir("sub");
  EXPECT_THROW(getFileContents(dir / "sub"), EFileError);  // a folder is not a readable file
}

TEST(Files, GetContentsDropsOnlyCrBeforeLf) {
  TempDir dir;
  struct Case {
    std::string raw, want;
  } cases[] = {
      {"a\r\nb\r\n", "a\nb\n"},
      {"a\rb", "a\rb"},              // a lone CR stays
      {"a\r\r\nb", "a\r\nb"},       // only the CR right before the LF goes
      {"end\r", "end\r"},
      {"\r\n\r\n", "\n\n"},
      {"\n\r", "\n\r"},
  };
  for (const auto& c : cases) {
    // This relies on filePutContents storing CR unchanged; if it did not, the reader would have
    // nothing to drop.
    filePutContents(dir / "t.txt", c.raw);
    EXPECT_EQ(getFileContents(dir / "t.txt"), c.want);
  }
  // Several megabytes of CR LF lines come back whole (this took seconds when each CR
  // was removed in place).
  std::string big, want;
  // Each line is 24 bytes on disk, about 4.8 million bytes in total.
  for (int i = 0; i < 200000; ++i) {
    big += "line of a Windows file\r\n";
    want += "line of a Windows file\n";
  }
  filePutContents(dir / "big.txt", big);
  EXPECT_EQ(getFileContents(dir / "big.txt"), want);
}

TEST(Files, ValidatePackagePath) {
  TempDir dir;
  std::string pkg = dir.mkdir("pkg");
  for (const char* sub : {"resources", "logs", "output"}) dir.mkdir(std::string("pkg/") + sub);
  std::string doc = dir.write("pkg/doc.xml", "<doc/>");
  // This folder has resources and output but no logs, so it must not pass as a package.
  std::string partial = dir.mkdir("partial");
  dir.mkdir("partial/resources");
  dir.mkdir("partial/output");

  // A path to a file is judged by its folder. The result ends in a separator even when the input
  // lacks it, and a failed check gives empty text, not an error.
  struct Case {
    std::string path;
    std::string want;
  } cases[] = {
      {doc, pkg},
      {pkg, pkg},
      {pkg.substr(0, pkg.size() - 1), pkg},
      {partial, ""},
      {dir / "partial/nothing.xml", ""},
      {"", ""},
      {dir / "missing", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(g_validatePackagePath(c.path), c.want) << c.path;
}

TEST(Files, CheckSchemaBuildMarker) {
  // The cases below are chosen around this number, so a changed build stops the test here and
  // shows that they need adjusting.
  ASSERT_STREQ(MORVIK_BUILD, "10208");
  TempDir dir;
  // The flag tells whether the schema must be written again. An older build such as 10100 gives
  // true; an equal or newer one, 10208 or 10300, is kept. A number too big for 32 bits still
  // counts as newer. A file without a marker is left alone.
  struct Case {
    const char* text;
    bool rewrite;
  } cases[] = {
      {"<?xml version=\"1.0\"?>\n<!-- Build 10100 -->\n<xs:schema/>\n", true},
      {"<?xml version=\"1.0\"?>\n<!-- Build 10208 -->\n", false},
      {"<!-- Build 10300 -->", false},
      {"<!-- Build 9\n", true},
      {"<!-- Build 10100 -->\n<!-- Build 10300 -->\n", true},  // the first marker decides
      {"<xs:schema/>\n", false},                                // no marker at all
      {"", false},
      // A marker that cannot be read is no proof of a current schema.
      {"<!-- Build x -->\n", true},
      {"<!-- Build -5 -->\n", true},
      {"  <!-- Build 100 -->\n", true},  // the marker must open its line
      {"<!-- Build 99999999999 -->\n", false},
      {"<!-- Build 10209 extra -->\r\n", false},
  };
  int i = 0;
  for (const auto& c : cases) {
    // Each case gets its own file name, so no case can see the text of an earlier one.
    std::string path = dir.write("morvik" + std::to_string(i++) + ".xsd", c.text);
    EXPECT_EQ(g_checkMorvikXsdFile(path), c.rewrite) << c.text;
  }
  EXPECT_TRUE(g_checkMorvikXsdFile(dir / "missing.xsd"));
}
