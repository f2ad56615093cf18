#pragma once
// Words measured with real fonts: a package with an initialised library, a fonts
// library of three faces (Courier and Helvetica as standard fonts, DejaVu Sans read
// from its TrueType file) that records what is asked of it, and a document whose font
// registry gives the words their keys.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "commons/core/buffer.h"
#include "commons/graphics/textspecs.h"
#include "commons/platform.h"
#include "fnt/font.h"
#include "fnt/fontcourierstand.h"
#include "fnt/fontcustom.h"
#include "fnt/fonthelveticastand.h"
#include "fnt/fontslib.h"
#include "pdf/docparser.h"
#include "pdf/document.h"
#include "pdf/libmain.h"
#include "pdf/words/wordcollection.h"
#include "pdf/words/wordtext.h"
#include "tests/pdf/package.h"

inline const char* kDejaVuSansFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A fonts library that holds a few faces and records every request.
class TTestFontsLib : public TFontsLib {
public:
  struct SRequest {
    std::string family;
    Weight weight;
    Style style;
    bool standard;
    bool operator==(const SRequest&) const = default;
  };

  TTestFontsLib() : TFontsLib(LogOut::Quiet) {
    add("courier", Weight::Normal, Style::Normal, std::make_unique<TFontCourierStandard>());
    add("helvetica", Weight::Normal, Style::Normal, std::make_unique<TFontHelveticaStandard>());
    auto dejavu = std::make_unique<TFontCustom>();
    std::unique_ptr<TBuffer> file = TBuffer::loadFromFile(kDejaVuSansFile);
    if (file && file->size() > 0) {
      dejavu->parse(*file);
      dejavu->initialize("dejavu sans-normal-normal");
      add("dejavu sans", Weight::Normal, Style::Normal, std::move(dejavu));
    }
  }

  void add(const std::string& family, Weight w, Style s, std::unique_ptr<TFont> font) {
    fonts_[{family, w, s}] = std::move(font);
  }
  // Makes a face of the family answer for another weight and style too.
  void alias(const std::string& family, Weight w, Style s, const std::string& to) {
    aliases_[{family, w, s}] = to;
  }

  TFont* loadFont(const std::string& family, Weight w, Style s, bool standard) override {
    requests.push_back({family, w, s, standard});
    auto a = aliases_.find({family, w, s});
    if (a != aliases_.end()) return find(a->second, Weight::Normal, Style::Normal);
    return find(family, w, s);
  }
  TFont* getFontByStyleKey(const std::string& key) override {
    for (auto& [id, f] : fonts_)
      if (f->fontStyleKey() == key) return f.get();
    return nullptr;
  }
  TFont* getCopyOfFont(const std::string& key) override {
    TFont* f = getFontByStyleKey(key);
    return f ? f->copy().release() : nullptr;
  }
  TFont* find(const std::string& family, Weight w, Style s) {
    auto it = fonts_.find({family, w, s});
    return it == fonts_.end() ? nullptr : it->second.get();
  }

  std::vector<SRequest> requests;

private:
  std::map<std::tuple<std::string, Weight, Style>, std::unique_ptr<TFont>> fonts_;
  std::map<std::tuple<std::string, Weight, Style>, std::string> aliases_;
};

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
  // A text specification in the face at the size.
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
