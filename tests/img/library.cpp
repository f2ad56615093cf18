// The image library through its C interface: what it exports, the images it loads and
// refuses, copies, converted copies, and the XObjects each format becomes, read back
// with pdfimages and pdftoppm.
#include <gtest/gtest.h>
#include <dlfcn.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "commons/indirectobj.h"
#include "commons/libnames.h"
#include "commons/objects.h"
#include "outside/img/interface/imgformat.h"
#include "outside/img/interface/libimg.h"
#include "tests/img/imagemaker.h"
#include "tests/support/pdffixture.h"
#include "tests/support/testutil.h"

namespace {

using namespace imgtest;

std::string libraryPath() { return std::string(MORVIK_OUT_DIR) + libnames::kImg; }

// Opens the library anew for each test and reaches it only through the function pointers looked up
// by name, as a host program would. A test usually writes a file with loaded, then passes the
// returned name to get or copy.
class ImageLibrary : public testing::Test {
protected:
  void* module = nullptr;
  libimg::InitFn init = nullptr;
  libimg::LoadImageFn load = nullptr;
  libimg::GetImageFn get = nullptr;
  libimg::CopyImageFn copy = nullptr;
  libimg::UninitFn uninit = nullptr;
  TempDir dir;

  void SetUp() override {
    // RTLD_NOW makes an unresolved symbol fail here rather than in the middle of a test, and
    // RTLD_LOCAL keeps the library's symbols from serving other modules.
    module = dlopen(libraryPath().c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    init = reinterpret_cast<libimg::InitFn>(dlsym(module, libimg::kInit));
    load = reinterpret_cast<libimg::LoadImageFn>(dlsym(module, libimg::kLoadImage));
    get = reinterpret_cast<libimg::GetImageFn>(dlsym(module, libimg::kGetImage));
    copy = reinterpret_cast<libimg::CopyImageFn>(dlsym(module, libimg::kCopyImage));
    uninit = reinterpret_cast<libimg::UninitFn>(dlsym(module, libimg::kUninit));
    // A fatal failure in SetUp skips the test body, so the tests can call the pointers without
    // checking them.
    ASSERT_TRUE(init && load && get && copy && uninit);
    ASSERT_TRUE(init(dir.path().c_str(), 0));
  }
  void TearDown() override {
    // TearDown runs even after SetUp has failed, hence the null checks. The library must be shut
    // down before it is closed, because uninit points into its code.
    if (uninit) uninit();
    if (module) dlclose(module);
  }
  // Gives the name under which the library knows the image, or an empty string when the file is
  // refused. The name is copied, so it does not depend on the pointer the library returned.
  std::string loaded(const std::string& name, const std::string& bytes) {
    const std::string path = dir.write(name, bytes);
    const char* got = load(path.c_str(), nullptr);
    return got ? std::string(got) : std::string();
  }
};

// Compares the dynamic symbol table with the intended list as whole sets, so both an extra export
// and a missing one fail. A new interface function has to be added to the list here.
TEST_F(ImageLibrary, OnlyTheCInterfaceIsVisible) {
  const SToolRun nm = runTool({"nm", "-D", "--defined-only", libraryPath()});
  ASSERT_EQ(nm.code, 0) << nm.err;
  std::set<std::string> found;
  std::istringstream lines(nm.out);
  for (std::string line; std::getline(lines, line);) {
    // The symbol name is the last field of a line from nm, after the address and the type letter.
    const std::size_t name = line.rfind(' ');
    if (name != std::string::npos) found.insert(line.substr(name + 1));
  }
  const std::set<std::string> intended = {libimg::kInit,         libimg::kLoadImage,          libimg::kGetImage,
                                          libimg::kCopyImage,    libimg::kGetGradients,       libimg::kSetWandaLibHandler,
                                          libimg::kUninit};
  EXPECT_EQ(found, intended);
}

TEST_F(ImageLibrary, LoadsOnceAndHandsOutTheImageAndCopies) {
  const std::string name = loaded("a.png", makePng(30, 20, PngKind::Rgb, [](int x, int y) { return redOverBlue(x, y, 20); }));
  ASSERT_FALSE(name.empty());
  TImageFormat* image = get(name.c_str());
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->origWidth(), 30);
  EXPECT_EQ(image->origHeight(), 20);
  EXPECT_EQ(image->src(), name);
  EXPECT_FALSE(image->isFormObject());
  EXPECT_EQ(get(name.c_str()), image);  // the same object every time
  TImageFormat* c = copy(name.c_str());
  ASSERT_NE(c, nullptr);
  EXPECT_NE(c, image);
  EXPECT_EQ(c->origWidth(), 30);
  // A copy belongs to the caller and is deleted here, while the object from get stays with the
  // library.
  delete c;
  EXPECT_EQ(get("never loaded"), nullptr);
  EXPECT_EQ(copy("never loaded"), nullptr);
}

// A refusal must show as a null name, whatever the reason: contents that do not match the
// extension, a kind of file that is not accepted, a missing file or a null path.
TEST_F(ImageLibrary, FilesThatAreNoImagesAreRefused) {
  EXPECT_EQ(loaded("text.png", "only text"), "");
  EXPECT_EQ(loaded("page.pdf", "%PDF-1.5\n1 0 obj\n<<>>\nendobj\n"), "");
  // The explicit length matters, as the bytes include zeros: without it the string would end after
  // the first four.
  EXPECT_EQ(loaded("picture.wmf", std::string("\xD7\xCD\xC6\x9A\0\0\0\0", 8)), "");
  EXPECT_EQ(load((dir / "missing.png").c_str(), nullptr), nullptr);
  EXPECT_EQ(load(nullptr, nullptr), nullptr);
}

// The suffix after the path asks for a converted copy, which gets a name of its own and can be
// fetched by it like any other image.
TEST_F(ImageLibrary, AConvertedCopyIsNamedBySourceAndSpace) {
  const std::string name = loaded("a.jpg", makeJpeg(8, 8, JpegKind::Rgb, [](int x, int y) { return redOverBlue(x, y, 8); }));
  ASSERT_FALSE(name.empty());
  const char* gray = load((name + libimg::kToGray).c_str(), nullptr);
  ASSERT_NE(gray, nullptr);
  EXPECT_EQ(std::string(gray), name + "+GRAY");
  ASSERT_NE(get(gray), nullptr);
  // The suffix does not hide a missing source: this load fails as the plain path does.
  EXPECT_EQ(load((dir / "missing.png+CMYK").c_str(), nullptr), nullptr);
}

// One page showing every image of the table side by side, 40 points a side.
std::string pageWith(TObjects& table, const std::vector<std::uint64_t>& images, const std::vector<bool>& forms) {
  // The first matrix turns the y axis over, so positions count down from the top of a page 100
  // points high: y 10 lands at 90 in PDF coordinates.
  std::string ops = "1 0 0 -1 0 100 cm\n", names;
  for (std::size_t i = 0; i < images.size(); ++i) {
    // The resource names count from 1 and must be the same in the dictionary and in the operators:
    // a first image is /I1, a second entry that is a form is /FO2.
    const std::string n = (forms[i] ? "/FO" : "/I") + std::to_string(i + 1);
    names += n + " " + std::to_string(images[i]) + " 0 R ";
    // A step of 50 leaves a gap of 10 between pictures 40 wide: they start at 10, 60, 110. An
    // image is drawn with a negative height from y 50 up to 10, which undoes the page's flip and
    // keeps it upright.
    const std::string x = std::to_string(10 + 50 * i);
    if (forms[i])
      ops += "q 5 0 0 5 " + x + " 10 cm " + n + " Do Q\n";  // forms of 8 units, laid out top-down
    else
      ops += "q 40 0 0 -40 " + x + " 50 cm " + n + " Do Q\n";
  }
  const std::uint64_t catalog = addRectanglePage(table, 10 + 50.0f * images.size(), 100, 0, 0, 0, 0);
  // This relies on the order in which addRectanglePage numbers its objects: the contents come
  // right before the catalog, and object 2 is the one that takes the XObject resources. A change
  // there has to be followed here.
  TIndirectObject* contents = static_cast<TIndirectObject*>(table.get(catalog - 1));
  TMemory content(ops);
  contents->setStream(&content, "");
  static_cast<TIndirectObject*>(table.get(2))->args("XObject").value = "<< " + names + ">>";
  return assemblePdf(table, catalog);
}

struct SListed {
  std::string type, color, enc;
  int width = 0, height = 0, comp = 0, bpc = 0;
};

// Returns one entry per row of the pdfimages listing, in its order; a mask has a row of its own.
// The exit code is not looked at: a run that prints nothing gives an empty list, which the
// callers' comparisons then report.
std::vector<SListed> listImages(const std::string& pdf) {
  const SToolRun run = runTool({"pdfimages", "-list", pdf});
  std::vector<SListed> out;
  std::istringstream lines(run.out);
  std::string line;
  // The first two lines are the column titles and the rule beneath them.
  std::getline(lines, line);
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    std::istringstream f(line);
    SListed l;
    int page = 0, num = 0;
    // The order of the reads follows the columns of the listing; those after the encoding are
    // ignored.
    f >> page >> num >> l.type >> l.width >> l.height >> l.color >> l.comp >> l.bpc >> l.enc;
    out.push_back(l);
  }
  return out;
}

// One file to load and the way to write it. The name matters for its extension, and space and
// convert are passed to writeObjects as they are.
struct SWriteCase {
  const char* name;
  std::string file;
  ColorSpace space;
  ConvertImages convert;
  // What pdfimages lists: the image, then its mask when there is one.
  std::vector<std::string> listed;  // "type color comp enc"
};

// Writes all cases into one table and one PDF, then compares the listing as a single flat
// sequence. The order of the cases is therefore part of the check: the 13 files and 3 masks must
// give 16 rows, each mask right after its image.
TEST_F(ImageLibrary, EachFormatBecomesAnImageXObject) {
  auto halves = [](int x, int y) { return redOverBlue(x, y, 8); };
  // The right half has alpha 0, which calls for a soft mask. In the indexed formats red takes
  // palette position 0 and the transparent colour position 1.
  auto leftRed = [](int x, int) { return x < 4 ? SRgba{255, 0, 0, 255} : SRgba{0, 0, 0, 0}; };
  const std::string icc = srgbProfile();
  // The last two cases show that a conversion needs both settings: l.png names CMYK but has No,
  // m.png has Transform but leaves the space at Auto, and both stay RGB.
  const SWriteCase cases[] = {
      {"a.png", makePng(8, 8, PngKind::Rgb, halves), ColorSpace::Auto, ConvertImages::No, {"image rgb 3 image"}},
      {"b.png", makePng(8, 8, PngKind::Rgba, leftRed), ColorSpace::Auto, ConvertImages::No,
       {"image rgb 3 image", "smask gray 1 image"}},
      {"c.png", makePng(8, 8, PngKind::PaletteTrns, leftRed), ColorSpace::Auto, ConvertImages::No,
       {"image index 1 image", "smask gray 1 image"}},
      {"d.png", makePng(8, 8, PngKind::Rgb16, halves, false, icc), ColorSpace::Auto, ConvertImages::No,
       {"image icc 3 image"}},
      {"e.jpg", makeJpeg(8, 8, JpegKind::Rgb, halves), ColorSpace::Auto, ConvertImages::No, {"image rgb 3 jpeg"}},
      {"f.jpg", makeJpeg(8, 8, JpegKind::AdobeCmyk, halves), ColorSpace::Auto, ConvertImages::No,
       {"image cmyk 4 jpeg"}},
      {"g.gif", makeGif(8, 8, leftRed, true), ColorSpace::Auto, ConvertImages::No,
       {"image index 1 image", "smask gray 1 image"}},
      {"h.bmp", makeBmp(8, 8, 24, halves), ColorSpace::Auto, ConvertImages::No, {"image rgb 3 image"}},
      // Conversions: the document's space by the formulas, a JPEG re-encoded.
      {"i.png", makePng(8, 8, PngKind::Rgb, halves), ColorSpace::Cmyk, ConvertImages::Transform,
       {"image cmyk 4 image"}},
      {"j.jpg", makeJpeg(8, 8, JpegKind::Rgb, halves), ColorSpace::Gray, ConvertImages::Transform,
       {"image gray 1 jpeg"}},
      {"k.jpg", makeJpeg(8, 8, JpegKind::Rgb, halves), ColorSpace::Rgb, ConvertImages::Transform,
       {"image rgb 3 jpeg"}},
      {"l.png", makePng(8, 8, PngKind::Rgb, halves), ColorSpace::Cmyk, ConvertImages::No, {"image rgb 3 image"}},
      {"m.png", makePng(8, 8, PngKind::Rgb, halves), ColorSpace::Auto, ConvertImages::Transform,
       {"image rgb 3 image"}},
  };
  TObjects table;
  std::vector<std::uint64_t> numbers;
  for (const SWriteCase& c : cases) {
    const std::string name = loaded(c.name, c.file);
    ASSERT_FALSE(name.empty()) << c.name;
    TImageFormat* image = copy(name.c_str());
    ASSERT_NE(image, nullptr);
    numbers.push_back(image->writeObjects(table, "out", nullptr, c.space, c.convert));
    // A number of 0 would mean that no object was written, and pageWith would then refer to an
    // object that does not exist.
    EXPECT_NE(numbers.back(), 0u) << c.name;
    delete image;
  }
  TempDir out;
  const std::string pdf = out.write("images.pdf", pageWith(table, numbers, std::vector<bool>(numbers.size(), false)));
  std::string report;
  EXPECT_TRUE(qpdfCheckClean(pdf, &report)) << report;
  std::vector<std::string> expected;
  // Flattened in case order: b.png, for example, adds an image row and an smask row.
  for (const SWriteCase& c : cases) expected.insert(expected.end(), c.listed.begin(), c.listed.end());
  std::vector<std::string> listed;
  for (const SListed& l : listImages(pdf)) {
    EXPECT_EQ(l.width, 8);
    EXPECT_EQ(l.height, 8);
    // This holds for the masks and for d.png as well, whose source has 16 bits per channel: it has
    // to be written with 8.
    EXPECT_EQ(l.bpc, 8);
    listed.push_back(l.type + " " + l.color + " " + std::to_string(l.comp) + " " + l.enc);
  }
  EXPECT_EQ(listed, expected);
}

// One target space with the profile handed over for it. A profile that fits shows as icc in the
// listing, otherwise the plain name of the space appears.
struct SProfileCase {
  const char* name;
  ColorSpace space;
  std::string profile;
  std::string listed;
};

// The sources are opaque RGB pictures, so each case gives exactly one row and the rows can be
// matched to the cases by index.
TEST_F(ImageLibrary, ByProfileWithTheDocumentsProfileElseByTheFormulas) {
  auto halves = [](int x, int y) { return redOverBlue(x, y, 8); };
  const SProfileCase cases[] = {
      {"a.png", ColorSpace::Gray, grayProfile(), "image icc 1 image"},
      {"b.png", ColorSpace::Rgb, srgbProfile(), "image icc 3 image"},
      {"c.jpg", ColorSpace::Gray, grayProfile(), "image icc 1 jpeg"},
      // A profile of another space, or none: one warning and the formulas.
      {"d.png", ColorSpace::Cmyk, srgbProfile(), "image cmyk 4 image"},
      {"e.png", ColorSpace::Gray, "", "image gray 1 image"},
  };
  TObjects table;
  std::vector<std::uint64_t> numbers;
  for (const SProfileCase& c : cases) {
    // The extension picks the encoder, so that the file's contents agree with its name.
    const bool jpeg = std::string(c.name).find(".jpg") != std::string::npos;
    const std::string name =
        loaded(c.name, jpeg ? makeJpeg(8, 8, JpegKind::Rgb, halves) : makePng(8, 8, PngKind::Rgb, halves));
    TImageFormat* image = copy(name.c_str());
    ASSERT_NE(image, nullptr);
    // Set on the copy and before writeObjects, which is where the conversion takes place. The
    // bytes belong to the case table and outlive the copy.
    image->colorProfile(reinterpret_cast<const std::uint8_t*>(c.profile.data()), c.profile.size());
    numbers.push_back(image->writeObjects(table, "out", nullptr, c.space, ConvertImages::ByProfile));
    delete image;
  }
  TempDir out;
  const std::string pdf = out.write("profiles.pdf", pageWith(table, numbers, std::vector<bool>(numbers.size(), false)));
  std::string report;
  EXPECT_TRUE(qpdfCheckClean(pdf, &report)) << report;
  const std::vector<SListed> listed = listImages(pdf);
  // Fatal, because the loop below uses the row number as an index into the cases.
  ASSERT_EQ(listed.size(), std::size(cases));
  for (std::size_t i = 0; i < listed.size(); ++i)
    EXPECT_EQ(listed[i].type + " " + listed[i].color + " " + std::to_string(listed[i].comp) + " " + listed[i].enc,
              cases[i].listed)
        << cases[i].name;
}

// Without a conversion the JPEG must go into the PDF byte for byte, with no second round of lossy
// encoding.
TEST_F(ImageLibrary, AJpegStreamIsTheFileItself) {
  const std::string file = makeJpeg(16, 8, JpegKind::Rgb, [](int x, int y) { return redOverBlue(x, y, 8); });
  const std::string name = loaded("photo.jpg", file);
  TImageFormat* image = copy(name.c_str());
  ASSERT_NE(image, nullptr);
  TObjects table;
  const std::uint64_t n = image->writeObjects(table, "out", nullptr, ColorSpace::Auto, ConvertImages::No);
  delete image;
  TempDir out;
  const std::string pdf = out.write("photo.pdf", pageWith(table, {n}, {false}));
  // With -j a JPEG stream is written out as it is stored instead of being decoded, so the
  // extracted file can be compared with the source directly.
  ASSERT_EQ(runTool({"pdfimages", "-j", pdf, out / "x"}).code, 0);
  EXPECT_EQ(readFile(out / "x-000.jpg"), file);
}

// Checks the SVG from three sides: the size reported in its own units, the objects written for it,
// and the rendered page.
TEST_F(ImageLibrary, AnSvgIsAFormOfItsOwnSizeHoldingItsPicture) {
  const std::string name = loaded("logo.svg", makeSvg(8, 8));
  TImageFormat* image = get(name.c_str());
  ASSERT_NE(image, nullptr);
  EXPECT_TRUE(image->isFormObject());
  EXPECT_EQ(image->origWidth(), 8);
  EXPECT_EQ(image->origHeight(), 8);
  TImageFormat* c = copy(name.c_str());
  TObjects table;
  const std::uint64_t n = c->writeObjects(table, "out", nullptr, ColorSpace::Auto, ConvertImages::No);
  delete c;
  TempDir out;
  // Marked as a form, so pageWith scales its 8 units by 5 to the same 40 points that an image
  // fills.
  const std::string pdf = out.write("logo.pdf", pageWith(table, {n}, {true}));
  std::string report;
  EXPECT_TRUE(qpdfCheckClean(pdf, &report)) << report;
  const std::vector<SListed> listed = listImages(pdf);
  // The picture inside the form and its soft mask; the checks below index both rows.
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].width, 2048);
  EXPECT_EQ(listed[1].type, "smask");
  // Red on the top half of the form's box (10..50 x 10..50), blue below, the page around.
  const SGrayImage page = renderPage(pdf, 1, 72);
  ASSERT_GT(page.width, 40);
  // Column 30 is the middle of the box, and the colours meet at row 30, so rows 15 and 45 lie well
  // inside each half. Full red weighs 0.299 * 255 = 76 and blue 0.114 * 255 = 29; with a tolerance
  // of 20 the ranges 56 to 96 and 9 to 49 do not overlap, so swapped halves would fail.
  EXPECT_NEAR(page.at(30, 15), 76, 20);  // red in grey
  EXPECT_NEAR(page.at(30, 45), 29, 20);  // blue in grey
  // Row 80 lies below the box, where the page must have stayed white.
  EXPECT_EQ(page.at(30, 80), 255);
}

}  // namespace
