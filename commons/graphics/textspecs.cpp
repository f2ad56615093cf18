/*
 * Plain field-by-field copy behind both assignment operators of STextSpecs; a field added to the
 * struct needs a line here.
 */
#include "commons/graphics/textspecs.h"

void STextSpecs::assign(const STextSpecs& o) {
  weight = o.weight;
  fontStyle = o.fontStyle;
  decoration.assign(o.decoration);
  tracking = o.tracking;
  textTransform = o.textTransform;
  fontFamily = o.fontFamily;
  font = o.font;
  color = o.color;
  secondColor = o.secondColor;
  baselineShift = o.baselineShift;
  fontSubset = o.fontSubset;
  fontVariant = o.fontVariant;
}
