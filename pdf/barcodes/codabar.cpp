/*
 * Turns a value into Codabar bars: generate() cleans the text, frames it with start and stop
 * characters where these are absent, and hands it to the base class with codabarPattern() as the
 * lookup. code() returns the cleaned text without the added frame.
 */
#include "pdf/barcodes/codabar.h"

#include <array>
#include <utility>

#include "commons/textutil.h"

namespace {

struct SCodabarTable {
  std::array<std::string_view, 256> pattern{};

  // Bytes not listed keep the empty view, which is how codabarPattern() reports that it has no
  // pattern.
  constexpr SCodabarTable() {
    constexpr std::pair<char, std::string_view> kPatterns[] = {
        {'0', "11111221"}, {'1', "11112211"}, {'2', "11121121"}, {'3', "22111111"}, {'4', "11211211"},
        {'5', "21111211"}, {'6', "12111121"}, {'7', "12112111"}, {'8', "12211111"}, {'9', "21121111"},
        {'-', "11122111"}, {'$', "11221111"}, {':', "21112121"}, {'/', "21211121"}, {'.', "21212111"},
        {'+', "11212121"}, {'A', "11221211"}, {'B', "12121121"}, {'C', "11121221"}, {'D', "11122211"},
    };
    for (const auto& [c, p] : kPatterns) pattern[static_cast<unsigned char>(c)] = p;
  }
};

constexpr SCodabarTable kCodabar;

bool isStartStop(char c) { return c >= 'A' && c <= 'D'; }

}  // namespace

std::string_view codabarPattern(char c) { return kCodabar.pattern[static_cast<unsigned char>(c)]; }

// A reader needs a start and a stop character: a value that brings none gets "A".
void TCodabar::generate(const std::string& value) {
  code_ = asciiUpper(removeDash(value));
  std::string encoded;
  encoded.reserve(code_.size() + 2);
  if (code_.empty() || !isStartStop(code_.front())) encoded += 'A';
  encoded += code_;
  // A lone "A" is the start and cannot also be the stop, hence the size test: "A" becomes "AA",
  // "5" becomes "A5A" and "12B" becomes "A12B".
  if (code_.size() < 2 || !isStartStop(code_.back())) encoded += 'A';
  addCharacters(encoded, codabarPattern, wideRatio_);
}
