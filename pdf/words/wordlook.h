#pragma once
// The look of a text word: everything of its run's text spec that a word
// carries, and the run's link and link reference. It never changes once made, so all
// words of one run share one record (a paragraph of a million words holds a handful
// of looks, not a million copies).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "commons/consts.h"
#include "commons/graphics/color.h"
#include "commons/graphics/font.h"
#include "commons/graphics/textdecoration.h"

class TDocFont;
class TFont;
class TPDFDocument;
struct STextSpecs;
struct SWordLook;
using TWordLookPtr = std::shared_ptr<const SWordLook>;

// What measuring the words of a look keeps of its document font (see TWordText): the
// font, and the advances of the ASCII characters at the look's size and tracking, so
// that a word of them is measured by a table walk.
struct SLookMeasures {
  // The document whose font of the look's key these are of, while TDocFont::generation()
  // is still the one noted.
  const TPDFDocument* doc = nullptr;
  std::uint64_t generation = 0;
  TDocFont* docFont = nullptr;
  const TFont* font = nullptr;
  bool kernData = false;
  // The descent in points; NaN until asked.
  float descent;
  float ascii[128];
};

// The measures of a look, made on its first measuring. A copy of a look (another size,
// other links) starts without them.
class TLookMeasures {
public:
  TLookMeasures() = default;
  TLookMeasures(const TLookMeasures&) {}
  TLookMeasures& operator=(const TLookMeasures&) {
    measures_.reset();
    return *this;
  }
  // The measures when they are of the document in this generation, else null.
  SLookMeasures* of(const TPDFDocument* doc, std::uint64_t generation) const {
    SLookMeasures* m = measures_.get();
    return m && m->doc == doc && m->generation == generation ? m : nullptr;
  }
  SLookMeasures& get() const {
    if (!measures_) measures_ = std::make_unique<SLookMeasures>();
    return *measures_;
  }

private:
  mutable std::unique_ptr<SLookMeasures> measures_;
};

struct SWordLook {
  Weight fontWeight = Weight::Normal;
  Style fontStyle = Style::Normal;
  FontVariant fontVariant = FontVariant::Normal;
  STextDecoration decoration;
  std::int32_t tracking = 0;  // thousandths of the font size, added to every advance
  SFont font;
  FontSubset fontSubset = FontSubset::Standard;
  SColor color;
  SColor backgroundColor;
  std::string baselineShift = "normal";
  std::string link;     // target of an outgoing link
  std::string linkRef;  // the name under which the text is a link target
  // Never compared: a look's words are measured on the thread that made it.
  TLookMeasures measures;

  // The look of a run.
  static TWordLookPtr fromSpecs(const STextSpecs& specs);
  // A font alone: normal, no decoration, no tracking, standard subset, black on none.
  static TWordLookPtr fromFont(const SFont& font);
  // The same look at another font size.
  static TWordLookPtr withSize(const TWordLookPtr& look, float size);
  // The same look with these links (the look itself when it has them).
  static TWordLookPtr withLinks(const TWordLookPtr& look, std::string_view link, std::string_view linkRef);
  // The same look without links (the look itself when it has none).
  static TWordLookPtr withoutLinks(const TWordLookPtr& look) {
    return look->link.empty() && look->linkRef.empty() ? look : withLinks(look, {}, {});
  }
};
