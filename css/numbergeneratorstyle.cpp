// Number generators: visibility, counter group, start and mode.
#include "css/numbergeneratorstyle.h"

#include "commons/textutil.h"
#include "css/styleread.h"
#include "css/wholenumber.h"

using styleread::firstWord;
using styleread::SProperty;

namespace {
const std::string kEmpty;
}  // namespace

// Visible unless declared otherwise; the default is cached like a declared value, so later calls
// skip the property look-up.
bool TNumberGeneratorStyle::visible() {
  static const SProperty p("visible");
  if (const bool* hit = findBooleans(p.key)) return *hit;
  return booleans(p.key, hasDProperty(p.name) ? str2Boolean(getDValue(p.name, kEmpty, 0, 0)) : true);
}

std::string TNumberGeneratorStyle::group() {
  static const SProperty p("group");
  if (const std::string* hit = findStrings(p.key)) return *hit;
  // Trimming comes before the empty test, so a group of blanks counts as undeclared and gets "*",
  // and " a " names the same group as "a".
  const std::string name = trimBoth(firstWord(*this, p.name, kEmpty));
  return strings(p.key, name.empty() ? std::string("*") : name);
}

std::int32_t TNumberGeneratorStyle::start() {
  static const SProperty p("start");
  return styleread::cachedInt<std::int32_t>(*this, p.key, [&] {
    // The conversion writes into v, which begins at 1, so an undeclared start yields 1.
    std::int32_t v = 1;
    if (hasDProperty(p.name)) numericWordToInt(getDValue(p.name, kEmpty, 0, 0), v);
    return v;
  });
}

// An undeclared mode is passed on as an empty word, which leaves the default to
// str2NumberGeneratorMode.
NumberGeneratorMode TNumberGeneratorStyle::mode() {
  static const SProperty p("mode");
  return styleread::cachedInt<NumberGeneratorMode>(
      *this, p.key, [this] { return str2NumberGeneratorMode(firstWord(*this, p.name, kEmpty)); });
}
