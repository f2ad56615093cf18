#pragma once
// A CSS length or angle kept exactly as written, with conversions to points and friends.
#include <cstdint>
#include <string>
#include <utility>

// The numbers are shared with the other subsystems; the texts are those of sUnit().
enum class Unit : std::int32_t {
  None = 0,     // bare number or unknown unit
  Pt = 1,
  Mm = 2,
  Cm = 3,
  In = 4,
  Percent = 5,
  Fs = 6,       // any unit text containing "f"
  Px = 7,
  Star = 8,     // proportional share of table columns
  Rad = 9,
  Deg = 10,
  Auto = 11,
  Inline = 12,
};

// The unit of a value text ("12pt" -> Pt, "auto" -> Auto, "12" -> None).
Unit unit(const std::string& text);
// The text form of a unit; numbers outside 1..12 give "".
std::string sUnit(Unit u);
// Everything but Auto and Inline.
inline bool isStaticDimension(Unit u) { return static_cast<std::int32_t>(u) < static_cast<std::int32_t>(Unit::Auto); }

struct SUnit {
  std::string text;  // as written: no trimming, no case change

  SUnit() = default;
  SUnit(std::string t) : text(std::move(t)) {}
  SUnit(const char* t) : text(t ? t : "") {}
  // A value in points, written "%.2fpt".
  explicit SUnit(float points);
  static SUnit fromPt(float points) { return SUnit(points); }
  // A value in pixels, written "%dpx".
  static SUnit PX(int pixels);

  // The number of a value text; kNoNumber for "auto" and "none". EConvertError when
  // the kept digits are not a number («1-2pt»).
  static float number(const std::string& text);
  // Strict reading of a plain number («1 234,5» -> 1234.5); NaN when it is not one.
  static double realNumber(const std::string& text);

  float any() const { return number(text); }
  float pt() const;
  // What pt() answers for a text, read afresh.
  static float ptOf(const std::string& text);
  float mm() const;
  float cm() const;
  float inc() const;
  std::int32_t px() const;  // truncated; INT32_MIN without a number
  float pc() const;         // percent as a fraction; kNoNumber for other units
  float rad() const;
  float deg() const;
  // Points, where pixels and bare numbers are scaled by the caller's factor.
  float dpiPixel2Pt(float factor) const;
  // Percent and "fs" resolved against a reference, written "%.6fpt"; "auto" without a number.
  SUnit isPercent(float reference) const;
  bool isRelative() const;         // Percent or Fs
  bool isStaticDimension() const;  // everything but Auto and Inline

  bool operator==(const SUnit& o) const { return text == o.text; }
  bool operator!=(const SUnit& o) const { return text != o.text; }
};
