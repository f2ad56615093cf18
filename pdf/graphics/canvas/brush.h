#pragma once
// The filling state of a paint state: the painting letter and the fill colour.
#include "commons/consts.h"
#include "commons/graphics/color.h"
#include "commons/graphics/line.h"

namespace graphics {

class TCanvas;

class TBrush final {
public:
  // The line is not used.
  TBrush(TCanvas* canvas, const SLine& line);
  explicit TBrush(TCanvas* canvas);
  TBrush(const TBrush&) = delete;
  TBrush& operator=(const TBrush&) = delete;
  virtual ~TBrush() = default;

  virtual BrushMode mode() const { return mode_; }
  // Kept for the next painting operator; writes nothing.
  virtual void mode(BrushMode m) { mode_ = m; }
  virtual const SColor& color() const { return color_; }
  // A changed colour is written as a fill colour unless the brush only strokes.
  virtual void color(const SColor& c);

private:
  TCanvas* canvas_;
  BrushMode mode_ = BrushMode::Nothing;
  SColor color_;
};

}  // namespace graphics
