/*
 * Builds and renders content-stream operators. Drawing operators keep their numbers in fields and
 * format them on every render, so a caller can still scale, measure or shift path points
 * beforehand. String operators encode their text once, in the constructor, into the text that the
 * base class copies out. Text positions and fonts are tried first in a stack buffer and fall back
 * to the general number writer when a value does not fit the fast one.
 */
#include "pdf/graphics/canvas/pdfops.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "commons/core/buffer.h"
#include "commons/core/encoding.h"
#include "fnt/font.h"
#include "pdf/docfonts/docfont.h"
#include "pdf/docfonts/docfontttf.h"
#include "pdf/document/document.h"
#include "pdf/graphics/canvas/operands.h"

namespace {

// The four-arc approximation of a quarter circle.
constexpr float kEllipseK = 0.5522848f;

void addPair(std::string& out, float a, float b, int decimals) {
  addFixed(out, a, decimals);
  out += ' ';
  addFixed(out, b, decimals);
}

// Blanks go only between the numbers, so each caller writes its own joint before and after the
// list.
void addNumbers(std::string& out, std::initializer_list<float> values, int decimals) {
  bool first = true;
  for (float v : values) {
    if (!first) out += ' ';
    addFixed(out, v, decimals);
    first = false;
  }
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Strictly smaller or larger only: an unset coordinate never moves the bounds.
void lower(SPoint& minimum, float x, float y) {
  if (minimum.x > x) minimum.x = x;
  if (minimum.y > y) minimum.y = y;
}

void raise(SPoint& maximum, float x, float y) {
  if (x > maximum.x) maximum.x = x;
  if (y > maximum.y) maximum.y = y;
}

}  // namespace

// A closing point counts as part of a number. Only the stored text is examined, not the fields
// that an overriding render formats.
bool TPDFOps::endsWithNumber() const { return !ops_.empty() && (isDigit(ops_.back()) || ops_.back() == '.'); }

TPDFOps& TPDFOps::operator+=(std::string_view text) {
  if (text.empty() || single()) return *this;
  // With "[" stored, adding "(a)" gives "[ (a)", where addAsArray would give "[(a)".
  if (!ops_.empty() && ops_.back() != ' ' && text.front() != ' ') ops_ += ' ';
  ops_.append(text);
  return *this;
}

// The base is initialised before the member, so it takes its copy before the string is moved away.
TPDFCommentOp::TPDFCommentOp(std::string comment) : TPDFSingleOps(comment), comment_(std::move(comment)) {}

void TPDFCommentOp::render(std::string& out) const {
  out += "% ";
  out += comment_;
}

TFillRectOps::TFillRectOps(float x, float y, float width, float height, BrushMode mode)
    : x_(guarded(x)), y_(guarded(y)), width_(guarded(width)), height_(guarded(height)), mode_(mode) {}

void TFillRectOps::render(std::string& out) const {
  addNumbers(out, {x_, y_, width_, height_}, 2);
  out += " re ";
  // The enumerator's value is the character of the painting operator itself.
  out += static_cast<char>(mode_);
}

// The inset stays unguarded because its unset value means "one rectangle only". The Stroke mode
// just fills the base's field: render writes no painting letter, so a painting operator has to
// follow.
TRectangleOps::TRectangleOps(float x, float y, float width, float height, float inset)
    : TFillRectOps(x, y, width, height, BrushMode::Stroke), inset_(inset) {}

void TRectangleOps::render(std::string& out) const {
  addNumbers(out, {x_, y_, width_, height_}, 2);
  out += " re";
  if (isNoNumber(inset_)) return;
  out += ' ';
  // The size loses the inset twice because both sides move in: 10 20 100 50 with inset 2 gives 12
  // 22 96 46.
  addNumbers(out, {x_ + inset_, y_ + inset_, width_ - 2 * inset_, height_ - 2 * inset_}, 2);
  out += " re";
}

TFilledEllipseOps::TFilledEllipseOps(float cx, float cy, float rx, float ry, BrushMode mode, float inset)
    : cx_(guarded(cx)), cy_(guarded(cy)), rx_(guarded(rx)), ry_(guarded(ry)), mode_(mode), inset_(inset) {}

// Starts at the point (cx + rx, cy) and passes through cy - ry first. For a centre of 0 0 and
// radii of 10, the path begins "10.000 0.000 m 10.000 -5.523 5.523 -10.000 0.000 -10.000 c". The
// last curve ends on the same expressions as the start, so the outline meets itself without a
// closing operator.
void TFilledEllipseOps::_operations(std::string& out, float cx, float cy, float rx, float ry) const {
  const float ox = rx * kEllipseK;
  const float oy = ry * kEllipseK;
  addPair(out, cx + rx, cy, 3);
  out += " m ";
  addNumbers(out, {cx + rx, cy - oy, cx + ox, cy - ry, cx, cy - ry}, 3);
  out += " c ";
  addNumbers(out, {cx - ox, cy - ry, cx - rx, cy - oy, cx - rx, cy}, 3);
  out += " c ";
  addNumbers(out, {cx - rx, cy + oy, cx - ox, cy + ry, cx, cy + ry}, 3);
  out += " c ";
  addNumbers(out, {cx + ox, cy + ry, cx + rx, cy + oy, cx + rx, cy}, 3);
  out += " c ";
}

void TFilledEllipseOps::render(std::string& out) const {
  _operations(out, cx_, cy_, rx_, ry_);
  out += static_cast<char>(mode_);
}

TEllipseOps::TEllipseOps(float cx, float cy, float rx, float ry, float inset)
    : TFilledEllipseOps(cx, cy, rx, ry, BrushMode::Stroke, inset) {}

void TEllipseOps::render(std::string& out) const {
  _operations(out, cx_, cy_, rx_, ry_);
  // The second outline opens with its own "m", so both are subpaths of one path and the single "S"
  // strokes them together.
  if (!isNoNumber(inset_)) _operations(out, cx_, cy_, rx_ - inset_, ry_ - inset_);
  out += 'S';
}

TRasterImageOps::TRasterImageOps(float width, float height, float x, float y, std::uint64_t number)
    : width_(guarded(width)), height_(guarded(height)), x_(guarded(x)), y_(guarded(y)), number_(number) {}

// The image's lower edge lies at y: a height of 50 at y 200 covers 150 to 200 on the top-down
// page. The "cm" stays in force until the next "Q", so this belongs between "q" and "Q".
void TRasterImageOps::render(std::string& out) const {
  addFixed(out, width_, 2);
  out += " 0 0 ";
  addNumbers(out, {-height_, x_, y_}, 2);
  out += " cm /I";
  addUInt(out, number_);
  out += " Do";
}

void TVectorImageOps::render(std::string& out) const {
  addFixed(out, width_, 3);
  out += " 0 0 ";
  addNumbers(out, {-height_, x_, y_}, 3);
  out += " cm /FO";
  addUInt(out, number_);
  out += " Do";
}

void TMoveToOps::render(std::string& out) const {
  addPair(out, posX_, posY_, 2);
  out += " m";
}

// Leaves this operator unchanged. Point (10, 20) with factor (0.5, 2) gives (5, 40), and a minimum
// of (8, 30) becomes (5, 30).
std::unique_ptr<TLineDrawOps> TPointOps::scale(SPoint factor, SPoint& minimum) const {
  std::unique_ptr<TLineDrawOps> op = at(posX_ * factor.x, posY_ * factor.y);
  lower(minimum, op->posX(), op->posY());
  return op;
}

void TPointOps::scanSize(SPoint& minimum, SPoint& maximum) const {
  lower(minimum, posX_, posY_);
  raise(maximum, posX_, posY_);
}

// Changes the operator in place, unlike scale, so a second call shifts it again.
void TPointOps::normalize(SPoint origin) {
  posX_ -= origin.x;
  posY_ -= origin.y;
}

void TLineToOps::render(std::string& out) const {
  addPair(out, posX_, posY_, 2);
  out += " l";
}

// Points are stored as given; only the constructor from six floats turns unset coordinates into 0.
TArcOps::TArcOps(SPoint control1, SPoint control2, SPoint endPoint)
    : control1_(control1), control2_(control2), endPoint_(endPoint) {}

TArcOps::TArcOps(float x1, float y1, float x2, float y2, float x3, float y3)
    : control1_(guarded(x1), guarded(y1)), control2_(guarded(x2), guarded(y2)), endPoint_(guarded(x3), guarded(y3)) {}

void TArcOps::render(std::string& out) const {
  addNumbers(out, {control1_.x, control1_.y, control2_.x, control2_.y, endPoint_.x, endPoint_.y}, 2);
  out += " c";
}

std::unique_ptr<TLineDrawOps> TArcOps::scale(SPoint factor, SPoint& minimum) const {
  auto op = std::make_unique<TArcOps>(SPoint(control1_.x * factor.x, control1_.y * factor.y),
                                      SPoint(control2_.x * factor.x, control2_.y * factor.y),
                                      SPoint(endPoint_.x * factor.x, endPoint_.y * factor.y));
  lower(minimum, op->control1_.x, op->control1_.y);
  return op;
}

void TArcOps::scanSize(SPoint& minimum, SPoint& maximum) const {
  lower(minimum, control1_.x, control1_.y);
  raise(maximum, endPoint_.x, endPoint_.y);
}

void TArcOps::normalize(SPoint origin) {
  // All three points move by the same amount, which keeps the curve's shape.
  for (SPoint* p : {&control1_, &control2_, &endPoint_}) {
    p->x -= origin.x;
    p->y -= origin.y;
  }
}

void TLineWidthOp::render(std::string& out) const {
  // Divided here and not in the constructor, because the style can still be changed before
  // rendering.
  addFixed(out, style_ == LineStyle::Double ? width_ / 3 : width_, 2);
  out += " w";
}

// The first text glued on gets no blank from operator+=, since the stored text is still empty; the
// blank after the number is therefore added here, as in "-20 (lo)".
void TSpacingOp::appendRest(std::string& out) const {
  if (ops_.empty()) return;
  if (ops_.front() != ' ') out += ' ';
  out += ops_;
}

void TSpacingOp::render(std::string& out) const {
  addInt(out, value_);
  appendRest(out);
}

// With nothing glued on, the rendered text is the bare number, which the base cannot see in its
// empty text.
bool TSpacingOp::endsWithNumber() const { return ops_.empty() || TPDFOps::endsWithNumber(); }

void TSpacingTJOp::render(std::string& out) const {
  out += '[';
  addInt(out, value_);
  out += "] TJ";
  appendRest(out);
}

TEscapedWideStringRawOps::TEscapedWideStringRawOps(std::string_view text) {
  appendEscapedWStringRaw(ops_, utf8ToUtf16(text), false);
}

void appendIsoString(std::string& out, std::string_view text) {
  // ASCII has the same bytes in Windows-1252 and holds no soft hyphen, so such text skips the
  // conversion.
  if (appendEscapedAsciiRaw(out, text)) return;
  std::string bytes = utf8ToWin1252(text);
  // Erased only after the conversion: in UTF-8 the byte AD is also the second half of other
  // characters, such as "í" (C3 AD).
  std::erase(bytes, '\xAD');
  appendEscapedStringRaw(out, bytes);
}

TEscapedStringISORaw::TEscapedStringISORaw(std::string_view text) { appendIsoString(ops_, text); }

namespace {

constexpr std::string_view kTm = " Tm", kTf = " Tf";

// Writes no terminator and checks no bounds; the caller's buffer must have the room.
char* put(char* p, std::string_view text) {
  std::memcpy(p, text.data(), text.size());
  return p + text.size();
}

}  // namespace

void TTransform2PosOps::render(std::string& out) const {
  // Every line writes one: made in one piece and appended at once.
  char buf[64];
  // The longest text is 9 + 15 + 1 + 15 + 3 = 43 characters, within the buffer.
  char* p = put(buf, direction_ > 0 ? "1 0 0 1 " : "1 0 0 -1 ");
  if ((p = fixedChars(p, x_, 3)) != nullptr) {
    *p++ = ' ';
    if ((p = fixedChars(p, y_, 3)) != nullptr) {
      out.append(buf, put(p, kTm));
      return;
    }
  }
  // A refused coordinate has left nothing in the output, only in the buffer, so the whole operator
  // is written again from its start.
  out += "1 0 0 ";
  addInt(out, direction_);
  out += ' ';
  addPair(out, x_, y_, 3);
  out += kTm;
}

void TFontAndSizeOps::render(std::string& out) const {
  char buf[64];
  char* p = put(buf, "/F");
  // The cast makes a key of -1 read "/F4294967295"; the fallback below casts alike, so both paths
  // write the same name.
  p = std::to_chars(p, buf + 24, static_cast<std::uint32_t>(fontKey_)).ptr;
  *p++ = ' ';
  if ((p = fixedChars(p, size_, 2)) != nullptr) {
    out.append(buf, put(p, kTf));
    return;
  }
  out += "/F";
  addUInt(out, static_cast<std::uint32_t>(fontKey_));
  out += ' ';
  addFixed(out, size_, 2);
  out += kTf;
}

TEscapedIndexStringRawOps::TEscapedIndexStringRawOps(TPDFDocument* doc, FontSubset subset, std::int32_t fontKey,
                                                     std::string_view text) {
  const std::string bytes = _indexedString(doc, subset, fontKey, text);
  // Empty text ends here as well as a missing font, and still yields a valid string operand.
  if (bytes.empty())
    ops_ = "()";
  else
    appendEscapedStringRaw(ops_, bytes);
}

std::string TEscapedIndexStringRawOps::_indexedString(TPDFDocument* doc, FontSubset subset, std::int32_t fontKey,
                                                      std::string_view text) {
  std::string bytes;
  TDocFont* docFont = doc ? doc->getFontByKey(fontKey) : nullptr;
  TFont* font = docFont ? docFont->getFontObject() : nullptr;
  if (!font) return bytes;
  // A four-byte character gives two codes and a shorter one gives one, so the text's length is
  // room enough.
  bytes.reserve(text.size());
  // A subset font gives every unit the position measuring gave it, a surrogate too.
  if (auto* ttf = dynamic_cast<TDocFontTTF*>(docFont)) {
    forEachUtf16Unit(text, [&](char16_t u) {
      // The mask applies to the position alone, not to units below 128. Position 300 is written as
      // byte 44.
      bytes += static_cast<char>(u < 128 ? u : ttf->unitPosition(u) & 0xFF);
    });
    return bytes;
  }
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      bytes += static_cast<char>(b);
      ++i;
      continue;
    }
    const std::size_t start = i;
    // The call moves i past the character, so start and i enclose its bytes for the lookup. A
    // negative result means invalid input, which is looked up as U+FFFD.
    const std::int32_t cp = utf8NextCodePoint(text, i);
    std::uint32_t position = 0;
    doc->toSubsets(font, subset, cp < 0 ? std::string_view("\xEF\xBF\xBD") : text.substr(start, i - start), &position);
    bytes += static_cast<char>(position & 0xFF);
    // Repeating the code keeps one byte per UTF-16 unit, as in the branch above, though here both
    // units share one position.
    if (cp >= 0x10000) bytes += static_cast<char>(position & 0xFF);  // the character's two units
  }
  return bytes;
}
