// The document's services for models and views: value formats, number generator
// sequences and IDs, list counters, titles by reference, file IDs, hyphenators, image
// numbers and page lookups with their warnings.
#include <map>
#include <memory>
#include <string>

#include "css/textstyles.h"
#include "outside/img/interface/imgformat.h"
#include "pdf/bindings/imagelib.h"
#include "pdf/hyphenation/hyphenator.h"
#include "pdf/production/page.h"
#include "tests/pdf/loading.h"
#include "tests/support/styled.h"

namespace {

class DocServices : public DocumentTest {
protected:
  std::unique_ptr<TTextStyle> style(const std::string& css) { return styled<TTextStyle>(css, nullptr, Tag::P); }
  bool logged(const std::string& text) const { return pkg.log().find(text) != std::string::npos; }
  int logCount(const std::string& text) const {
    const std::string log = pkg.log();
    int n = 0;
    for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
    return n;
  }
};

struct SFormatCase {
  const char* css;
  const char* text;
  const char* number;
  const char* date;
  const char* time;
};

TEST_F(DocServices, ValueFormats) {
  auto d = body("<p>x</p>");
  const SFormatCase cases[] = {
      {"format-number: 0.00", "3.14159", "3.14", "3.14159", "3.14159"},
      {"format-number: 0.00", "abc", "abc", "abc", "abc"},  // not a number: unchanged
      {"format-number: 0.00", "", "", "", ""},
      {"", "3.5", "3.5", "3.5", "3.5"},                      // no pattern
      {"format-date: d.m.Y", "2024-03-07", nullptr, "07.03.2024", nullptr},
      {"format-time: HH.mm", "08:30:00", nullptr, nullptr, "08.30"},
  };
  for (const SFormatCase& c : cases) {
    auto s = style(c.css);
    if (c.number) {
      std::string t = c.text;
      d->formatNumber(t, s.get());
      EXPECT_EQ(t, c.number) << c.css;
    }
    if (c.date) {
      std::string t = c.text;
      d->formatDate(t, s.get());
      EXPECT_EQ(t, c.date) << c.css;
    }
    if (c.time) {
      std::string t = c.text;
      d->formatTime(t, s.get());
      EXPECT_EQ(t, c.time) << c.css;
    }
  }
  std::string t = "12";
  d->formatNumber(t, nullptr);
  EXPECT_EQ(t, "12");
}

TEST_F(DocServices, ANumberPatternTheFormatterRefusesLeavesTheNumber) {
  auto d = body("<p>x</p>");
  auto s = style("format-number: ##");
  std::string t = "42";
  EXPECT_NO_THROW(d->formatNumber(t, s.get()));
  EXPECT_EQ(t, "42");
}

TEST_F(DocServices, NumberGeneratorSequences) {
  auto d = body("<p>x</p>");
  EXPECT_EQ(d->getNextNumberGenerator("fig", 5, NumberGeneratorMode::Inc, ""), "5");
  EXPECT_EQ(d->getNextNumberGenerator("fig", 5, NumberGeneratorMode::Inc, "first"), "6");
  EXPECT_EQ(d->getNextNumberGenerator("fig", 99, NumberGeneratorMode::Dec, ""), "5");
  EXPECT_EQ(d->getNextNumberGenerator("fig", 5, NumberGeneratorMode::Page, ""), "0");
  EXPECT_EQ(d->getNextNumberGenerator("down", -1, NumberGeneratorMode::Dec, ""), "-1");
  EXPECT_EQ(d->getNextNumberGenerator("down", -1, NumberGeneratorMode::Dec, ""), "-2");
  EXPECT_EQ(d->getNextNumberGenerator("tab", 1, NumberGeneratorMode::Toc, ""), "0");
  EXPECT_EQ(d->getNextNumberGenerator("tab", 1, NumberGeneratorMode::Inc, ""), "1");
  // A second generator with an ID already taken keeps the first value.
  EXPECT_EQ(d->getNextNumberGenerator("fig", 5, NumberGeneratorMode::Inc, "first"), "1");
  EXPECT_EQ(d->numberGeneratorIds().at("first"), 6);
  EXPECT_TRUE(logged("! ID 'first' is reserved by another NumberGenerator (ng) element")) << pkg.log();
  // The counter stays a 32-bit number at its ends.
  EXPECT_EQ(d->getNextNumberGenerator("max", 2147483647, NumberGeneratorMode::Inc, ""), "2147483647");
  EXPECT_EQ(d->getNextNumberGenerator("max", 0, NumberGeneratorMode::Inc, ""), "2147483647");
}

TEST_F(DocServices, OrderedListCounters) {
  auto d = body("<p>x</p>");
  d->initOLIndex("ol", 1);
  EXPECT_EQ(d->requestOLIndex("ol"), 1);
  EXPECT_EQ(d->requestOLIndex("ol"), 2);
  d->revertOLIndex("ol");
  EXPECT_EQ(d->requestOLIndex("ol"), 2);
  EXPECT_EQ(d->currentOLIndex("ol"), 3);
  d->initOLIndex("ol", 10);  // a list that counts already goes on counting
  EXPECT_EQ(d->requestOLIndex("ol"), 3);
  d->resetOLIndex("ol");
  d->initOLIndex("ol", 10);
  EXPECT_EQ(d->requestOLIndex("ol"), 10);
  d->revertOLIndex("unknown");
  d->resetOLIndex("unknown");
  EXPECT_EQ(d->currentOLIndex("unknown"), 0);
  EXPECT_EQ(d->requestOLIndex("unknown"), 0);
  // Counters are signed: a list may count up from below zero, and back.
  d->initOLIndex("zero", 0);
  d->revertOLIndex("zero");
  EXPECT_EQ(d->currentOLIndex("zero"), -1);
  d->initOLIndex("negative", -2);
  EXPECT_EQ(d->requestOLIndex("negative"), -2);
  EXPECT_EQ(d->requestOLIndex("negative"), -1);
}

TEST_F(DocServices, TitlesAreFoundInOrdinaryFramesOnly) {
  auto d = doc(documentXml("<page><region-body><title tagged=\"t1\">In a page</title></region-body></page>"
                           "<toc><region-body><title tagged=\"t1\">In the toc</title></region-body></toc>"
                           "<frame><region-body><p>x</p><title id=\"linked\" linkref=\"t2\">Linked</title>"
                           "<title id=\"first\" tagged=\"t1\">First</title></region-body></frame>"
                           "<frame><region-body><title tagged=\"t1\">Second</title></region-body></frame>"));
  TPDFObject* t1 = d->findTitleByRef("t1");
  ASSERT_NE(t1, nullptr);
  EXPECT_EQ(t1->getAttribute("id"), "first");
  TPDFObject* t2 = d->findTitleByRef("t2");
  ASSERT_NE(t2, nullptr);
  EXPECT_EQ(t2->getAttribute("id"), "linked");
  EXPECT_EQ(d->findTitleByRef("t3"), nullptr);
  EXPECT_EQ(d->findNumberGeneratorByRef("none"), nullptr);
}

TEST_F(DocServices, FileIdentifiers) {
  pkg.write("logo.png", "not really a picture");
  auto d = doc(documentXml("<files><file id=\"logo\" src=\"logo.png\"/></files>" + frame()));
  EXPECT_EQ(d->getFileSrcNameByID("logo"), "logo.png");
  EXPECT_EQ(d->getFileSrcNameByID(""), "");
  EXPECT_FALSE(logged("No file found by ID ''"));
  EXPECT_EQ(d->getFileSrcNameByID("missing"), "");
  EXPECT_TRUE(logged("! No file found by ID 'missing'")) << pkg.log();
}

TEST_F(DocServices, HyphenatorsOnlyWhenUsable) {
  auto d = body("<p>x</p>");
  EXPECT_EQ(d->hyphenator(""), nullptr);
  // Without patterns no language can be hyphenated; asking again tries again.
  EXPECT_EQ(d->hyphenator("en"), nullptr);
  EXPECT_EQ(d->hyphenator("en"), nullptr);
}

// An image library that knows sources whose content is a form, whatever their names.
class TFormsByContent : public TImageLib {
public:
  TFormsByContent() : TImageLib(LogOut::None) {
    for (const char* form : {"drawing.png", "chart.svg"}) forms_[form] = std::make_unique<TForm>();
  }
  TImageFormat* getBySource(const std::string& source) override {
    auto it = forms_.find(source);
    return it == forms_.end() ? nullptr : it->second.get();
  }

private:
  class TForm : public TImageFormat {
  public:
    bool isFormObject() const override { return true; }
  };
  std::map<std::string, std::unique_ptr<TImageFormat>> forms_;
};

TEST_F(DocServices, ImageNumbers) {
  std::unique_ptr<TImageLib> saved = std::move(g_imageLib);
  g_imageLib = std::make_unique<TFormsByContent>();
  auto d = body("<p>x</p>");
  EXPECT_EQ(d->getImageObjectNum("a.png"), 1u);
  EXPECT_EQ(d->getImageObjectNum("b.jpg"), 2u);
  EXPECT_EQ(d->getImageObjectNum("a.png"), 1u);
  // A picture named like a drawing is numbered with the pictures.
  EXPECT_EQ(d->getImageObjectNum("picture.svg"), 3u);
  // Forms, by their content, are numbered apart, from 1.
  EXPECT_EQ(d->getImageObjectNum("drawing.png"), 1u);
  EXPECT_EQ(d->getImageObjectNum("chart.svg"), 2u);
  EXPECT_EQ(d->getImageObjectNum("drawing.png"), 1u);
  EXPECT_EQ(d->getImageObjectNum("d.png"), 4u);
  g_imageLib = std::move(saved);
  EXPECT_EQ(d->getImage("a.png"), "");
}

TEST_F(DocServices, PageLookups) {
  auto d = body("<p>x</p>");
  for (std::uint32_t i = 1; i <= 2; ++i) {
    auto p = std::make_unique<SPage>();
    p->pageNumber = i;
    p->height = 800.0f + i;
    p->objectNumber = 10 * i;
    d->addPage(std::move(p));
  }
  EXPECT_EQ(d->getPageObjectNumber(2), 20u);
  EXPECT_FLOAT_EQ(d->getPageHeightWithPageNumber(1), 801.0f);
  EXPECT_EQ(d->getPageObjectNumber(0), 0u);
  EXPECT_TRUE(logged("! Invalid page number 0 for resoling page object")) << pkg.log();
  EXPECT_EQ(d->getPageObjectNumber(3), 0u);
  EXPECT_TRUE(logged("! Cant resolve page object for page number 3")) << pkg.log();
  EXPECT_EQ(d->getPageHeightWithPageNumber(0), 0.0f);
  EXPECT_TRUE(logged("! Invalid page number 0 for resoling page height")) << pkg.log();
  EXPECT_EQ(d->getPageHeightWithPageNumber(7), 0.0f);
  EXPECT_TRUE(logged("! Cant resolve page height for page number 7")) << pkg.log();
}

TEST_F(DocServices, ImportHashesAndDevices) {
  auto d = body("<p>x</p>");
  EXPECT_FALSE(d->hasImportHash("abc"));
  d->setImportHash("abc");
  d->setImportHash("abc");
  EXPECT_TRUE(d->hasImportHash("abc"));
  EXPECT_EQ(d->customDevices("printer"), "");
  d->setCustomDevice("printer", "cmyk");
  EXPECT_EQ(d->customDevices("printer"), "cmyk");
}

}  // namespace
