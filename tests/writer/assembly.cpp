// The PDF file of a generated document: object order and numbers, page objects and
// their streams, link annotations, resources, information, catalog and trailer, and
// the files checked with real tools.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cctype>
#include <csignal>

#include "commons/colorspaceobj.h"
#include "commons/extgstateobj.h"
#include "commons/files.h"
#include "commons/objects.h"
#include "commons/platform.h"
#include "fnt/fonthelveticastand.h"
#include "pdf/writer/assembly.h"
#include "pdf/library/libmain.h"
#include "tests/pdf/package.h"
#include "tests/production/standin.h"
#include "tests/support/drawdoc.h"
#include "tests/support/pdffixture.h"
#include "tests/support/testutil.h"

namespace {

class Assembly : public TPackageTest {
protected:
  // GoogleTest builds a new fixture for each test, so the directory starts without files from
  // other tests. The last tests rely on this when they list it and expect nothing but their own
  // file.
  TempDir out;

  void SetUp() override { start(); }
  // The file of a document generated through the stand-in.
  std::string made(const std::string& body, SStandInScript script = {}, TStandInDocument** keep = nullptr) {
    // The fixture owns the document, so the pointer given out through keep stays valid after the
    // return, until the next call replaces doc_ or the test ends.
    doc_ = std::make_unique<TStandInDocument>(std::move(script));
    // ASSERT macros need a function returning void. With EXPECT a failed step is reported, but the
    // later steps still run and a string still comes back.
    EXPECT_TRUE(doc_->loadText(documentXml(body)));
    EXPECT_TRUE(doc_->generate());
    EXPECT_TRUE(doc_->make());
    if (keep) *keep = doc_.get();
    return doc_->to_string();
  }
  // Returns the path for the tools. A test that needs a second file beside the first passes its
  // own name, as the document without a frame does.
  std::string saved(const std::string& pdf, const std::string& name = "out.pdf") { return out.write(name, pdf); }

  std::unique_ptr<TStandInDocument> doc_;
};

// A plain character pointer, so a test that joins it with other text must turn one operand into a
// std::string first.
const char* kFrame = "<frame><region-body/></frame>";

// The object numbers in file order.
std::vector<std::uint64_t> objectOrder(const std::string& pdf) {
  std::vector<std::uint64_t> order;
  // Goes line by line. A last line without a line feed ends at pdf.size(), and the step past it
  // then ends the loop.
  for (std::size_t at = 0; at < pdf.size();) {
    std::size_t end = pdf.find('\n', at);
    if (end == std::string::npos) end = pdf.size();
    const std::string line = pdf.substr(at, end - at);
    const std::size_t digits = line.find_first_not_of("0123456789");
    // For "12 0 obj" digits is 2 and the rest must be exactly " 0 obj". A line starting with
    // another character gives 0, and an empty line or one of digits alone, such as the startxref
    // offset, gives npos, so neither counts.
    if (digits > 0 && digits != std::string::npos && line.substr(digits) == " 0 obj")
      order.push_back(std::stoull(line.substr(0, digits)));
    at = end + 1;
  }
  return order;
}

// The text with every run of white space made one blank.
std::string squeezed(const std::string& text) {
  std::string out;
  for (char c : text) {
    // The cast matters for bytes above 127: isspace is undefined for negative values other than
    // EOF, and char may be signed.
    const bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
    // Blanks at the start are dropped, and a run at the end leaves one blank. "a \n  b" becomes "a
    // b".
    if (!blank) out += c;
    else if (!out.empty() && out.back() != ' ') out += ' ';
  }
  return out;
}

// The text is squeezed but the words are not, so the expected words must be written with single
// blanks and no line breaks.
bool holds(const std::string& text, const std::string& words) {
  return squeezed(text).find(words) != std::string::npos;
}

// The text of object n, from its header to its "endobj".
std::string objectText(const std::string& pdf, std::uint64_t n) {
  const std::string head = std::to_string(n) + " 0 obj";
  // The leading line feed keeps "3 0 obj" from matching inside "13 0 obj". The fallback search
  // covers a header that is the very first thing in the text.
  std::size_t at = pdf.rfind("\n" + head);
  at = at == std::string::npos ? pdf.find(head) : at + 1;
  // An unknown number gives an empty string. A check that something is present then fails, but a
  // check that something is absent passes, so pair the latter with a positive check on the same
  // object.
  if (at == std::string::npos) return "";
  // Without an "endobj" the length becomes huge and substr stops at the end of the text.
  return pdf.substr(at, pdf.find("endobj", at) - at);
}

// The line feed in front excludes the "xref" inside "startxref", and adding one moves from it to
// the keyword. If there is no table, npos + 1 wraps to 0 and tail() returns the whole text.
std::size_t xrefAt(const std::string& pdf) { return pdf.rfind("\nxref\n") + 1; }
std::string tail(const std::string& pdf) { return pdf.substr(xrefAt(pdf)); }

}  // namespace

TEST_F(Assembly, TheMinimalDocumentsObjectsAndTrailer) {
  const std::string pdf = made(kFrame);
  // rfind with position 0 can match only at the start, which makes it a prefix test.
  EXPECT_EQ(pdf.rfind("%PDF-1.5\n3 0 obj", 0), 0u) << pdf.substr(0, 40);
  // Numbers 1 and 2 belong to the page tree and the resources, which the pages refer to but which
  // are written after them. The first page therefore gets 3 and its contents 4, and the
  // information and catalog take the next free numbers.
  EXPECT_EQ(objectOrder(pdf), (std::vector<std::uint64_t>{3, 4, 1, 2, 5, 6}));
  const std::string t = tail(pdf);
  // Six objects and the free entry 0 make seven entries, which is also the /Size in the trailer.
  EXPECT_EQ(t.rfind("xref\n0 7\n", 0), 0u) << t;
  const std::size_t startxref = xrefAt(pdf);
  // The number after startxref must be the byte offset of the keyword xref, so it is compared with
  // the place where the table was found.
  EXPECT_NE(t.find("trailer\n<<\n/Size 7\n/Root 6 0 R\n/Info 5 0 R\n>>\nstartxref\n" + std::to_string(startxref) +
                   "\n%%EOF\n"),
            std::string::npos)
      << t;
  EXPECT_EQ(pdf.substr(pdf.size() - 6), "%%EOF\n");

  const std::string page = objectText(pdf, 3);
  EXPECT_TRUE(holds(page,
                    "/Type /Page /Parent 1 0 R /MediaBox [0.0 0.0 595.276 841.890] /Resources 2 0 R "
                    "/Group <</Type /Group /S /Transparency /CS /DeviceRGB>> /Contents 4 0 R"))
      << page;
  EXPECT_EQ(page.find("/Annots"), std::string::npos);
  EXPECT_NE(objectText(pdf, 4).find("/Filter /FlateDecode"), std::string::npos);

  const std::string tree = objectText(pdf, 1);
  EXPECT_TRUE(holds(tree, "/Type /Pages /Kids [3 0 R] /Count 1 /MediaBox [0.0 0.0 595.276 841.890]")) << tree;
  const std::string resources = objectText(pdf, 2);
  EXPECT_NE(resources.find("/ProcSet [/PDF /Text /ImageB /ImageC /ImageI]"), std::string::npos);
  // A resource category without entries is left out of the dictionary, not written empty.
  for (const char* absent : {"/Font", "/ColorSpace", "/ExtGState", "/Shading", "/XObject"})
    EXPECT_EQ(resources.find(absent), std::string::npos) << absent;
  const std::string catalog = objectText(pdf, 6);
  EXPECT_TRUE(holds(catalog, "/Type /Catalog /Pages 1 0 R")) << catalog;
  EXPECT_EQ(catalog.find("/Outlines"), std::string::npos);

  std::string report;
  EXPECT_TRUE(qpdfCheckClean(saved(pdf), &report)) << report;
}

// The page tree's MediaBox is the first frame's paper, whatever the pages themselves
// measure; a document without a frame keeps A4.
TEST_F(Assembly, ThePageTreeTakesTheFirstFramesPaper) {
  SStandInScript script;
  // The pages measure 300 points and the first frame 200, so the two boxes checked below cannot be
  // confused.
  script.width = script.height = 300;
  const std::string pdf = made("<style>frame { width: 200pt; height: 200pt; } frame.big { size: A3; }</style>"
                               "<frame><region-body/></frame><frame class=\"big\"><region-body/></frame>",
                               script);
  const std::string path = saved(pdf);
  std::string report;
  EXPECT_TRUE(qpdfCheckClean(path, &report)) << report;
  // qpdf prints arrays with a blank inside each bracket, so the expected text differs from the raw
  // form used with objectText().
  const std::string tree = runTool({"qpdf", "--show-object=1", path}).out;
  EXPECT_NE(tree.find("/MediaBox [ 0.0 0.0 200.000 200.000 ]"), std::string::npos) << tree;
  EXPECT_NE(runTool({"qpdf", "--show-object=3", path}).out.find("/MediaBox [ 0.0 0.0 300.000 300.000 ]"),
            std::string::npos);

  TStandInDocument none;
  // Loading reports failure, yet make() still succeeds and yields a file whose page tree can be
  // read.
  EXPECT_FALSE(none.loadText(documentXml("<title>No frame</title>")));
  EXPECT_NE(pkg->log().find("! No frames were created in the document"), std::string::npos) << pkg->log();
  ASSERT_TRUE(none.make());
  const std::string empty = saved(none.to_string(), "none.pdf");
  EXPECT_NE(runTool({"qpdf", "--show-object=1", empty}).out.find("/MediaBox [ 0.0 0.0 595.276 841.890 ]"),
            std::string::npos)
      << runTool({"qpdf", "--show-object=1", empty}).out;
}

TEST_F(Assembly, PagesAndContentsAlternate) {
  SStandInScript script;
  // Frame 0 gives two pages and frame 1 gives one. Page p has number 3 + 2(p - 1) and its contents
  // the next one, so the third page is 7 with contents 8, and information and catalog become 9 and
  // 10.
  script.pagesPerFrame = {{0, 2}, {1, 1}};
  const std::string pdf = made(std::string(kFrame) + kFrame, script);
  EXPECT_EQ(objectOrder(pdf), (std::vector<std::uint64_t>{3, 4, 5, 6, 7, 8, 1, 2, 9, 10}));
  EXPECT_NE(objectText(pdf, 1).find("/Kids [3 0 R 5 0 R 7 0 R]"), std::string::npos);
  EXPECT_NE(objectText(pdf, 1).find("/Count 3"), std::string::npos);
  EXPECT_NE(objectText(pdf, 7).find("/Contents 8 0 R"), std::string::npos);
  EXPECT_NE(tail(pdf).find("/Size 11\n/Root 10 0 R\n/Info 9 0 R\n"), std::string::npos);
  const std::string path = saved(pdf);
  EXPECT_TRUE(qpdfCheckClean(path));
  EXPECT_EQ(runTool({"qpdf", "--show-npages", path}).out, "3\n");
}

TEST_F(Assembly, InformationAndDates) {
  const std::string pdf = made("<title>Report (draft)</title><subject>Überblick</subject><keywords>a\\b</keywords>" +
                               std::string(kFrame));
  const std::string info = objectText(pdf, 5);
  EXPECT_NE(info.find("/Producer (Morvik Folvane - [Build: 10208 - 2026-09-08 17:26])"), std::string::npos) << info;
  // The C++ literal doubles each backslash: the file holds one before each parenthesis, and two
  // for the single backslash of the keywords.
  EXPECT_NE(info.find("/Title (Report \\(draft\\))"), std::string::npos) << info;
  EXPECT_NE(info.find("/Keywords (a\\\\b)"), std::string::npos) << info;
  EXPECT_NE(info.find("/Subject (\xFE\xFF"), std::string::npos) << info;  // UTF-16 with its mark
  for (const char* absent : {"/Creator", "/Author"}) EXPECT_EQ(info.find(absent), std::string::npos) << absent;
  const std::string dates = squeezed(info);
  const std::size_t created = dates.find("/CreationDate (D:");
  ASSERT_NE(created, std::string::npos) << info;
  // The searched key is 17 characters long. The 15 after it are fourteen digits, from year to
  // second, and the closing parenthesis, so the first character that is no digit is at 14.
  const std::string date = dates.substr(created + 17, 15);
  EXPECT_EQ(date.find_first_not_of("0123456789"), 14u) << date;
  EXPECT_EQ(date.back(), ')');
  // The piece includes the closing parenthesis, so this requires both dates to be equal to the
  // second.
  EXPECT_NE(dates.find("/ModDate (D:" + date), std::string::npos) << info;

  std::tm t{};
  // A std::tm counts years from 1900 and months from 0, so month 2 is March. The single-digit
  // values show that each field is padded to two digits.
  t.tm_year = 2026 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 8;
  t.tm_hour = 9;
  t.tm_min = 5;
  t.tm_sec = 7;
  EXPECT_EQ(pdfDate(t), "(D:20260308090507)");
  EXPECT_EQ(oref(12), "12 0 R");
  EXPECT_EQ(obref(12), "[12 0 R]");

  const std::string path = saved(pdf);
  EXPECT_TRUE(qpdfCheckClean(path));
  const SToolRun infoRun = runTool({"pdfinfo", path});
  EXPECT_NE(infoRun.out.find("Report (draft)"), std::string::npos) << infoRun.out;
  EXPECT_NE(infoRun.out.find("Überblick"), std::string::npos) << infoRun.out;
}

TEST_F(Assembly, LinkAnnotations) {
  SStandInScript script;
  script.pagesPerFrame = {{0, 3}};
  script.height = 842;
  // Three cases: a link whose target exists, one whose name has no target, and one whose target is
  // on page 9 of a document with three.
  script.sources = {{1, "intro", 50, 100, 150}, {1, "nowhere", 10, 10, 20}, {2, "beyond", 10, 10, 20}};
  script.targets = {{"intro", 3, 100}, {"beyond", 9, 10}};
  const std::string pdf = made(kFrame, script);
  const std::string first = objectText(pdf, 3);
  // PDF measures upwards from the bottom edge, the script downwards from the top, so 100 becomes
  // 842 - 100 = 742. The target is on page 3, which is object 3 + 2 * 2 = 7.
  EXPECT_NE(first.find("/Annots [<</Type /Annot /Subtype /Link /Rect [50.00 742.00 150.00 728.00] /Border [0 0 0] "
                       "/Dest [7 0 R /XYZ 0 742.00 null]>>]"),
            std::string::npos)
      << first;
  // A page whose only link leads nowhere keeps an empty list; a page without links has none.
  EXPECT_NE(objectText(pdf, 5).find("/Annots []"), std::string::npos) << objectText(pdf, 5);
  EXPECT_EQ(objectText(pdf, 7).find("/Annots"), std::string::npos);
  const std::string log = pkg->log();
  EXPECT_NE(log.find("! Can not find link destination by reference '@nowhere'"), std::string::npos) << log;
  // A target beyond the last page would point at whatever object has its number.
  EXPECT_NE(log.find("! Can not find link destination by reference '@beyond'"), std::string::npos) << log;

  const std::string path = saved(pdf);
  std::string report;
  EXPECT_TRUE(qpdfCheckClean(path, &report)) << report;
  const SToolRun shown = runTool({"qpdf", "--show-object=3", path});
  EXPECT_NE(shown.out.find("/Dest [ 7 0 R /XYZ 0 742.00 null ]"), std::string::npos) << shown.out;
}

TEST_F(Assembly, VisibleLinkRectanglesAndTheDestinationPagesHeight) {
  SStandInScript script;
  script.pagesPerFrame = {{0, 1}, {1, 1}};
  script.sources = {{1, "b", 0, 0, 10}};
  script.targets = {{"b", 2, 100}};
  std::string pdf = made("<style>document { debug-show-link-rectangles: TRUE; }</style>" + std::string(kFrame) +
                             kFrame,
                         script);
  const std::string first = objectText(pdf, 3);
  // With the option on, the border array is no longer all zeros. No height is set in this script,
  // and 741.89 is the default 841.89 less the target's 100.
  EXPECT_NE(first.find(" /Border [0.5 0.5 0.5] /Dest [5 0 R /XYZ 0 741.89 null]"), std::string::npos) << first;
  EXPECT_EQ(first.find("/Border [0 0 0]"), std::string::npos);
}

TEST_F(Assembly, ADestinationUsesTheHeightOfItsOwnPage) {
  TStandInDocument doc;
  ASSERT_TRUE(doc.loadText(documentXml(kFrame)));
  // A script has one height for its pages, so pages of different height are added by hand, and
  // generate() is not called.
  for (float h : {842.0f, 400.0f}) {
    auto page = std::make_unique<SPage>();
    page->width = page->mediaWidth = 595;
    page->height = page->mediaHeight = h;
    doc.addPage(std::move(page));
  }
  // The link is on page 1 and its target 100 below the top of page 2. The result must be 400 - 100
  // = 300; using the height of the link's own page would give 742.
  doc.links()->setupLink(doc.links()->initLink("x"), 1, SBoundsBox{0, 0, 10, 12}, 0);
  doc.links()->setupLinkRef("x", 2, 100);
  ASSERT_TRUE(doc.make());
  const std::string pdf = doc.to_string();
  EXPECT_NE(objectText(pdf, 3).find("/Dest [5 0 R /XYZ 0 300.00 null]"), std::string::npos) << objectText(pdf, 3);
  EXPECT_NE(objectText(pdf, 5).find("/MediaBox [0.0 0.0 595.000 400.000]"), std::string::npos);
  EXPECT_TRUE(qpdfCheckClean(saved(pdf)));
}

TEST_F(Assembly, BookmarksWithoutEntriesWriteNoOutline) {
  const std::string pdf = made("<style>document { make-bookmarks: true; }</style>" + std::string(kFrame));
  // The same numbers as in the minimal document: no number is set aside for an outline that is not
  // written.
  EXPECT_EQ(objectOrder(pdf), (std::vector<std::uint64_t>{3, 4, 1, 2, 5, 6}));
  EXPECT_EQ(pdf.find("/Outlines"), std::string::npos);
  EXPECT_EQ(pdf.find("/PageMode"), std::string::npos);
}

TEST_F(Assembly, ColourSpaceOfThePageGroup) {
  const std::string pdf = made("<style>document { color-space: cmyk; }</style>" + std::string(kFrame));
  EXPECT_NE(objectText(pdf, 3).find("/Group <</Type /Group /S /Transparency /CS /DeviceCMYK>>"), std::string::npos);
}

TEST_F(Assembly, SharedResourcesAreNumberedAndListed) {
  TStandInDocument doc;
  ASSERT_TRUE(doc.loadText(documentXml(kFrame)));
  auto page = std::make_unique<SPage>();
  page->width = page->mediaWidth = 200;
  page->height = page->mediaHeight = 100;
  doc.addPage(std::move(page));
  TObjects& table = *doc.objects();
  auto space = table.createCustom(ObjectType::ColorSpace);
  space->args({"ICCBased"});
  // The table takes over the object here, so anything to be set on it, such as its arguments or
  // the group number below, must be set before the move.
  table.addCustom(std::move(space), false);
  auto plain = table.createCustom(ObjectType::ExtGState);
  plain->args("ca").value = "0.5";
  table.addCustom(std::move(plain), false);
  auto group = table.createCustom(ObjectType::ExtGState);
  group->args("CA").value = "0.25";
  // The number given here shows up in the resource name: this state is listed as TGS5, while the
  // plain one is GS1.
  static_cast<TExtGStateObject*>(group.get())->tgs(5);
  table.addCustom(std::move(group), false);
  ASSERT_TRUE(doc.make());
  const std::string pdf = doc.to_string();
  // Page, contents, page tree, then the colour space, the two states, resources, Info, catalog.
  EXPECT_EQ(objectOrder(pdf), (std::vector<std::uint64_t>{3, 4, 1, 5, 6, 7, 2, 8, 9}));
  // These checks use the raw text, so the line breaks and the indentation of the dictionary count
  // too.
  const std::string resources = objectText(pdf, 2);
  EXPECT_NE(resources.find("/ColorSpace <<\n     /CS1 5 0 R\n   >>"), std::string::npos) << resources;
  EXPECT_NE(resources.find("/ExtGState <<\n     /GS1 6 0 R\n     /TGS5 7 0 R\n   >>"), std::string::npos)
      << resources;
}

TEST_F(Assembly, TextInAStandardFontReadsBack) {
  SFontsLibGuard fonts;
  TFont* helvetica = fonts.proxy->add(std::make_unique<TFontHelveticaStandard>());
  SStandInScript script;
  script.pagesPerFrame = {{0, 2}};
  // The draw callback needs the document for its font subsets, but the script must exist before
  // the document does. The callback captures this variable by reference and reads it when a page
  // is drawn.
  TStandInDocument* holder = nullptr;
  script.draw = [&](SPage& page, TPaper& paper) {
    const std::string text = "Page " + std::to_string(page.pageNumber) + " of 2";
    paper.beginPaintOrigon(nullptr);
    graphics::TCanvas* c = paper.beginPaint();
    c->brush().mode(BrushMode::Fill);
    c->brush().color(SColor("black"));
    c->font(SFont::create(holder->toSubsets(helvetica, FontSubset::Standard, text), 12));
    // Draws the same string that was passed to toSubsets() above. The two endPaint() calls then
    // match beginPaintOrigon() and beginPaint().
    paper.textOut(72, 100, text, FontSubset::Standard);
    paper.endPaint();
    paper.endPaint();
  };
  holder = nullptr;
  doc_ = std::make_unique<TStandInDocument>(script);
  // This must be set before generate() draws. made() cannot serve here, because it fills its keep
  // argument after everything has been made.
  holder = doc_.get();
  ASSERT_TRUE(doc_->loadText(documentXml(kFrame)));
  ASSERT_TRUE(doc_->generate());
  ASSERT_TRUE(doc_->make());
  const std::string pdf = doc_->to_string();
  // Pages, contents, tree, the font, resources, Info, catalog.
  EXPECT_EQ(objectOrder(pdf), (std::vector<std::uint64_t>{3, 4, 5, 6, 1, 7, 2, 8, 9}));
  EXPECT_NE(objectText(pdf, 2).find("/Font <<\n     /F1 7 0 R\n   >>"), std::string::npos) << objectText(pdf, 2);

  const std::string path = saved(pdf);
  std::string report;
  EXPECT_TRUE(qpdfCheckClean(path, &report)) << report;
  const SToolRun text = runTool({"pdftotext", "-layout", path, "-"});
  EXPECT_NE(text.out.find("Page 1 of 2"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("Page 2 of 2"), std::string::npos) << text.out;
  EXPECT_LT(text.out.find("Page 1 of 2"), text.out.find("Page 2 of 2"));
  const SToolRun list = runTool({"pdffonts", path});
  // Name, type, encoding, then embedded and subset: neither.
  const std::string fontsList = squeezed(list.out);
  const std::size_t row = fontsList.find("Helvetica Type 1 ");
  ASSERT_NE(row, std::string::npos) << list.out;
  // The matched words are 17 characters long, so row + 17 is where the encoding name starts. The
  // next blank ends that name, and " no no " must begin right there, whatever the one-word
  // encoding is.
  EXPECT_EQ(fontsList.find(" no no ", row), fontsList.find(' ', row + 17)) << list.out;
}

// Running out of time while drawing: the pages not drawn are blank, but they are there.
TEST_F(Assembly, PagesLeftUndrawnStayInTheFileBlank) {
  SStandInScript script;
  script.pagesPerFrame = {{0, 10}};
  // The time runs out after three of the ten pages. The checks below take the first and last page
  // on either side of that limit.
  script.exceedAfterDrawing = 3;
  const std::string pdf = made(kFrame, script);
  // Each undrawn page has a content stream of one line feed.
  for (std::uint64_t n : {10u, 22u}) {
    const std::string contents = objectText(pdf, n);
    EXPECT_NE(contents.find("/Length1 1"), std::string::npos) << n << contents;
  }
  const std::string path = saved(pdf);
  std::string report;
  EXPECT_TRUE(qpdfCheckClean(path, &report)) << report;
  EXPECT_EQ(runTool({"qpdf", "--show-npages", path}).out, "10\n");
  for (int p : {1, 3}) {
    const SGrayImage drawn = renderPage(path, p, 36);
    ASSERT_GT(drawn.width, 0);
    EXPECT_LT(drawn.at(12, 20), 128) << "page " << p;  // the bar at the top left
  }
  for (int p : {4, 10}) {
    const SGrayImage blank = renderPage(path, p, 36);
    // Without this check a failed rendering with no pixels would leave ink false and pass as a
    // blank page.
    ASSERT_GT(blank.width, 0);
    bool ink = false;
    for (unsigned char v : blank.pixels) ink = ink || v < 128;
    EXPECT_FALSE(ink) << "page " << p;
  }
}

namespace {

// The creation and modification dates with their digits zeroed: two runs a second
// apart compare equal.
std::string withoutDates(std::string pdf) {
  // Zeroes up to fourteen digits after each "(D:" and stops early at any other character. The
  // length stays the same, so the offsets in the file remain comparable.
  for (std::size_t at = pdf.find("(D:"); at != std::string::npos; at = pdf.find("(D:", at + 3))
    for (std::size_t i = at + 3; i < pdf.size() && i < at + 17 && std::isdigit(static_cast<unsigned char>(pdf[i])); ++i)
      pdf[i] = '0';
  return pdf;
}

// Forty pages with links forward and back, the last fifteen left undrawn by the clock:
// more pages than wait for compression at once.
SStandInScript longScript() {
  SStandInScript script;
  script.pagesPerFrame = {{0, 40}};
  script.exceedAfterDrawing = 25;
  // The link on page 2 names page 38, object 3 + 2 * 37 = 77, which comes much later in the file.
  // The link on page 30 points back and sits among the pages left undrawn.
  script.sources = {{2, "late", 10, 10, 20}, {30, "early", 10, 10, 20}};
  script.targets = {{"late", 38, 100}, {"early", 1, 50}};
  return script;
}

}  // namespace

// Written to the file as the pages are drawn, the file has the bytes it has when made in
// memory: the same objects in the same order at the offsets its cross-reference gives.
TEST_F(Assembly, WrittenAsDrawnTheFileIsTheOneMadeInMemory) {
  const std::string inMemory = made(kFrame, longScript());
  // Forty pages with their contents are 80 objects, and the four others listed make 84.
  ASSERT_EQ(objectOrder(inMemory).size(), 84u);  // pages and contents, tree, resources, info, catalog

  const std::string path = out.path() + "streamed.pdf";
  out.write("streamed.pdf", "an older file");
  auto doc = std::make_unique<TStandInDocument>(longScript());
  ASSERT_TRUE(doc->loadText(documentXml(kFrame)));
  // This has to come before generate(), which already produces page data; writeTo() refuses once
  // the buffer holds bytes.
  ASSERT_TRUE(doc->writeTo(path));
  ASSERT_TRUE(doc->generate());
  ASSERT_TRUE(doc->make());
  EXPECT_EQ(doc->size(), 0u);  // nothing of the file in memory
  EXPECT_EQ(doc->fileSize(), inMemory.size());
  EXPECT_EQ(readFile(path), "an older file");  // until it is saved
  EXPECT_EQ(doc->save(path, false), 1);
  const std::string streamed = readFile(path);
  // Comparing inside EXPECT_TRUE keeps a mismatch from printing two whole PDF files.
  EXPECT_TRUE(withoutDates(streamed) == withoutDates(inMemory));
  std::string report;
  EXPECT_TRUE(qpdfCheckClean(path, &report)) << report;
  EXPECT_EQ(g_listDir(out.path()), std::vector<std::string>{"streamed.pdf"});  // no temporary left
}

// A write that fails part-way (here the file size limit; a full disk alike) makes the
// save fail, and the older file stays whole with no temporary beside it.
TEST_F(Assembly, AWriteFailingPartWayIsAFailedSave) {
  // This run supplies the full size, so that half of it is sure to be reached part-way through the
  // output.
  const std::string inMemory = made(kFrame, longScript());
  const std::string path = out.path() + "limited.pdf";
  out.write("limited.pdf", "an older file");
  auto doc = std::make_unique<TStandInDocument>(longScript());
  ASSERT_TRUE(doc->loadText(documentXml(kFrame)));
  ASSERT_TRUE(doc->writeTo(path));

  struct rlimit before {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  // Going over the limit raises SIGXFSZ, which ends the process by default. When it is ignored,
  // the write returns an error instead, and that error is what the test needs.
  auto* previous = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limited = before;
  // Only the soft limit is lowered. With the hard limit unchanged, the process may raise the soft
  // one again afterwards.
  limited.rlim_cur = inMemory.size() / 2;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  // Writes are gathered, so the failing one may come as late as the save.
  const bool generated = doc->generate();
  // The results are kept in variables until the limit is lifted. An ASSERT in between would leave
  // the test with the limit and the ignored signal still in force for the whole process.
  const bool madeAll = doc->make();
  const int saved = doc->save(path, false);
  // Restored before the checks, so that neither their output nor later tests run under the limit.
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, previous);

  EXPECT_TRUE(generated);
  EXPECT_TRUE(madeAll);
  EXPECT_EQ(saved, -1);
  EXPECT_EQ(readFile(path), "an older file");
  EXPECT_EQ(g_listDir(out.path()), std::vector<std::string>{"limited.pdf"});
}

// A file cannot be taken over once bytes went to the buffer: they would be lost.
TEST_F(Assembly, TheFileTakesOverOnlyFromAnEmptyBuffer) {
  TStandInDocument doc;
  // The directory "nowhere" does not exist, so the file cannot be opened and the failure shows at
  // once, not at the save.
  EXPECT_FALSE(doc.writeTo(out.path() + "nowhere/x.pdf"));
  doc.addChars("%PDF");
  EXPECT_FALSE(doc.writeTo(out.path() + "x.pdf"));
  // Neither refusal may leave anything behind, not even a temporary file.
  EXPECT_TRUE(g_listDir(out.path()).empty());
}
