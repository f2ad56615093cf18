#include "pdf/graphics/backgroundimage.h"

#include <cmath>

#include "commons/errors.h"

namespace {

// More tiles than this in one box are each smaller than anything a reader shows; the
// bound keeps a hostile size from filling memory (as for border images).
constexpr std::size_t kMaxTiles = 10000;

enum class Given { Missing, Auto, Length };

// A side without a number ("none", nothing) is missing.
Given kind(const SUnit& u) {
  if (unit(u.text) == Unit::Auto) return Given::Auto;
  try {
    const float n = SUnit::number(u.text);
    return n == n ? Given::Length : Given::Missing;
  } catch (const TException&) {
    return Given::Missing;
  }
}

// A length in points; a percentage is of the box's side, as CSS means it.
float points(const SUnit& u, float side) {
  try {
    if (unit(u.text) == Unit::Percent) {
      const float n = SUnit::number(u.text);
      return n != n ? 0.0f : n / 100.0f * side;
    }
    const float v = u.pt();
    return v != v ? 0.0f : v;
  } catch (const TException&) {
    return 0.0f;
  }
}

float pixelPoints(std::int32_t pixels) { return SUnit::PX(pixels).pt(); }

}  // namespace

std::pair<float, float> backgroundImageSize(const SUnit& width, const SUnit& height, std::int32_t pw,
                                            std::int32_t ph, const SBackgroundBox& box) {
  const Given W = kind(width), H = kind(height);
  const float fw = static_cast<float>(pw), fh = static_cast<float>(ph);
  if (W == Given::Length && H == Given::Length) return {points(width, box.width), points(height, box.height)};
  if (W == Given::Auto && H == Given::Auto) return {box.width, box.height};
  if (W == Given::Auto && H == Given::Missing) return {box.width, fh / fw * box.width};
  if (W == Given::Missing && H == Given::Auto) return {fw / fh * box.height, box.height};
  if (W == Given::Length) {
    const float w = points(width, box.width);
    return {w, fh / fw * w};
  }
  if (H == Given::Length) {
    const float h = points(height, box.height);
    return {fw / fh * h, h};
  }
  return {pixelPoints(pw), pixelPoints(ph)};
}

SPoint backgroundImageOrigin(const SBackgroundBox& box, float w, float h, BackgroundPosition left,
                             BackgroundPosition top) {
  float x = box.left, y = box.top;
  if (left == BackgroundPosition::End) x += box.width - w;
  else if (left == BackgroundPosition::Center) x += box.width / 2 - w / 2;
  if (top == BackgroundPosition::End) y += box.height - h;
  else if (top == BackgroundPosition::Center) y += box.height / 2 - h / 2;
  return {x, y};
}

std::vector<SPoint> backgroundTiles(SPoint origin, float w, float h, const SBackgroundBox& box,
                                    BackgroundRepeat repeat) {
  std::vector<SPoint> at;
  // A tile of no size would repeat for ever without covering anything.
  if (!(w > 0.0f) || !(h > 0.0f) || !std::isfinite(w) || !std::isfinite(h) || !std::isfinite(origin.x) ||
      !std::isfinite(origin.y))
    return at;
  const bool across = repeat == BackgroundRepeat::Repeat || repeat == BackgroundRepeat::RepeatX;
  const bool down = repeat == BackgroundRepeat::Repeat || repeat == BackgroundRepeat::RepeatY;
  const float right = origin.x + box.width, bottom = origin.y + box.height;
  float y = origin.y;
  do {
    float x = origin.x;
    do {
      at.emplace_back(x, y);
      x += w;
    } while (across && x < right && at.size() < kMaxTiles);
    y += h;
  } while (down && y < bottom && at.size() < kMaxTiles);
  return at;
}
