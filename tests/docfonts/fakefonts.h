/*
 * Replaces the global fonts library with an in-memory one whose fonts answer from plain public
 * fields. A test opens a TFakeFontsScope, adds TFakeFont objects to its lib(), and code that asks
 * g_fontsLib for a style key then gets either the registered font or a new copy of it. Copies
 * share the live counter and the record of the last subset with their original, so a test can
 * inspect what happened to a copy it never sees. The other fields are copied by value, so later
 * changes to the original do not reach an existing copy.
 */
#pragma once
// Fonts whose every answer a test chooses, served by a stand-in for the fonts library's
// proxy, so the document fonts can be driven to each edge.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "commons/nonumber.h"
#include "fnt/font.h"
#include "fnt/fontslib.h"

// Counts the copies alive: each copy of a font made for writing must be destroyed.
struct SCopyCounter {
  std::shared_ptr<int> live = std::make_shared<int>(0);
  bool isCopy = false;
  SCopyCounter() = default;
  // Joins the original's counter and marks itself as a copy, so the original is not counted. After
  // two copies and one destruction *live is 1; it returns to 0 once no copy is left.
  SCopyCounter(const SCopyCounter& o) : live(o.live), isCopy(true) { ++*live; }
  SCopyCounter& operator=(const SCopyCounter&) = delete;
  ~SCopyCounter() {
    if (isCopy) --*live;
  }
};

class TFakeFont : public TFont {
public:
  SCopyCounter copies;
  std::string key = "fake-normal-normal";
  std::string ps = "FakeSans";
  std::string family = "Fake Sans";
  bool standard = false;
  float typoAsc = 900, typoDesc = -200, hheaAsc = 950, hheaDesc = -250, cap = 700, xh = 500;
  float ulThick = 50, ulPos = -100, angle = 0;
  float box[4] = {-100, -200, 1000, 900};
  int fontFlags = 32;
  int stem = 80;
  std::uint16_t defWidth = 600, missWidth = 1229;
  std::map<int, int> widths;  // other codes: 0
  bool kerns = false;
  bool subsetFails = false;
  // What the subsets were asked for (shared by copies, which the writers use).
  std::shared_ptr<std::vector<std::uint16_t>> lastSubset = std::make_shared<std::vector<std::uint16_t>>();
  int maxUni = 0;

  TFakeFont() = default;
  TFakeFont(const TFakeFont& o) = default;

  std::unique_ptr<TFont> copy() const override { return std::make_unique<TFakeFont>(*this); }
  const std::string& postscriptName() const override { return ps; }
  const std::string& fontStyleKey() const override { return key; }
  const std::string& familyName() const override { return family; }
  bool isStandard() const override { return standard; }
  std::uint16_t defaultWidth() const override { return defWidth; }
  std::uint16_t missingWidth() const override { return missWidth; }
  int maxSubsetUniChar() const override { return maxUni; }
  int flags() const override { return fontFlags; }
  float italicAngle() const override { return angle; }
  int stemV() const override { return stem; }
  float underlinePosition() const override { return ulPos; }
  float underlineThickness() const override { return ulThick; }
  bool hasKernData() const override { return kerns; }
  int getCharWidth(int code) const override {
    auto it = widths.find(code);
    return it == widths.end() ? 0 : it->second;
  }
  float typoAscender() const override { return typoAsc; }
  float hheaAscender() const override { return hheaAsc; }
  float typoDescender() const override { return typoDesc; }
  float hheaDescender() const override { return hheaDesc; }
  float capHeight() const override { return cap; }
  float xHeight() const override { return xh; }
  float bbox(Box b) const override { return box[static_cast<int>(b)]; }
  // The two answers differ so that a test can tell whether the full map or the subset's map was
  // asked for.
  TBytes getCid2GidMap(bool full) const override { return full ? TBytes{9, 9} : TBytes{0, 0, 0, 1}; }
  std::unique_ptr<TBuffer> repackage() override {
    if (subsetFails) return nullptr;
    return std::make_unique<TBuffer>(std::string_view("WHOLE"));
  }
  std::unique_ptr<TBuffer> makeSubsetCID(const std::vector<std::uint16_t>& codes) override {
    if (subsetFails) return nullptr;
    *lastSubset = codes;
    // Worked out anew for each CID subset: codes 65 and 233 give 233, an empty list gives 0. The
    // value stays on the font that made the subset, so a copy's result does not show on its
    // original.
    maxUni = 0;
    for (std::uint16_t c : codes) maxUni = std::max<int>(maxUni, c);
    return std::make_unique<TBuffer>(std::string_view("CIDSUBSET"));
  }
  std::unique_ptr<TBuffer> makeSubset(const std::vector<std::uint16_t>& codes) override {
    if (subsetFails) return nullptr;
    *lastSubset = codes;
    return std::make_unique<TBuffer>(std::string_view("SUBSET"));
  }
};

// The proxy's two font services over fonts the test registers.
class TFakeFontsLib : public TFontsLib {
public:
  TFakeFontsLib() : TFontsLib(LogOut::Quiet) {}
  std::map<std::string, std::unique_ptr<TFakeFont>> fonts;
  int copiesMade = 0;
  int lookups = 0;

  TFakeFont& add(std::unique_ptr<TFakeFont> f) {
    TFakeFont& ref = *f;
    // The key must be set before the font is added. Reading f->key here is sound because std::move
    // only casts; ownership passes inside the assignment, after both operands are evaluated. ref
    // stays valid since the font itself does not move.
    fonts[f->key] = std::move(f);
    return ref;
  }
  TFont* getCopyOfFont(const std::string& styleKey) override {
    auto it = fonts.find(styleKey);
    if (it == fonts.end()) return nullptr;
    ++copiesMade;
    // Ownership passes to the caller, who must destroy the copy; getFontByStyleKey only lends the
    // registered font.
    return it->second->copy().release();
  }
  TFont* getFontByStyleKey(const std::string& styleKey) override {
    ++lookups;
    auto it = fonts.find(styleKey);
    return it == fonts.end() ? nullptr : it->second.get();
  }
};

// Installs a stand-in proxy as g_fontsLib for a scope.
class TFakeFontsScope {
public:
  TFakeFontsScope() : old_(std::move(g_fontsLib)) {
    auto lib = std::make_unique<TFakeFontsLib>();
    lib_ = lib.get();
    g_fontsLib = std::move(lib);
  }
  ~TFakeFontsScope() { g_fontsLib = std::move(old_); }
  TFakeFontsScope(const TFakeFontsScope&) = delete;
  TFakeFontsScope& operator=(const TFakeFontsScope&) = delete;
  TFakeFontsLib& lib() { return *lib_; }

private:
  std::unique_ptr<TFontsLib> old_;
  TFakeFontsLib* lib_;
};
