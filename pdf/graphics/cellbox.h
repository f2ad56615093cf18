#pragma once
// The four margins, paddings or spaces of a box, in points.
#include "css/consts.h"

struct SCellBox {
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
  float left = 0.0f;

  // The box as seen after turning the content by the orientation.
  SCellBox referenceOrientation(ReferenceOrientation ro) const {
    switch (ro) {
      case ReferenceOrientation::R90:
      case ReferenceOrientation::RMinus270: return {right, bottom, left, top};
      case ReferenceOrientation::R180: return {bottom, left, top, right};
      case ReferenceOrientation::R270:
      case ReferenceOrientation::RMinus90: return {left, top, right, bottom};
      default: return *this;
    }
  }

  bool operator==(const SCellBox&) const = default;
};
