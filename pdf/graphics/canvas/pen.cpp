#include "pdf/graphics/canvas/pen.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>

#include "commons/textutil.h"
#include "pdf/graphics/canvas/canvas.h"
#include "pdf/graphics/canvas/operands.h"

namespace graphics {

TPen::TPen(TCanvas* canvas, const SLine& line) : canvas_(canvas), line_(line), widthPt_(line.width.pt()) {}

namespace {

// Every paint state starts with the default line: its width is read once.
float defaultWidth() {
  static const float points = SLine().width.pt();
  return points;
}

}  // namespace

TPen::TPen(TCanvas* canvas) : canvas_(canvas), widthPt_(defaultWidth()) {}

void TPen::color(const SColor& c) {
  if (line_.color == c) return;
  line_.color = c;
  if (c.enabled()) canvas_->operations(canvas_->strokeColourText(c));
}

void TPen::width(float w) {
  if (widthPt_ == w) return;
  // Boxes by the thousand set the same width: its text and points are kept (by the
  // bits, as -0 writes a sign that 0 does not).
  struct SLast {
    std::uint32_t bits = kNoNumberBits;
    SUnit unit;
    float points = kNoNumber;
  };
  thread_local SLast last;
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(w);
  if (bits != last.bits || isNoNumber(w)) {
    last.unit = SUnit(w);
    last.points = last.unit.pt();
    last.bits = bits;
  }
  line_.width = last.unit;
  widthPt_ = last.points;
  *canvas_ += std::make_unique<TLineWidthOp>(w, line_.style);
}

namespace {

// "n J" or "n j": the enumerations hold the PDF codes.
void writeCode(TCanvas& canvas, std::int32_t code, const char* op) {
  std::string text;
  addInt(text, code);
  text += op;
  canvas.operations(text);
}

}  // namespace

void TPen::cap(LineCapStyle c) {
  if (line_.cap == c) return;
  line_.cap = c;
  writeCode(*canvas_, static_cast<std::int32_t>(c), " J");
}

void TPen::join(LineJoinStyle j) {
  if (line_.join == j) return;
  line_.join = j;
  writeCode(*canvas_, static_cast<std::int32_t>(j), " j");
}

void TPen::style(LineStyle s) {
  if (line_.style == s) return;
  line_.style = s;
  canvas_->updateLineWidthStyleOp(s);
  const float w = widthPt_;
  std::string text;
  // A dash array of zeros is invalid: without a width the line is drawn solid.
  const bool sized = std::isfinite(w) && w > 0;
  if (s == LineStyle::Dashed && sized) {
    text += '[';
    addFixed(text, 6 * w, 3);
    text += "] 0 d";
  } else if (s == LineStyle::Dotted && sized) {
    text += '[';
    addFixed(text, w, 1);
    text += ' ';
    addFixed(text, 2 * w, 1);
    text += "] 0 d";
  } else {
    text = "[] 0 d";
  }
  canvas_->operations(text);
}

}  // namespace graphics
