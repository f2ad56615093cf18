// Any bytes as document text: words registered with a font of each kind, the fonts'
// objects written. The ttf list never passes its 256 one-byte codes, every code it
// answers for one character fits a byte, and the width walk of the writers ends.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "commons/objects.h"
#include "pdf/docfonts/docfontcid.h"
#include "pdf/docfonts/docfontttf.h"
#include "pdf/document/document.h"
#include "tests/docfonts/fakefonts.h"

namespace {

// Widths in a flat table: the writers walk up to 65,535 codes.
class TFuzzFont : public TFakeFont {
public:
  std::vector<std::uint16_t> flat = std::vector<std::uint16_t>(0x10000, 0);
  std::unique_ptr<TFont> copy() const override { return std::make_unique<TFuzzFont>(*this); }
  int getCharWidth(int code) const override { return code >= 0 && code < 0x10000 ? flat[code] : 0; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static TFakeFontsScope scope;
  TFakeFontsLib& lib = scope.lib();
  if (lib.fonts.empty()) {
    for (const char* key : {"t", "c", "f", "s"}) {
      auto f = std::make_unique<TFuzzFont>();
      f->key = key;
      lib.add(std::move(f));
    }
  }
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Widths from the input's first bytes, so the W arrays take many shapes.
  for (const char* key : {"c", "f"}) {
    auto& f = static_cast<TFuzzFont&>(*lib.fonts[key]);
    std::fill(f.flat.begin(), f.flat.end(), std::uint16_t{0});
    for (std::size_t i = 0; i + 1 < std::min<std::size_t>(size, 64); i += 2)
      f.flat[0x20 + i / 2] = data[i] % 4 == 0 ? 0 : static_cast<std::uint16_t>(500 + data[i + 1] % 3);
  }
  TPDFDocument doc("fuzz.xml", false, "");
  const FontSubset modes[] = {FontSubset::Ttf, FontSubset::Cid, FontSubset::Full, FontSubset::Standard};
  const char* keys[] = {"t", "c", "f", "s"};
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != ' ') continue;
    const std::string_view word = text.substr(start, i - start);
    for (int k = 0; k < 4; ++k) doc.toSubsets(lib.fonts[keys[k]].get(), modes[k], word);
    start = i + 1;
  }
  auto* ttf = dynamic_cast<TDocFontTTF*>(doc.getFontByKey(1));
  if (!ttf || ttf->charList().size() > TDocFontTTF::kMaxCodes) std::abort();
  for (std::size_t i = 0; i + 3 < size && i < 64; i += 4)
    if (ttf->toSubsets(text.substr(i, 1)) > 255) std::abort();
  TObjects objects;
  for (std::int32_t key = 1; key <= 4; ++key) doc.getFontByKey(key)->objSpecs(objects);
  return 0;
}
