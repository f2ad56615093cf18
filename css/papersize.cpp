/*
 * Turns a paper name into width and height from a constant table; sizing and validation share one
 * lookup of the upper-cased name, but a failure gives A4 in the first and false in the second.
 */
#include "css/papersize.h"

#include <cstdint>
#include <string_view>

#include "commons/textutil.h"

namespace {

struct SSeries {
  char letter;
  std::uint16_t sides[12];  // millimetres, longest first
};

// Each size halves the one before it, so size n measures sides[n + 1] by sides[n].
constexpr SSeries kSeries[] = {
    {'A', {1189, 841, 594, 420, 297, 210, 148, 105, 74, 52, 37, 26}},
    {'B', {1414, 1000, 707, 500, 353, 250, 176, 125, 88, 62, 44, 31}},
    {'C', {1297, 917, 648, 458, 324, 229, 162, 114, 81, 57, 40, 28}},
};

std::string mm(std::uint16_t v) { return std::to_string(v) + "mm"; }

// The series and size of an upper-cased name among the 33; false for any other text.
bool lookup(std::string_view name, const SSeries*& series, int& size) {
  if (name.size() < 2 || name.size() > 3) return false;
  series = nullptr;
  for (const SSeries& s : kSeries)
    if (s.letter == name[0]) series = &s;
  if (!series) return false;
  const std::string_view digits = name.substr(1);
  // Ten is the only size with two digits: "A01" and "A11" fail the next test.
  if (digits == "10") {
    size = 10;
    return true;
  }
  if (digits.size() != 1 || digits[0] < '0' || digits[0] > '9') return false;
  size = digits[0] - '0';
  return true;
}

}  // namespace

SPaperSize TPaperSize::getPaperSize(const std::string& name) {
  const SSeries* series = &kSeries[0];
  int size = 4;
  if (!lookup(asciiUpper(name), series, size)) {
    // A failed lookup may leave series null ("X4") or on another letter ("B99"), so A4 is set
    // again before series is read.
    series = &kSeries[0];
    size = 4;
  }
  // A4 gives sides[5] by sides[4], 210mm by 297mm; size 10 needs the twelfth entry.
  return SPaperSize{mm(series->sides[size + 1]), mm(series->sides[size])};
}

SUnit TPaperSize::getWidth(const std::string& name) { return getPaperSize(name).width; }

SUnit TPaperSize::getHeight(const std::string& name) { return getPaperSize(name).height; }

bool TPaperSize::isValidSize(const std::string& name) {
  const SSeries* series = nullptr;
  int size = 0;
  return lookup(asciiUpper(name), series, size);
}

std::vector<std::string> TPaperSize::getPaperSizes() {
  // With its brackets this entry has four characters, so isValidSize refuses it, while
  // getPaperSize still gives A4 through its fallback.
  std::vector<std::string> names{"[A4]"};
  for (const SSeries& s : kSeries)
    for (int n = 0; n <= 10; ++n)
      if (s.letter != 'A' || n != 4) names.push_back(s.letter + std::to_string(n));
  return names;
}
