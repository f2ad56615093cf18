// Any text split into words and measured: the first byte picks the face, the text
// transform, small capitals and kerning; the rest is the text. Every word is measured,
// cut at its hyphens and at fixed hyphenation points, and the collection is consumed,
// reverted and reset. Widths must stay finite.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "pdf/production/docparser.h"
#include "pdf/document/document.h"
#include "pdf/hyphenation/hyphenator.h"
#include "pdf/words/wordcollection.h"
#include "pdf/words/wordssplitter.h"
#include "pdf/words/wordtext.h"
#include "tests/words/testfonts.h"

namespace {

class TEveryOther : public THyphenator {
public:
  TEveryOther() : THyphenator("xx") { initialized_ = true; }
  std::vector<std::int32_t> getHyphensIndexesByWord(const std::string& word) override {
    std::vector<std::int32_t> at;
    for (std::int32_t i = 2; i < static_cast<std::int32_t>(word.size()) && at.size() < 64; i += 2) at.push_back(i);
    return at;
  }
};

void check(float v) {
  if (!std::isfinite(v)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > 1 << 16) return 0;
  static bool ready = [] {
    g_fontsLib = std::make_unique<TTestFontsLib>();
    return true;
  }();
  (void)ready;
  const std::uint8_t mode = data[0];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  static const char* families[] = {"courier", "helvetica", "dejavu sans", "missing"};

  TPDFDocument doc("fuzz.xml", false, "");
  TWordCollection words((mode & 0x40) != 0);
  SDocParser parser(&doc);
  parser.textSpecs.fontFamily = families[mode & 3];
  parser.textSpecs.fontSubset = (mode & 3) == 2 ? FontSubset::Cid : FontSubset::Standard;
  parser.textSpecs.textTransform = static_cast<TextTransform>((mode >> 2) & 3);
  parser.textSpecs.fontVariant = (mode & 0x10) ? FontVariant::SmallCaps : FontVariant::Normal;
  parser.textSpecs.tracking = (mode & 0x20) ? -70 : 0;
  parser.continuingWord = (mode & 0x80) != 0;
  parser.words(&words);
  g_wordsSplitter(parser, text, nullptr);

  TEveryOther hyphenator;
  for (const TWordPtr& w : words.all()) {
    check(w->width());
    check(w->groupWidth());
    check(w->height());
    (void)w->to_string();
    if (TWordText* t = w->asWordText()) {
      check(t->getDescent());
      check(t->getXHeight());
      for (const TWordPtr& p : t->splitByHyphenator(&hyphenator, Hyphens::Auto)) check(p->width());
      for (const TWordPtr& p : t->splitByHyphenator(nullptr, Hyphens::Manual)) check(p->width());
      check(t->copyForCut()->width());
      t->removeLastChar();
      check(t->width());
    }
  }
  while (words.hasWords()) words.wordDone();
  words.revert();
  words.reset();
  return 0;
}
