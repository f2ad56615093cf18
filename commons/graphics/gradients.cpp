/*
 * Copies the record, then converts stop colours in the copy only.
 */
#include "commons/graphics/gradients.h"

SGradient SGradientInfo::makeCopy(ColorSpace space) const {
  SGradient out = *this;
  for (SGradColor& stop : out.stops) stop.color.transform(space);
  out.colorSpace = space;
  return out;
}
