// The image library binding against a stand-in library: the host's handle, the table of
// sources, lookups and their warnings, converted copies, and the document's image and
// form passes with their versions, sub-images and raw fonts.
#include <dlfcn.h>

#include <string>

#include "commons/files.h"
#include "outside/img/interface/imgformat.h"
#include "pdf/bindings/imagelib.h"
#include "pdf/document/colorprofile.h"
#include "tests/pdf/loading.h"

namespace {

// The handle opened here is not closed again, so the fake's counters can carry on from one test to
// the next. That is why the tests take a count first and compare against it instead of expecting
// absolute numbers.
class ImageBinding : public DocumentTest {
protected:
  void* fake = nullptr;
  int (*calls)(const char*) = nullptr;
  const char* (*report)() = nullptr;

  void SetUp() override {
    DocumentTest::SetUp();
    // RTLD_LOCAL keeps the fake's exports out of the global symbol scope, so they are reached
    // through this handle and not by accident through another one.
    fake = dlopen(MORVIK_FAKE_IMG, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(fake, nullptr) << dlerror();
    calls = reinterpret_cast<int (*)(const char*)>(dlsym(fake, "fakeimg_calls"));
    report = reinterpret_cast<const char* (*)()>(dlsym(fake, "fakeimg_report"));
    // The tests call both pointers without looking at them again, so a missing export has to stop
    // the test here.
    ASSERT_TRUE(calls && report);
  }
  bool logged(const std::string& text) const { return pkg.log().find(text) != std::string::npos; }
};

TEST_F(ImageBinding, AHostHandleIsKeptWithoutInitialising) {
  const int inits = calls("libimg_init");
  EXPECT_TRUE(g_imageLib->initLibrary(fake));
  EXPECT_TRUE(g_imageLib->isActive());
  // With a handle from the host the binding does not call the library's own init, so the count
  // stays where it was.
  EXPECT_EQ(calls("libimg_init"), inits);
  // Another handle later keeps the first module.
  void* other = dlopen(nullptr, RTLD_NOW);
  // This handle stands for the main program and not for the fake. The answer is still true, and
  // the load below succeeds because the fake stays in use.
  EXPECT_TRUE(g_imageLib->initLibrary(other));
  EXPECT_EQ(g_imageLib->load("a.png"), "a.png");
  EXPECT_NE(g_imageLib->getBySource("a.png"), nullptr);
}

TEST_F(ImageBinding, AFailedSourceIsNotAskedForAgain) {
  ASSERT_TRUE(g_imageLib->initLibrary(fake));
  const int loads = calls("libimg_loadImage");
  EXPECT_EQ(g_imageLib->load("fail.png"), "");
  EXPECT_EQ(g_imageLib->load("fail.png"), "");
  // The fake refuses names that start with "fail". The second load is answered from the table, so
  // two requests cost one call.
  EXPECT_EQ(calls("libimg_loadImage"), loads + 1);
  std::string source = "fail.png";
  // The three answers seen in this test are -1 for a source that failed, 0 for one not asked for
  // yet and 1 for one that is loaded.
  EXPECT_EQ(g_imageLib->checkBySource(source), -1);
  source = "b.png";
  EXPECT_EQ(g_imageLib->checkBySource(source), 0);
  EXPECT_EQ(g_imageLib->load("b.png"), "b.png");
  EXPECT_EQ(g_imageLib->checkBySource(source), 1);
  EXPECT_EQ(g_imageLib->load("b.png"), "b.png");
  // Four loads gave two calls, one for each distinct source, so a success is remembered just as a
  // failure is.
  EXPECT_EQ(calls("libimg_loadImage"), loads + 2);
}

TEST_F(ImageBinding, LookupsOfUnknownSourcesGiveNone) {
  ASSERT_TRUE(g_imageLib->initLibrary(fake));
  const int gets = calls("libimg_getImage");
  EXPECT_EQ(g_imageLib->getBySource("never.png"), nullptr);
  EXPECT_EQ(g_imageLib->copyBySource("never.png"), nullptr);
  // A source missing from the table is answered without asking the library, hence no further call
  // and no warning.
  EXPECT_EQ(calls("libimg_getImage"), gets);
  EXPECT_FALSE(logged("Could not found image by source name"));
  // A failed source is in the table: it is looked up and warned about.
  g_imageLib->load("fail2.png");
  EXPECT_EQ(g_imageLib->getBySource("fail2.png"), nullptr);
  EXPECT_TRUE(logged("Could not found image by source name 'fail2.png'")) << pkg.log();
}

// The key is the source plus a suffix for the target space. Transform and ByProfile both give a
// copy, while a target of Auto or the mode No gives an empty key.
TEST_F(ImageBinding, AConvertedCopyCarriesTheSpaceInItsName) {
  ASSERT_TRUE(g_imageLib->initLibrary(fake));
  const SColorProfile none;
  EXPECT_EQ(g_imageLib->convertColorSpace("p.png", ColorSpace::Gray, ConvertImages::Transform, none), "p.png+GRAY");
  EXPECT_EQ(g_imageLib->convertColorSpace("p.png", ColorSpace::Cmyk, ConvertImages::ByProfile, none), "p.png+CMYK");
  EXPECT_EQ(g_imageLib->convertColorSpace("p.png", ColorSpace::Rgb, ConvertImages::Transform, none), "p.png+RGB");
  EXPECT_EQ(g_imageLib->convertColorSpace("p.png", ColorSpace::Auto, ConvertImages::Transform, none), "");
  EXPECT_EQ(g_imageLib->convertColorSpace("p.png", ColorSpace::Gray, ConvertImages::No, none), "");
}

TEST_F(ImageBinding, WithoutALibraryEverySourceFails) {
  EXPECT_FALSE(g_imageLib->isActive());
  auto d = body("<p>x</p>");
  EXPECT_EQ(d->getImage("a.png"), "");
  std::string source = "a.png";
  // The document's request above has entered the source as failed, although no library was there
  // to ask.
  EXPECT_EQ(g_imageLib->checkBySource(source), -1);
  EXPECT_EQ(g_imageLib->getBySource("a.png"), nullptr);
}

struct SVersionCase {
  const char* source;
  const char* version;
};

TEST_F(ImageBinding, ImagesRaiseTheVersionFormsNever) {
  ASSERT_TRUE(g_imageLib->initLibrary(fake));
  // A new document stands at 1.5 here. The fake reads "v16" as 1.6, which raises it, and "v14" as
  // 1.4, which does not lower it. The form asks for 1.7 and still leaves 1.5.
  const SVersionCase cases[] = {{"v16.png", "%PDF-1.6"}, {"v14.png", "%PDF-1.5"}, {"logo.svg", "%PDF-1.5"}};
  for (const SVersionCase& c : cases) {
    auto d = body("<p>x</p>");
    const std::string key = d->getImage(c.source);
    ASSERT_EQ(key, c.source);
    EXPECT_EQ(d->getImageObjectNum(key), 1u);
    ASSERT_TRUE(d->make());
    const std::string file = d->to_string();
    EXPECT_EQ(file.substr(0, 8), c.version) << c.source;
    const std::string entry = std::string(isFormObject(key) ? "/FO1 " : "/I1 ");
    // The search starts at the resource dictionary. If that is missing, the start is npos, nothing
    // is found and the check fails as well.
    EXPECT_NE(file.find("\n     " + entry, file.find("/XObject <<")), std::string::npos) << c.source;
  }
}

TEST_F(ImageBinding, AFormsSubImagesAndFontsAreSetUp) {
  ASSERT_TRUE(g_imageLib->initLibrary(fake));
  auto d = body("<p>x</p>");
  // Asking for the object number registers the form with the document, and the passes run by
  // make() then tell it about its sub-image and fonts.
  d->getImageObjectNum(d->getImage("drawing.svg"));
  ASSERT_TRUE(d->make());
  // The report gathers what all the fake images were told since the module was loaded, so the test
  // looks for pieces of it and not for the whole text.
  const std::string r = report();
  // Without a document colour space the sub-image is loaded unchanged and indexed.
  EXPECT_NE(r.find("id 1 sub.png;"), std::string::npos) << r;
  EXPECT_EQ(r.find("swap"), std::string::npos) << r;
  // No fonts library here: each raw font is skipped with the warning.
  EXPECT_EQ(r.find("font "), std::string::npos) << r;
  EXPECT_TRUE(logged("Not any font found to an image, text may not shown")) << pkg.log();
  const std::string file = d->to_string();
  EXPECT_NE(file.find("     /I1 "), std::string::npos);
  EXPECT_NE(file.find("     /FO1 "), std::string::npos);
}

}  // namespace
