#pragma once
// The look of a text word: everything of its run's text spec that a word
// carries, and the run's link and link reference. It never changes once made, so all
// words of one run share one record (a paragraph of a million words holds a handful
// of looks, not a million copies).
#include <cstdint>
#include <memory>
#include <string>

#include "commons/consts.h"
#include "commons/graphics/color.h"
#include "commons/graphics/font.h"
#include "commons/graphics/textdecoration.h"

struct STextSpecs;
struct SWordLook;
using TWordLookPtr = std::shared_ptr<const SWordLook>;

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

  // The look of a run.
  static TWordLookPtr fromSpecs(const STextSpecs& specs);
  // A font alone: normal, no decoration, no tracking, standard subset, black on none.
  static TWordLookPtr fromFont(const SFont& font);
  // The same look at another font size.
  static TWordLookPtr withSize(const TWordLookPtr& look, float size);
  // The same look with these links (the look itself when it has them).
  static TWordLookPtr withLinks(const TWordLookPtr& look, const std::string& link, const std::string& linkRef);
};
