#pragma once
// Words measured with real fonts: a package with an initialised library, the test
// fonts library and a document whose font registry gives the words their keys.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/graphics/textspecs.h"
#include "commons/platform.h"
#include "pdf/production/docparser.h"
#include "pdf/document/document.h"
#include "pdf/library/libmain.h"
#include "pdf/words/wordcollection.h"
#include "pdf/words/wordtext.h"
#include "tests/pdf/package.h"
#include "tests/words/testfonts.h"

class WordsTest : public testing::Test {
protected:
  SPackage pkg;
  std::unique_ptr<TCurrentDirGuard> dir;
  TTestFontsLib* fonts = nullptr;
  std::unique_ptr<TPDFDocument> doc;

  void SetUp() override {
    ASSERT_TRUE(initInstances(pkg.path(), LogOut::File, "", -1));
    dir = std::make_unique<TCurrentDirGuard>(pkg.path());
    auto lib = std::make_unique<TTestFontsLib>();
    fonts = lib.get();
    g_fontsLib = std::move(lib);
    doc = std::make_unique<TPDFDocument>("words.xml", false, "");
  }
  void TearDown() override {
    doc.reset();
    dir.reset();
    releaseInstances();
  }

  // The document's key of a face of the test library.
  std::int32_t keyOf(const std::string& family, FontSubset mode = FontSubset::Standard) {
    TFont* f = fonts->find(family, Weight::Normal, Style::Normal);
    EXPECT_NE(f, nullptr) << family;
    return f ? doc->toSubsets(f, mode, "") : 0;
  }
  // A text spec in the face at the size.
  STextSpecs specs(const std::string& family, float size, std::int32_t tracking = 0) {
    STextSpecs s;
    s.fontFamily = family;
    s.font = SFont::create(keyOf(family, family == "dejavu sans" ? FontSubset::Cid : FontSubset::Standard), size);
    s.tracking = tracking;
    s.color = SColor("black");
    s.secondColor = SColor::absent();
    s.baselineShift = "normal";
    return s;
  }
  std::shared_ptr<TWordText> word(const std::string& text, const STextSpecs& s) {
    return std::make_shared<TWordText>(doc.get(), text, s, "", "", false);
  }
  std::string log() const { return pkg.log(); }
  bool logged(const std::string& text) const { return log().find(text) != std::string::npos; }
};

// The texts of a list of words.
inline std::vector<std::string> texts(const TWordList& words) {
  std::vector<std::string> out;
  for (const TWordPtr& w : words) out.push_back(w->text());
  return out;
}
