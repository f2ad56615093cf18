#pragma once
// The stroking state of a paint state: each setter writes its operator only when the
// value changes.
#include "commons/graphics/color.h"
#include "commons/graphics/line.h"

namespace graphics {

class TCanvas;

class TPen final {
public:
  TPen(TCanvas* canvas, const SLine& line);
  // The pen of the default line.
  explicit TPen(TCanvas* canvas);
  TPen(const TPen&) = delete;
  TPen& operator=(const TPen&) = delete;
  virtual ~TPen() = default;

  // The line is the one last written.
  virtual bool opEquals(const SLine& line) const { return line_ == line; }
  virtual const SLine& line() const { return line_; }
  virtual const SColor& color() const { return line_.color; }
  // "RG", "K", "G" or "SCN" for a colour that is drawn.
  virtual void color(const SColor& c);
  // Points, as kept in the line ("%.2fpt").
  virtual float width() const { return widthPt_; }
  // "w"; a double line's width operator writes a third.
  virtual void width(float w);
  virtual LineCapStyle cap() const { return line_.cap; }
  virtual void cap(LineCapStyle c);
  virtual LineJoinStyle join() const { return line_.join; }
  virtual void join(LineJoinStyle j);
  virtual LineStyle style() const { return line_.style; }
  // The dash pattern for the current width; corrects the width operator already written.
  virtual void style(LineStyle s);

private:
  TCanvas* canvas_;
  SLine line_;
  float widthPt_;
};

}  // namespace graphics
