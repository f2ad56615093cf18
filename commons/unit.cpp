/*
 * Reads lengths and angles kept as text, such as "12.5mm", and converts them on request. A
 * conversion takes the figure from SUnit::number and the unit from unit(), two separate scans of
 * the same text, and then scales by the unit. "auto" and "none" come out of number as kNoNumber,
 * and malformed figures raise EConvertError. pt() alone remembers its results, in a small table
 * per thread.
 */
#include "commons/unit.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

#include "commons/errors.h"
#include "commons/nonumber.h"
#include "commons/numtext.h"

namespace {

constexpr float kPtPerMm = 2.8346457f;
constexpr float kPtPerCm = 28.346457f;
constexpr float kPtPerIn = 72.0f;
constexpr float kPtPerPx = 0.75f;
constexpr float kMmPerPx = 0.26458332f;
constexpr float kPxPerPt = 1.333f;
constexpr double kPi = 3.14159265358979323846;
constexpr double kDegPerRad = 57.29577951308232;

inline char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Position of the first case-insensitive occurrence of a lower-case needle, npos when none.
std::size_t findNoCase(std::string_view text, std::string_view needle) {
  if (needle.size() > text.size()) return std::string_view::npos;
  const std::size_t last = text.size() - needle.size();
  for (std::size_t i = 0; i <= last; ++i) {
    std::size_t k = 0;
    while (k < needle.size() && lowerAscii(text[i + k]) == needle[k]) ++k;
    if (k == needle.size()) return i;
  }
  return std::string_view::npos;
}

bool equalsNoCase(std::string_view text, std::string_view lowerWord) {
  if (text.size() != lowerWord.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (lowerAscii(text[i]) != lowerWord[i]) return false;
  return true;
}

// The unit letters count only with at least one character in front of their first occurrence.
inline bool hasUnit(std::string_view text, std::string_view letters) {
  const std::size_t p = findNoCase(text, letters);
  return p != std::string_view::npos && p > 0;
}

[[noreturn]] void notANumber(std::string_view kept) {
  throw EConvertError("'" + std::string(kept) + "' is not a valid floating point value");
}

// Reads the whole text as a float, correctly rounded; EConvertError otherwise.
float readFloat(std::string_view s) {
  float v = 0.0f;
  // The fixed format takes no exponent, and the pointer test rejects a figure with something after
  // it, such as "5-3".
  auto r = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
  if (r.ec == std::errc() && r.ptr == s.data() + s.size()) return v;
  // from_chars reports too large and too small with the same code and leaves v alone, so a second
  // reading as double tells the two apart.
  if (r.ec == std::errc::result_out_of_range && r.ptr == s.data() + s.size()) {
    // Too small gives zero; too large is not a usable length.
    double d = 0.0;
    auto rd = std::from_chars(s.data(), s.data() + s.size(), d, std::chars_format::fixed);
    if (rd.ec == std::errc() && std::fabs(d) <= FLT_MAX) return static_cast<float>(d);
  }
  notANumber(s);
}

double readDouble(std::string_view s) {
  std::string_view body = s;
  // A single leading "+" is accepted like the ordinary decimal reading does.
  if (!body.empty() && body.front() == '+') {
    body.remove_prefix(1);
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) notANumber(s);
  }
  double v = 0.0;
  auto r = std::from_chars(body.data(), body.data() + body.size(), v, std::chars_format::fixed);
  if (r.ec == std::errc() && r.ptr == body.data() + body.size() && !body.empty()) return v;
  notANumber(s);
}

inline bool noNumber(float n) { return isNoNumber(n); }

// A length beyond the float range is no number: an infinity would reach the layout.
inline float finite(float v) { return std::isfinite(v) ? v : kNoNumber; }

}  // namespace

Unit unit(const std::string& text) {
  const std::string_view t(text);
  // The letters may stand anywhere after the first character, and the first test that fits wins.
  // "inline" begins with "in" at position 0, so it isn't taken for inches and reaches the
  // whole-word test further down.
  if (hasUnit(t, "pt")) return Unit::Pt;
  if (equalsNoCase(t, "auto")) return Unit::Auto;
  if (hasUnit(t, "mm")) return Unit::Mm;
  if (hasUnit(t, "cm")) return Unit::Cm;
  if (hasUnit(t, "in")) return Unit::In;
  if (hasUnit(t, "%")) return Unit::Percent;
  if (hasUnit(t, "*")) return Unit::Star;
  if (hasUnit(t, "f")) return Unit::Fs;
  if (hasUnit(t, "px")) return Unit::Px;
  if (hasUnit(t, "rad")) return Unit::Rad;
  if (hasUnit(t, "deg")) return Unit::Deg;
  if (equalsNoCase(t, "inline")) return Unit::Inline;
  return Unit::None;
}

std::string sUnit(Unit u) {
  switch (u) {
    case Unit::Pt: return "pt";
    case Unit::Mm: return "mm";
    case Unit::Cm: return "cm";
    case Unit::In: return "in";
    case Unit::Percent: return "%";
    case Unit::Fs: return "fs";
    case Unit::Px: return "px";
    case Unit::Star: return "*";
    case Unit::Rad: return "rad";
    case Unit::Deg: return "deg";
    case Unit::Auto: return "auto";
    case Unit::Inline: return "inline";
    default: return "";
  }
}

// The value is stored as text, so what lies beyond two decimals is lost: 0.5 becomes "0.50pt".
SUnit::SUnit(float points) : text(fixedText(points, 2) + "pt") {}

SUnit SUnit::PX(int pixels) { return SUnit(std::to_string(pixels) + "px"); }

// Drops every character but digits, minus signs and the first point or comma, so "1,5 mm" becomes
// "1.5". The unit is not looked at. A text without any of these gives 0; one with a misplaced
// minus raises EConvertError.
float SUnit::number(const std::string& text) {
  if (equalsNoCase(text, "auto") || equalsNoCase(text, "none")) return kNoNumber;
  // Lengths are short: keep the digits on the stack.
  char small[64];
  std::string big;
  char* out = small;
  if (text.size() > sizeof small) {
    big.resize(text.size());
    out = big.data();
  }
  std::size_t n = 0;
  bool point = false;
  for (char c : text) {
    if ((c >= '0' && c <= '9') || c == '-') {
      out[n++] = c;
    } else if (c == '.' || c == ',') {
      if (!point) {
        out[n++] = '.';
        point = true;
      }
    }
  }
  if (n == 0) return 0.0f;
  return readFloat(std::string_view(out, n));
}

// Stricter than number: a letter or other foreign character makes the result NaN, so "5pt" is no
// number here, whereas "1'234,5" gives 1234.5. Signs in the wrong place still raise EConvertError
// from readDouble.
double SUnit::realNumber(const std::string& text) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  if (text.empty()) return kNaN;
  std::string kept;
  kept.reserve(text.size());
  bool point = false;
  for (char c : text) {
    if ((c >= '0' && c <= '9') || c == '+' || c == '-') {
      kept.push_back(c);
    } else if (c == '.' || c == ',') {
      if (!point) {
        kept.push_back('.');
        point = true;
      }
    } else if (c == ' ' || c == '\'') {
      // A blank or an apostrophe groups digits («1 234», «1'234»): skipped.
    } else {
      return kNaN;
    }
  }
  if (kept.empty()) return kNaN;
  return readDouble(kept);
}

namespace {

// Points of the short width texts that borders and boxes read over and over ("0.5pt"),
// remembered per thread: the text is read again only when its slot holds another one.
// All zero until filled, so the table needs no construction on a thread's first call.
struct SPtSlot {
  std::uint8_t sizePlusOne;  // 0: no text yet
  char bytes[15];
  float points;
};
// Has to be a power of two, since ptSlotOf uses kPtSlots - 1 as a bit mask.
constexpr std::size_t kPtSlots = 64;

// Folds higher hash bits into the low six that pick the slot. Different texts may share a slot;
// the later one then replaces the earlier.
std::size_t ptSlotOf(std::string_view t) {
  std::uint32_t h = static_cast<std::uint32_t>(t.size());
  for (char c : t) h = h * 31u + static_cast<unsigned char>(c);
  return (h ^ (h >> 6)) & (kPtSlots - 1);
}

}  // namespace

// The points depend on the text alone, so an entry can't go stale when an SUnit changes. Size and
// bytes are both compared, so a clash of slots costs a new reading and not a wrong answer; being
// per thread, the table needs no lock.
float SUnit::pt() const {
  if (text.size() <= sizeof(SPtSlot::bytes)) {
    thread_local SPtSlot slots[kPtSlots];
    SPtSlot& slot = slots[ptSlotOf(text)];
    if (slot.sizePlusOne == text.size() + 1 && std::memcmp(slot.bytes, text.data(), text.size()) == 0)
      return slot.points;
    // A text that is no number throws before the slot is filled.
    const float points = ptOf(text);
    slot.sizePlusOne = static_cast<std::uint8_t>(text.size() + 1);
    std::memcpy(slot.bytes, text.data(), text.size());
    slot.points = points;
    return points;
  }
  return ptOf(text);
}

// A percentage becomes a fraction, "50%" giving 0.5, not a length; "10mm" gives 28.346457. Units
// without a case return the bare figure, and a product beyond the float range becomes kNoNumber.
float SUnit::ptOf(const std::string& text) {
  const float n = number(text);
  if (noNumber(n)) return kNoNumber;
  switch (unit(text)) {
    case Unit::Mm: return finite(n * kPtPerMm);
    case Unit::Cm: return finite(n * kPtPerCm);
    case Unit::In: return finite(n * kPtPerIn);
    case Unit::Percent: return finite(n / 100.0f);
    case Unit::Px: return finite(n * kPtPerPx);
    default: return n;
  }
}

float SUnit::mm() const {
  const float n = number(text);
  if (noNumber(n)) return kNoNumber;
  switch (unit(text)) {
    case Unit::Pt: return finite(n / kPtPerMm);
    case Unit::Cm: return finite(n * 10.0f);
    case Unit::In: return finite(n * 25.4f);
    case Unit::Px: return finite(n * kMmPerPx);
    default: return n;
  }
}

float SUnit::cm() const {
  const float n = number(text);
  if (noNumber(n)) return kNoNumber;
  switch (unit(text)) {
    case Unit::Pt: return finite(n / kPtPerCm);
    case Unit::Mm: return finite(n / 10.0f);
    case Unit::In: return finite(n * 2.54f);
    default: return n;
  }
}

float SUnit::inc() const {
  const float n = number(text);
  if (noNumber(n)) return kNoNumber;
  switch (unit(text)) {
    case Unit::Pt: return finite(n / kPtPerIn);
    case Unit::Mm: return finite(n / 2.54f / 10.0f);
    case Unit::Cm: return finite(n / 2.54f);
    default: return n;
  }
}

// Truncates toward zero: "10pt" gives 10 * 1.333 = 13.33, so 13. The smallest int32 stands for no
// number.
std::int32_t SUnit::px() const {
  constexpr std::int32_t kNone = std::numeric_limits<std::int32_t>::min();
  const float n = number(text);
  if (noNumber(n)) return kNone;
  float v = n;
  switch (unit(text)) {
    case Unit::Pt: v = n * kPxPerPt; break;
    case Unit::Mm: v = n * kPtPerMm * kPxPerPt; break;
    case Unit::Cm: v = n * kPtPerCm * kPxPerPt; break;
    case Unit::In: v = n * kPtPerIn * kPxPerPt; break;
    default: break;
  }
  // Out of range gives the same value as no number (what the truncating conversion yields).
  if (!(v > -2147483648.0f && v < 2147483648.0f)) return kNone;
  return static_cast<std::int32_t>(v);
}

float SUnit::pc() const {
  const float n = number(text);
  if (noNumber(n)) return kNoNumber;
  if (unit(text) == Unit::Percent) return n / 100.0f;
  return kNoNumber;
}

float SUnit::rad() const {
  const float n = number(text);
  if (noNumber(n)) return kNoNumber;
  // Calculated in double and narrowed once; "180deg" gives about 3.14159. A figure without a unit
  // is taken as radians already, just as deg() takes it as degrees.
  if (unit(text) == Unit::Deg) return static_cast<float>(static_cast<double>(n) * kPi / 180.0);
  return n;
}

float SUnit::deg() const {
  const float n = number(text);
  if (noNumber(n)) return kNoNumber;
  if (unit(text) == Unit::Rad) return static_cast<float>(static_cast<double>(n) * kDegPerRad);
  return n;
}

// factor is the number of points in one pixel: with 0.75, "100px" and a plain "100" both give 75.
// Other units don't use it and go through pt().
float SUnit::dpiPixel2Pt(float factor) const {
  const Unit u = unit(text);
  if (u == Unit::Px || u == Unit::None) {
    const float n = number(text);
    if (noNumber(n)) return kNoNumber;
    return finite(factor * n);
  }
  return pt();
}

// Resolves a relative length against reference and returns other lengths unchanged: "50%" of 200
// gives "100.000000pt", and Unit::Fs counts in hundredths too. "none" comes back as "auto".
SUnit SUnit::isPercent(float reference) const {
  const float n = number(text);
  if (noNumber(n)) return SUnit("auto");
  const Unit u = unit(text);
  if (u == Unit::Percent || u == Unit::Fs) {
    const float v = reference * (n / 100.0f);
    return SUnit(fixedText(v, 6) + "pt");
  }
  return *this;
}

bool SUnit::isRelative() const {
  const Unit u = unit(text);
  return u == Unit::Percent || u == Unit::Fs;
}

// The leading :: picks the free function; the plain name would find this member, which takes no
// argument.
bool SUnit::isStaticDimension() const { return ::isStaticDimension(unit(text)); }
