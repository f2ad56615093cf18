/*
 * Reads how many tab stops to advance and turns that into a single word whose width is the stop's
 * length in points. Parsing comes first and settles the count; measuring then looks the stop up
 * and offers the word to the view, so a wrong attribute shows up before layout starts.
 */
#include "pdf/models/tab.h"

#include <charconv>
#include <limits>
#include <memory>

#include "commons/errors.h"
#include "commons/log.h"
#include "commons/textutil.h"
#include "pdf/production/docparser.h"
#include "pdf/document/document.h"
#include "pdf/views/viewlength.h"
#include "pdf/words/wordtab.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Digits with an optional sign, decimal point and exponent.
bool isDecimalNumber(const std::string& t) {
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < t.size() && isDigit(t[i])) ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && isDigit(t[i])) ++i, ++digits;
  }
  // A lone "+" or "." ends here, while "5." and ".5" pass, since digits on both sides of the point
  // are counted together.
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t exponent = 0;
    while (i < t.size() && isDigit(t[i])) ++i, ++exponent;
    if (exponent == 0) return false;
  }
  return i == t.size();
}

}  // namespace

bool TTab::readStops(const std::string& text, std::uint32_t& out) {
  const std::string t = trimBoth(text);
  if (!isDecimalNumber(t)) return false;
  const char* b = t.data();
  const char* e = b + t.size();
  // from_chars takes no leading plus, so "+3" is read from the 3; "-1" keeps its sign and fails as
  // unsigned.
  if (*b == '+') ++b;
  std::uint64_t v = 0;
  auto [p, ec] = std::from_chars(b, e, v);
  // Anything but plain digits (a sign, a point, an exponent) or more than 32 bits.
  if (ec != std::errc() || p != e || v > std::numeric_limits<std::uint32_t>::max())
    throw EConvertError("'" + t + "' is not a valid unsigned integer value");
  out = static_cast<std::uint32_t>(v);
  return true;
}

void TTab::parseXmlParams(_xmlNode* node) {
  TOneWordObject::parseXmlParams(node);
  stops_ = 1;
  std::uint32_t n = 1;
  if (hasAttribute("stops") && readStops(getAttribute("stops"), n)) {
    stops_ = n;
    if (n == 0) {
      stops_ = 1;
      TPDFDocument* d = doc();
      g_logInfo(d ? d->log() : std::shared_ptr<TLog>(g_log),
                "Tab stops attribute value should be 1 or greater. Set to 1 by default");
    }
  }
}

bool TTab::measureOwn(SDocParser& parser, TTypographyView* view) {
  if (measured_) return true;
  const std::string stop = getStops(stops_);
  float width = 1.0f;
  if (!stop.empty()) {
    width = viewlength::pt(SUnit(stop));
    // Only NaN differs from itself: a stop without a usable length gives a word of width 0.
    if (!(width == width)) width = 0.0f;
  }
  // A refused word leaves measured_ unset, so a later pass offers it again.
  if (!offerWord(view, std::make_shared<TWordTab>(doc(), width, parser.textSpecs))) return false;
  measured_ = true;
  return true;
}
