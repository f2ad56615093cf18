#pragma once
// Where the tiles of one background image go: its size from background-size and the
// image's pixels, its position in the box and the tiles of its repeat.
#include <cstdint>
#include <utility>
#include <vector>

#include "commons/consts.h"
#include "commons/graphics/point.h"
#include "commons/unit.h"

// The box a background image is drawn in.
struct SBackgroundBox {
  float left = 0.0f;
  float top = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
};

// Width and height in points of an image of pw x ph pixels for the requested width and
// height (a length, a percentage of the box, "auto" or missing).
std::pair<float, float> backgroundImageSize(const SUnit& width, const SUnit& height, std::int32_t pw,
                                            std::int32_t ph, const SBackgroundBox& box);

// The top-left corner of the image placed in the box.
SPoint backgroundImageOrigin(const SBackgroundBox& box, float w, float h, BackgroundPosition left,
                             BackgroundPosition top);

// The top-left corners of the tiles from the origin, rightwards and downwards over the
// box. A tile that is not a positive finite size gives none; at most a bounded number.
std::vector<SPoint> backgroundTiles(SPoint origin, float w, float h, const SBackgroundBox& box,
                                    BackgroundRepeat repeat);
