#include "pdf/views/viewlength.h"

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

}  // namespace

float number(const SUnit& u) {
  if (hasNoNumber(u)) return kNoNumber;
  try {
    return SUnit::number(u.text);
  } catch (const EConvertError&) {
    return kNoNumber;
  }
}

float pt(const SUnit& u) {
  if (hasNoNumber(u)) return kNoNumber;
  try {
    return u.pt();
  } catch (const EConvertError&) {
    return kNoNumber;
  }
}

bool isSet(const SUnit& u) {
  const float v = number(u);
  return v == v;
}

Unit unitOf(const SUnit& u) { return unit(u.text); }

}  // namespace viewlength
