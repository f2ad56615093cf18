// Hostile texts through the drawing surface: transform functions as a style sheet gives
// them and text as a document gives it, drawn in every string form, alignment, tracking
// and small capitals. The page must stay balanced and never hold "nan" or "inf".
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pdf/graphics/paper.h"
#include "pdf/production/page.h"
#include "pdf/words/word.h"
#include "pdf/words/wordspace.h"
#include "tests/fuzz/pdf/streamcheck.h"
#include "tests/support/drawdoc.h"

namespace {

// Every byte pair kerns a little, so that numbers fall everywhere, inside characters too.
class TFuzzFont : public TFont {
public:
  explicit TFuzzFont(std::string key) : key_(std::move(key)) {}
  TFuzzFont(const TFuzzFont& o) : TFont(o), key_(o.key_) {}
  std::unique_ptr<TFont> copy() const override { return std::make_unique<TFuzzFont>(*this); }
  const std::string& fontStyleKey() const override { return key_; }
  bool hasKernData() const override { return true; }
  // The remainder less 3 stays within -3 to 3: for 65 and 66, 2081 % 7 is 2, which gives -1.
  int getKernSpace(std::uint32_t a, std::uint32_t b) const override { return static_cast<int>((a * 31 + b) % 7) - 3; }
  int getCharWidth(int c) const override { return 300 + c % 400; }

private:
  std::string key_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  // The first line is the transform and the rest, further newlines included, is the text; without
  // a newline the whole input is the transform and the text is empty.
  const std::size_t cut = input.find('\n');
  const std::string transform = input.substr(0, cut);
  const std::string text = cut == std::string::npos ? std::string() : input.substr(cut + 1);
  // The options share a byte with the input's first character: 'r' (114) means no tracking, small
  // capitals, automatic kerning and size 11.
  const std::uint8_t flags = size ? data[0] : 0;

  SFontsLibGuard fonts;
  TDrawDocument doc;
  // Paired with modes by index, so both lists must keep the same order.
  TFont* faces[] = {fonts.proxy->add(std::make_unique<TFuzzFont>("cid-normal-normal")),
                    fonts.proxy->add(std::make_unique<TFuzzFont>("ttf-normal-normal")),
                    fonts.proxy->add(std::make_unique<TFuzzFont>("std-normal-normal"))};
  const FontSubset modes[] = {FontSubset::Cid, FontSubset::Ttf, FontSubset::Standard};
  SPage page;
  page.height = 842;
  TPaper paper(&doc);
  paper.setPage(&page);
  paper.beginPaintOrigon(nullptr);
  paper.beginByTransformRect({transform}, SRect{10, 20, 100, 50});
  graphics::TCanvas* c = paper.canvas();
  c->tracking(flags & 1 ? static_cast<std::int32_t>(flags) - 128 : 0);
  c->variant(flags & 2 ? FontVariant::SmallCaps : FontVariant::Normal);
  c->kerning(flags & 4 ? FontKerning::None : FontKerning::Auto);
  for (int i = 0; i < 3; ++i) {
    c->font(SFont::create(doc.toSubsets(faces[i], modes[i], text), (flags & 8) ? 0.0f : 11.0f));
    // The upper four bits rotate the mode against the font: 7 draws faces[0] in modes[1], while a
    // multiple of 3 keeps the pair together.
    paper.textOut(5, 5, text, modes[(i + flags / 16) % 3]);
    paper.textOutStretch(5, 5, 50, text, modes[i]);
    std::vector<std::unique_ptr<TWord>> owned;
    std::vector<TWord*> line;
    std::size_t from = 0;
    // With <=, an empty text or one ending in a blank still yields a last, empty word; from then
    // becomes size + 1 and the loop ends.
    while (from <= text.size()) {
      const std::size_t blank = std::min(text.find(' ', from), text.size());
      owned.push_back(std::make_unique<TWordText>(&doc, text.substr(from, blank - from), c->structFont(), "", ""));
      owned.push_back(std::make_unique<TWordSpace>(&doc, c->structFont(), false));
      line.push_back(owned[owned.size() - 2].get());
      line.push_back(owned.back().get());
      from = blank + 1;
    }
    // Copied before the first print, so the right-aligned pass starts from the full list whatever
    // happens to line; both lists point at the words held by owned.
    std::vector<TWord*> again = line;
    paper._printLine(line, TextAlign::Justify, modes[i]);
    paper._printLine(again, TextAlign::Right, modes[i]);
  }
  // One call closes the transform and one the origin opened before it; checkDrawnPage traps if the
  // states do not balance.
  paper.endPaint();
  paper.endPaint();
  checkDrawnPage(paper);
  return 0;
}
