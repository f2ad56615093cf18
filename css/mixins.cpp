// The getters of the property mixins.
#include "css/mixins.h"

#include "css/style.h"
#include "css/viewstyle.h"

namespace {
const std::string kEmpty;
}

Weight IFonts::fontWeight() {
  static const TStyleKey key("font-weight");
  TStyle* s = style();
  if (const std::int32_t* hit = s->findInts(key)) return static_cast<Weight>(*hit);
  static const std::string longhand = "font-weight", shorthand = "font", normal = "normal";
  Weight weight = Weight::Normal;
  // Only a view-style parent hands its weight down; the look-up runs once per style.
  if (auto* parentView = dynamic_cast<TViewStyle*>(s->parent())) weight = parentView->fontWeight();
  if (s->hasProperty(longhand, kEmpty)) {
    weight = str2Weight(s->getValue(longhand, 0, kEmpty, -1, true, 0));
  } else if (s->hasProperty(shorthand, kEmpty)) {
    const int position = s->findWeightValue(shorthand);
    if (position >= 0) weight = str2Weight(s->getValue(shorthand, position, normal, -1, true, 0));
  }
  return static_cast<Weight>(s->ints(key, static_cast<std::int32_t>(weight)));
}
