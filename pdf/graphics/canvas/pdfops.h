#pragma once
// Content-stream operators: one object per operator (or operator group) of a page.
// Single operators stand on a line of their own; the others are fragments that the
// canvas glues onto the line before them ("[(Hel)-20(lo)] TJ"). Numbers are formatted
// when the page's stream is written, straight into its buffer.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "commons/consts.h"
#include "commons/core/recycler.h"
#include "commons/graphics/line.h"
#include "commons/graphics/point.h"
#include "commons/nonumber.h"

class TPDFDocument;

// What an operator is, for the canvas's look-backs without casts.
enum class OpKind : std::uint8_t {
  Plain,
  Single,
  Comment,
  BeginPaint,
  EndPaint,
  FillRect,
  Rectangle,
  Ellipse,
  RasterImage,
  VectorImage,
  Clipping,
  MoveTo,
  LineTo,
  Arc,
  LineWidth,
  Stroke,
  Paint,
  Fill,
  BeginText,
  EndText,
  Spacing,
  SpacingTJ,
  String,
  TextPosition,
  FontAndSize,
  ArrayOpen,
  ArrayClose,
};

// Operators that end the current path: it has been painted (or thrown away by "n").
inline bool isPaintingOp(OpKind k) {
  switch (k) {
    case OpKind::FillRect:
    case OpKind::Ellipse:
    case OpKind::Clipping:
    case OpKind::Stroke:
    case OpKind::Paint:
    case OpKind::Fill:
      return true;
    default:
      return false;
  }
}
inline bool isLineDrawOp(OpKind k) { return k == OpKind::MoveTo || k == OpKind::LineTo || k == OpKind::Arc; }

// 0 for the unset value, every other value unchanged.
inline float guarded(float v) { return isNoNumber(v) ? 0.0f : v; }

class TPDFOps {
public:
  // A page's operators come by the thousand and go with it: recycled rooms.
  static void* operator new(std::size_t bytes) { return recycler::allocate(bytes); }
  static void operator delete(void* p, std::size_t bytes) noexcept { recycler::deallocate(p, bytes); }

  explicit TPDFOps(std::string text = {}) : ops_(std::move(text)) {}
  TPDFOps(const TPDFOps&) = delete;
  TPDFOps& operator=(const TPDFOps&) = delete;
  virtual ~TPDFOps() = default;

  // Stands on a line of its own: nothing is glued to it and it is glued to nothing.
  virtual bool single() const { return false; }
  // Draws a segment of the current path (line-to and curve).
  virtual bool drawing() const { return false; }
  // Appends the operator's content-stream text.
  virtual void render(std::string& out) const { out += ops_; }
  // +1 after "q" and "BT", -1 for "Q" and "ET".
  virtual int tabs() const { return 0; }
  // Appends with no separator.
  void addAsArray(std::string_view bytes) { ops_.append(bytes); }
  virtual OpKind kind() const { return OpKind::Plain; }
  // The text ends with a number, so that a number glued after it needs a blank.
  virtual bool endsWithNumber() const;

  void operations(std::string& out) const { render(out); }
  std::string operations() const {
    std::string s;
    render(s);
    return s;
  }
  // Appends the text after one blank unless either side already has one at the joint;
  // nothing for an empty text or a single operator.
  TPDFOps& operator+=(std::string_view text);
  const std::string& ops() const { return ops_; }
  // The appended text, for the canvas that glues fragments and takes them back.
  std::string& opsText() { return ops_; }

protected:
  std::string ops_;
};

class TPDFSingleOps : public TPDFOps {
public:
  explicit TPDFSingleOps(std::string text) : TPDFOps(std::move(text)) {}
  bool single() const override { return true; }
  OpKind kind() const override { return OpKind::Single; }
};

class TPDFCommentOp : public TPDFSingleOps {
public:
  explicit TPDFCommentOp(std::string comment);
  void render(std::string& out) const override;
  OpKind kind() const override { return OpKind::Comment; }
  const std::string& comment() const { return comment_; }

private:
  std::string comment_;
};

class TBeginPaintOp : public TPDFOps {
public:
  TBeginPaintOp() : TPDFOps("q") {}
  bool single() const override { return true; }
  int tabs() const override { return 1; }
  OpKind kind() const override { return OpKind::BeginPaint; }
};

class TEndPaintOp : public TPDFOps {
public:
  TEndPaintOp() : TPDFOps("Q") {}
  bool single() const override { return true; }
  int tabs() const override { return -1; }
  OpKind kind() const override { return OpKind::EndPaint; }
};

// "x y w h re" and the painting letter.
class TFillRectOps : public TPDFOps {
public:
  TFillRectOps(float x, float y, float width, float height, BrushMode mode);
  bool single() const override { return true; }
  void render(std::string& out) const override;
  OpKind kind() const override { return OpKind::FillRect; }
  BrushMode mode() const { return mode_; }

protected:
  float x_, y_, width_, height_;
  BrushMode mode_;
};

// A rectangle path without painting; with an inset, a second one moved in on every side.
class TRectangleOps : public TFillRectOps {
public:
  TRectangleOps(float x, float y, float width, float height, float inset = kNoNumber);
  void render(std::string& out) const override;
  OpKind kind() const override { return OpKind::Rectangle; }

private:
  float inset_;
};

// An ellipse of four Bezier arcs and the painting letter.
class TFilledEllipseOps : public TPDFOps {
public:
  TFilledEllipseOps(float cx, float cy, float rx, float ry, BrushMode mode, float inset = kNoNumber);
  bool single() const override { return true; }
  void render(std::string& out) const override;
  OpKind kind() const override { return OpKind::Ellipse; }
  // The closed path of the ellipse; each piece ends with a blank.
  virtual void _operations(std::string& out, float cx, float cy, float rx, float ry) const;

protected:
  float cx_, cy_, rx_, ry_;
  BrushMode mode_;
  float inset_;
};

// The outline, with a second one whose radii are smaller by the inset, and "S".
class TEllipseOps : public TFilledEllipseOps {
public:
  TEllipseOps(float cx, float cy, float rx, float ry, float inset = kNoNumber);
  void render(std::string& out) const override;
};

class TFilledCircleOps : public TFilledEllipseOps {
public:
  TFilledCircleOps(float cx, float cy, float radius, BrushMode mode)
      : TFilledEllipseOps(cx, cy, radius, radius, mode) {}
};

class TCircleOps : public TEllipseOps {
public:
  TCircleOps(float cx, float cy, float radius, float inset = kNoNumber) : TEllipseOps(cx, cy, radius, radius, inset) {}
};

// "w 0 0 -h x y cm /In Do": the unit square flipped back on the top-down page.
class TRasterImageOps : public TPDFOps {
public:
  TRasterImageOps(float width, float height, float x, float y, std::uint64_t number);
  bool single() const override { return true; }
  void render(std::string& out) const override;
  OpKind kind() const override { return OpKind::RasterImage; }

protected:
  float width_, height_, x_, y_;
  std::uint64_t number_;
};

// The same for a form: "/FOn Do" with three decimals.
class TVectorImageOps : public TRasterImageOps {
public:
  using TRasterImageOps::TRasterImageOps;
  void render(std::string& out) const override;
  OpKind kind() const override { return OpKind::VectorImage; }
};

class TClippingOp : public TPDFOps {
public:
  TClippingOp() : TPDFOps("W n") {}
  bool single() const override { return true; }
  OpKind kind() const override { return OpKind::Clipping; }
};

// The base of the operators that carry a current point.
class TLineDrawOps : public TPDFOps {
public:
  TLineDrawOps() = default;
  TLineDrawOps(float x, float y) : posX_(x), posY_(y) {}

  // A new operator of the same kind at the point scaled by the factor; the minimum is
  // lowered to the scaled point.
  virtual std::unique_ptr<TLineDrawOps> scale(SPoint /*factor*/, SPoint& /*minimum*/) const { return nullptr; }
  // Widens the box by the operator's points.
  virtual void scanSize(SPoint& /*minimum*/, SPoint& /*maximum*/) const {}
  // Moves the operator's points by minus the origin.
  virtual void normalize(SPoint /*origin*/) {}
  virtual float posX() const { return posX_; }
  virtual void posX(float v) { posX_ = v; }
  virtual float posY() const { return posY_; }
  virtual void posY(float v) { posY_ = v; }

protected:
  float posX_ = kNoNumber;
  float posY_ = kNoNumber;
};

// A path operator at one point.
class TPointOps : public TLineDrawOps {
public:
  using TLineDrawOps::TLineDrawOps;
  bool single() const override { return true; }
  std::unique_ptr<TLineDrawOps> scale(SPoint factor, SPoint& minimum) const override;
  void scanSize(SPoint& minimum, SPoint& maximum) const override;
  void normalize(SPoint origin) override;

protected:
  // A new operator of the same kind at the point.
  virtual std::unique_ptr<TLineDrawOps> at(float x, float y) const = 0;
};

class TMoveToOps : public TPointOps {
public:
  TMoveToOps(float x, float y) : TPointOps(x, y) {}
  explicit TMoveToOps(SPoint p) : TPointOps(p.x, p.y) {}
  void render(std::string& out) const override;
  OpKind kind() const override { return OpKind::MoveTo; }

protected:
  std::unique_ptr<TLineDrawOps> at(float x, float y) const override { return std::make_unique<TMoveToOps>(x, y); }
};

class TLineToOps : public TPointOps {
public:
  TLineToOps(float x, float y) : TPointOps(x, y) {}
  explicit TLineToOps(SPoint p) : TPointOps(p.x, p.y) {}
  bool drawing() const override { return true; }
  void render(std::string& out) const override;
  OpKind kind() const override { return OpKind::LineTo; }

protected:
  std::unique_ptr<TLineDrawOps> at(float x, float y) const override { return std::make_unique<TLineToOps>(x, y); }
};

// A cubic Bezier segment from the current point; its own point stays unset.
class TArcOps : public TLineDrawOps {
public:
  TArcOps(SPoint control1, SPoint control2, SPoint endPoint);
  TArcOps(float x1, float y1, float x2, float y2, float x3, float y3);
  bool single() const override { return true; }
  bool drawing() const override { return true; }
  void render(std::string& out) const override;
  OpKind kind() const override { return OpKind::Arc; }
  std::unique_ptr<TLineDrawOps> scale(SPoint factor, SPoint& minimum) const override;
  void scanSize(SPoint& minimum, SPoint& maximum) const override;
  void normalize(SPoint origin) override;

  SPoint control1() const { return control1_; }
  SPoint control2() const { return control2_; }
  SPoint endPoint() const { return endPoint_; }

private:
  SPoint control1_, control2_, endPoint_;
};

// "w": a double line's two strokes are a third of the width each.
class TLineWidthOp : public TPDFOps {
public:
  TLineWidthOp(float width, LineStyle style) : width_(guarded(width)), style_(style) {}
  bool single() const override { return true; }
  void render(std::string& out) const override;
  OpKind kind() const override { return OpKind::LineWidth; }
  virtual LineStyle style() const { return style_; }
  virtual void style(LineStyle s) { style_ = s; }

private:
  float width_;
  LineStyle style_;
};

class TStrokeOp : public TPDFOps {
public:
  TStrokeOp() : TPDFOps("S") {}
  bool single() const override { return true; }
  OpKind kind() const override { return OpKind::Stroke; }
};

class TPaintOp : public TPDFOps {
public:
  TPaintOp() : TPDFOps("B") {}
  bool single() const override { return true; }
  OpKind kind() const override { return OpKind::Paint; }
};

class TFillOp : public TPDFOps {
public:
  explicit TFillOp(BrushMode mode) : TPDFOps(std::string(1, static_cast<char>(mode))) {}
  bool single() const override { return true; }
  OpKind kind() const override { return OpKind::Fill; }
};

class TBeginTextOp : public TPDFOps {
public:
  TBeginTextOp() : TPDFOps("BT") {}
  bool single() const override { return true; }
  int tabs() const override { return 1; }
  OpKind kind() const override { return OpKind::BeginText; }
};

class TEndTextOp : public TPDFOps {
public:
  TEndTextOp() : TPDFOps("ET") {}
  bool single() const override { return true; }
  int tabs() const override { return -1; }
  OpKind kind() const override { return OpKind::EndText; }
};

// A number inside a TJ array, followed by whatever was glued to it.
class TSpacingOp : public TPDFOps {
public:
  explicit TSpacingOp(std::int32_t value) : value_(value) {}
  void render(std::string& out) const override;
  OpKind kind() const override { return OpKind::Spacing; }
  bool endsWithNumber() const override;
  std::int32_t value() const { return value_; }

protected:
  void appendRest(std::string& out) const;
  std::int32_t value_;
};

// A complete one-number "[n] TJ".
class TSpacingTJOp : public TSpacingOp {
public:
  using TSpacingOp::TSpacingOp;
  void render(std::string& out) const override;
  OpKind kind() const override { return OpKind::SpacingTJ; }
  bool endsWithNumber() const override { return TPDFOps::endsWithNumber(); }
};

// The text as a literal string of two-byte units (UTF-16, invalid UTF-8 as U+FFFD).
class TEscapedWideStringRawOps : public TPDFOps {
public:
  explicit TEscapedWideStringRawOps(std::string_view text);
  OpKind kind() const override { return OpKind::String; }
};

// The text as a literal string in Windows-1252, one byte per character ("?" outside it),
// soft hyphens left out: a standard font would show them, though they take no room and
// a line broken at one ends with a hyphen of its own.
void appendIsoString(std::string& out, std::string_view text);

// The text in Windows-1252, as appendIsoString writes it.
class TEscapedStringISORaw : public TPDFOps {
public:
  explicit TEscapedStringISORaw(std::string_view text);
  OpKind kind() const override { return OpKind::String; }
};

// The one-byte codes of the text in the document's subset of the font: units below 128
// as they are, every other one at the position the subset gives it. "()" without a font.
class TEscapedIndexStringRawOps : public TPDFOps {
public:
  TEscapedIndexStringRawOps(TPDFDocument* doc, FontSubset subset, std::int32_t fontKey, std::string_view text);
  OpKind kind() const override { return OpKind::String; }

  static std::string _indexedString(TPDFDocument* doc, FontSubset subset, std::int32_t fontKey, std::string_view text);
};

// "1 0 0 d x y Tm" with d = 1 or -1.
class TTransform2PosOps : public TPDFOps {
public:
  TTransform2PosOps(float x, float y, std::int32_t direction) { place(x, y, direction); }
  // The operator made anew at another position.
  void place(float x, float y, std::int32_t direction) {
    x_ = guarded(x);
    y_ = guarded(y);
    direction_ = direction > 0 ? 1 : -1;
  }
  bool single() const override { return true; }
  void render(std::string& out) const override;
  OpKind kind() const override { return OpKind::TextPosition; }

private:
  float x_, y_;
  std::int32_t direction_;
};

// "/Fk s Tf".
class TFontAndSizeOps : public TPDFOps {
public:
  TFontAndSizeOps(std::int32_t fontKey, float size) { set(fontKey, size); }
  // The operator made anew for another font.
  void set(std::int32_t fontKey, float size) {
    fontKey_ = fontKey;
    size_ = guarded(size);
  }
  bool single() const override { return true; }
  void render(std::string& out) const override;
  OpKind kind() const override { return OpKind::FontAndSize; }

private:
  std::int32_t fontKey_;
  float size_;
};

class TSquareBrackedOpenOp : public TPDFOps {
public:
  TSquareBrackedOpenOp() : TPDFOps("[") {}
  OpKind kind() const override { return OpKind::ArrayOpen; }
};

class TSquareBrackedCloseOp : public TPDFOps {
public:
  TSquareBrackedCloseOp() : TPDFOps("]") {}
  OpKind kind() const override { return OpKind::ArrayClose; }
};
