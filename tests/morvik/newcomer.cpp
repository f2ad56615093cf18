// A first document as a newcomer writes it: a folder holding only the document, a home
// made by morvik in a temporary folder. The system's fonts and the patterns that come
// with morvik serve it; every message about a fault names its place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commons/platform.h"
#include "tests/pdf/package.h"
#include "tests/support/pdffixture.h"
#include "tests/support/testutil.h"

namespace {

const std::string kMorvik = std::string(MORVIK_OUT_DIR) + "morvik";

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

SToolRun morvik(const std::vector<std::string>& args) {
  std::vector<std::string> all = {kMorvik};
  all.insert(all.end(), args.begin(), args.end());
  return runTool(all);
}

// A home of its own (made by morvik on the first run), and a profile that is not the
// user's: the scan sees the system's font folders only.
class Newcomer : public testing::Test {
protected:
  TempDir profile, work;
  EnvGuard morvikHome{"MORVIK_HOME", (profile.path() + "home").c_str()};
  EnvGuard userProfile{"USERPROFILE", profile.path().c_str()};
  EnvGuard homeVar{"HOME", profile.path().c_str()};

};

const char* kLetter = R"(<?xml version="1.0" encoding="UTF-8"?>
<document lang="en">
<output name="letter"/>
<style>
frame { width: 200pt; height: 800pt; margin: 20pt; font-family: "DejaVu Sans"; font-size: 11pt; }
p { width: 110pt; text-align: justify; hyphens: auto; }
</style>
<frame><region-body>
<p>International organizations coordinate considerable responsibilities: documentation,
standardization and communication between governments, universities and manufacturers
require extraordinary administrative capabilities and understanding.</p>
</region-body></frame>
</document>
)";

}  // namespace

// The home's catalogue is filled from the system's fonts on the first run: the family
// is embedded, and the English patterns that came with morvik break words.
TEST_F(Newcomer, AFolderWithOnlyTheDocumentUsesTheSystemsFontsAndPatterns) {
  const std::string doc = work.write("letter.xml", kLetter);
  SToolRun r = morvik({doc});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string catalogue = profile.path() + "home/resources/fonts/catalog.json";
  ASSERT_TRUE(fileExists(catalogue)) << r.err;
  EXPECT_NE(readFile(catalogue).find("\"DejaVu Sans\""), std::string::npos);
  EXPECT_NE(r.err.find("font families of the system's font folders"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("is not known"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("hyphenation"), std::string::npos) << r.err;
  const std::string pdf = work / "output/letter.pdf";
  std::string report;
  EXPECT_TRUE(qpdfCheckClean(pdf, &report)) << report;
  EXPECT_NE(runTool({"pdffonts", pdf}).out.find("DejaVuSans"), std::string::npos);
  const std::string text = runTool({"pdftotext", "-layout", pdf, "-"}).out;
  int broken = 0;
  for (std::size_t at = text.find("-\n"); at != std::string::npos; at = text.find("-\n", at + 1))
    if (at > 0 && text[at - 1] >= 'a' && text[at - 1] <= 'z') ++broken;
  EXPECT_GT(broken, 0) << text;

  // A second run finds the catalogue; --refresh-fonts scans again without a document.
  r = morvik({doc, "-q"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  r = morvik({"--refresh-fonts"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("font families of the system's font folders"), std::string::npos) << r.err;
}

// A family nobody has falls back to the standard font of the run's weight and slant,
// and the message says how to add the family; a language without patterns is said once.
TEST_F(Newcomer, UnknownFamilyKeepsItsWeightAndAMissingLanguageIsSaidOnce) {
  const std::string doc = work.write("runs.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<document lang="nl">
<output name="runs"/>
<style>
frame { width: 300pt; height: 400pt; margin: 20pt; font-family: "No Such Family"; }
p { hyphens: auto; }
.b { font-weight: bold; } .i { font-style: italic; } .bi { font-weight: bold; font-style: italic; }
</style>
<frame><region-body>
<p>Plain <inline class="b">bold</inline> <inline class="i">italic</inline> <inline class="bi">both</inline></p>
<p>Another paragraph</p>
<p>And a third</p>
</region-body></frame>
</document>
)");
  SToolRun r = morvik({doc, "-q"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(count(r.err, "The font family 'No Such Family' is not known"), 1u) << r.err;
  EXPECT_NE(r.err.find("morvik --refresh-fonts"), std::string::npos) << r.err;
  EXPECT_EQ(count(r.err, "No hyphenation patterns for the language 'nl'"), 1u) << r.err;
  const std::string fonts = runTool({"pdffonts", work / "output/runs.pdf"}).out;
  for (const char* face : {"Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic"})
    EXPECT_NE(fonts.find(face), std::string::npos) << face << "\n" << fonts;
}

namespace {

struct SPlacedCase {
  const char* name;
  const char* sheet;  // "" for none
  const char* body;   // the frame's region-body, from line 6 of the document
  const char* message;
  int line;           // the line named: "Line N"
  bool validate = true;
  const char* imported = "";  // parts.css, which the sheet may import
};

// Lines 1 to 5 of each document; its body starts on line 6.
std::string placedDocument(const SPlacedCase& c) {
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document>\n<output name=\"placed\"/>\n") +
         (*c.sheet ? "<style location=\"sheet.css\"/>\n" : "<style>frame { font-family: helvetica; }</style>\n") +
         "<frame><region-body>\n" + c.body + "\n</region-body></frame>\n</document>\n";
}

// A home whose catalogue is empty: the standard fonts serve and nothing is scanned.
class PlacedMessages : public testing::TestWithParam<SPlacedCase> {
protected:
  SPackage pkg;
  TempDir work;
  void SetUp() override { pkg.write("resources/fonts/catalog.json", "{\"catalog\":{}}\n"); }
};

}  // namespace

// Each message names what is at fault and the line to change.
TEST_P(PlacedMessages, NameTheirLine) {
  const SPlacedCase& c = GetParam();
  if (*c.sheet) work.write("sheet.css", c.sheet);
  if (*c.imported) work.write("parts.css", c.imported);
  const std::string doc = work.write("placed.xml", placedDocument(c));
  std::vector<std::string> args = {doc, "-q"};
  if (!c.validate) args.push_back("--no-validate");
  const SToolRun r = morvik(args);
  const std::string line = "Line " + std::to_string(c.line) + ":";
  EXPECT_EQ(count(r.err, c.message), 1u) << r.err;
  const std::size_t at = r.err.find(c.message);
  ASSERT_NE(at, std::string::npos) << r.err;
  const std::size_t lineStart = r.err.rfind('\n', at) == std::string::npos ? 0 : r.err.rfind('\n', at) + 1;
  EXPECT_NE(r.err.substr(lineStart, r.err.find('\n', at) - lineStart).find(line), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Morvik, PlacedMessages,
    testing::Values(
        SPlacedCase{"TabStops", "", "<p>a<tab stops=\"2.5\"/>b</p>",
                    "Element 'tab': '2.5' is not a valid unsigned integer value", 6},
        SPlacedCase{"UniCode", "", "<p>x</p>\n<p><uni c=\"ZZ\"/></p>",
                    "Element 'uni': 'ZZ' is not a valid hexadecimal character code", 7},
        SPlacedCase{"RowTallerThanAPage",
                    "frame { height: 200pt; width: 300pt; font-family: helvetica; } p.long { font-size: 40pt; }",
                    "<table><columns count=\"1\"/><tbody>\n<trow><entry><p>short</p></entry></trow>\n"
                    "<trow><entry><p class=\"long\">a row of text that is taller than any page, one two three four five six seven eight</p></entry></trow>\n"
                    "</tbody></table>",
                    "Element 'trow': The table [table] cannot be placed: the row [trow] (2. of <tbody>)", 8},
        SPlacedCase{"PlainRowTallerThanAPage",
                    "frame { height: 200pt; width: 300pt; font-family: helvetica; } entry { font-size: 40pt; }",
                    "<table><columns count=\"1\"/><tbody>\n<trow><entry>short</entry></trow>\n"
                    "<trow><entry>a row of text that is taller than any page, one two three four five six seven eight</entry></trow>\n"
                    "</tbody></table>",
                    "Element 'trow': The table [table] cannot be placed: the row [trow] (2. of <tbody>)", 8},
        SPlacedCase{"BookmarkOfANestedTopic", "document { make-bookmarks: true; }",
                    "<topic><title>Outer</title></topic>\n<collection>\n<topic><title>Inner</title></topic>\n"
                    "</collection>",
                    "Bookmark not found for the topic's title 'Inner'", 8},
        SPlacedCase{"MissingImage", "", "<p>x</p>\n<image src=\"res://logo-missing.png\"/>",
                    "Could not found image 'res://logo-missing.png'", 7},
        SPlacedCase{"MissingImageFolder", "", "<p>x</p>\n<image src=\"res://logo-missing.png\"/>",
                    "The image 'res://logo-missing.png' was looked for in the folder '", 7},
        SPlacedCase{"Code39Character", "", "<barcode type=\"C39\" value=\"abc@def\"/>",
                    "the character '@' has no code in C39", 6},
        SPlacedCase{"Code128BCharacter", "", "<p>x</p>\n<barcode type=\"C128B\" value=\"na\xC3\xAFve\"/>",
                    "the character '\xC3\xAF' has no code in C128B", 7},
        SPlacedCase{"TwoOfFiveCharacter", "", "<barcode type=\"S25\" value=\"12-34\"/>",
                    "the character '-' has no code in S25", 6},
        SPlacedCase{"Ean13Length", "", "<barcode type=\"EAN13\" value=\"12345\"/>",
                    "The EAN13 value '12345' has 5 digits", 6},
        SPlacedCase{"BarcodeTypeOfTheSchema", "", "<p>x</p>\n<barcode type=\"QR\" value=\"1\"/>",
                    "is not a barcode type: the types are C39, C39+, C39E", 7},
        SPlacedCase{"BarcodeTypeUnvalidated", "", "<barcode type=\"QR\" value=\"1\"/>",
                    "Undefined type of barcode 'QR': the types are C39", 6, false},
        SPlacedCase{"UnknownProperty", "p {\n  color: red;\n  font-colour: blue;\n}\n", "<p>x</p>",
                    "sheet.css: Line 3: the style property 'font-colour' is not known", 3},
        SPlacedCase{"MissingColon", "p {\n  color red;\n}\n", "<p>x</p>",
                    "sheet.css: Line 2: 'color red' has no ':'", 2},
        SPlacedCase{"MissingBrace", "h1 { color: red; }\np {\n  color: blue;\nh2 { color: green; }\n", "<p>x</p>",
                    "sheet.css: Line 2: the rule opened here has no closing '}'", 2},
        SPlacedCase{"UnknownPropertyOfAnImportedSheet", "@import \"parts.css\";\np { color: red; }\n", "<p>x</p>",
                    "parts.css: Line 3: the style property 'font-sise' is not known", 3, true,
                    "h1 { color: red; }\np {\n  font-sise: 20pt;\n}\n"},
        // Told once for the text, however many elements carry it.
        SPlacedCase{"UnknownPropertyOfAStyleAttribute", "",
                    "<p>x</p>\n<p style=\"colr: red\">y</p>\n<p style=\"colr: red\">z</p>",
                    "a style attribute: the style property 'colr' is not known", 7},
        // The sheet it imports is checked too, and keeps the places of this one.
        SPlacedCase{"ValueThatDoesNotConvertBesideAnImport",
                    "@import \"parts.css\";\np {\n  margin-left: 1-2pt;\n}\n", "<p>x</p>",
                    "sheet.css: Line 3: The value \"1-2pt\" of the style property \"margin-left\" does not convert",
                    3, true, "h1 { color: red; }\n"},
        SPlacedCase{"ValueThatDoesNotConvert", "p {\n  color: red;\n  margin-left: 1-2pt;\n}\n", "<p>x</p>",
                    "sheet.css: Line 3: The value \"1-2pt\" of the style property \"margin-left\" does not convert",
                    3}),
    [](const testing::TestParamInfo<SPlacedCase>& info) { return std::string(info.param.name); });

// A second <style> replaces the first one's sheet, which is told with both lines; a sheet
// that begins with a byte-order mark keeps its first rule.
TEST_F(PlacedMessages, ASecondStyleAndAByteOrderMark) {
  work.write("sheet.css", "\xEF\xBB\xBF" "frame { size: A6; font-family: helvetica; }\n");
  const std::string doc = work.write(
      "two.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document>\n<output name=\"two\"/>\n"
                 "<style>p { color: red; }</style>\n<style location=\"sheet.css\"/>\n"
                 "<frame><region-body><p>x</p></region-body></frame>\n</document>\n");
  const SToolRun r = morvik({doc, "-q"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(count(r.err, "Line 5: Element 'style': its style sheet replaces the one of the <style> on line 4, whose "
                         "rules are not used"), 1u) << r.err;
  const SToolRun info = runTool({"pdfinfo", work.path() + "output/two.pdf"});
  EXPECT_NE(info.out.find("Page size:       297.638 x 419.528 pts"), std::string::npos) << info.out;
}
