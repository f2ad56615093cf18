#include "pdf/views/viewlength.h"

#include <array>
#include <cstddef>
#include <string>

#include "commons/errors.h"
#include "commons/nonumber.h"

namespace viewlength {

namespace {

bool hasNoNumber(const SUnit& u) {
  if (u.text.empty()) return true;
  switch (unit(u.text)) {
    case Unit::Auto:
    case Unit::Inline: return true;
    default: break;
  }
  for (char c : u.text)
    if (c >= '0' && c <= '9') return false;
  return true;
}

// What a length text reads as. A text is read once: the layout asks the same few
// values (line heights, paddings, margins) again for every word it tries on a line.
struct SReading {
  std::string text;
  bool filled = false;
  Unit unit = Unit::None;
  float number = kNoNumber;
  float points = kNoNumber;
};

SReading read(const SUnit& u) {
  SReading r;
  r.text = u.text;
  r.filled = true;
  r.unit = unit(u.text);
  if (hasNoNumber(u)) return r;
  try {
    r.number = SUnit::number(u.text);
  } catch (const EConvertError&) {
    r.number = kNoNumber;
  }
  try {
    r.points = u.pt();
  } catch (const EConvertError&) {
    r.points = kNoNumber;
  }
  return r;
}

// The last few texts read on this thread, replaced in turn.
const SReading& reading(const SUnit& u) {
  constexpr std::size_t kKept = 8;
  thread_local std::array<SReading, kKept> kept;
  thread_local std::size_t next = 0;
  for (const SReading& r : kept)
    if (r.filled && r.text == u.text) return r;
  SReading& slot = kept[next];
  next = (next + 1) % kKept;
  slot = read(u);
  return slot;
}

}  // namespace

float number(const SUnit& u) { return reading(u).number; }

float pt(const SUnit& u) { return reading(u).points; }

bool isSet(const SUnit& u) {
  const float v = number(u);
  return v == v;
}

Unit unitOf(const SUnit& u) { return reading(u).unit; }

}  // namespace viewlength
