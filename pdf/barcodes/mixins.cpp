/*
 * Turns text into the parts that barcode classes draw from: Code 39 character pairs, bar lines and
 * a check digit. The first two are static and keep no state; the check digit reads its owner only
 * to obtain digit values.
 */
#include "pdf/barcodes/mixins.h"

#include <array>

#include "pdf/barcodes/barcodeobj.h"

namespace {

// The Code 39 characters of each ASCII code (full-ASCII Code 39).
constexpr std::array<std::string_view, 128> kFullAscii = {
    "%U", "$A", "$B", "$C", "$D", "$E", "$F", "$G", "$H", "$I", "$J", "$K", "$L", "$M", "$N", "$O",
    "$P", "$Q", "$R", "$S", "$T", "$U", "$V", "$W", "$X", "$Y", "$Z", "%A", "%B", "%C", "%D", "%E",
    " ",  "/A", "/B", "/C", "/D", "/E", "/F", "/G", "/H", "/I", "/J", "/K", "/L", "-",  ".",  "/O",
    "0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "/Z", "%F", "%G", "%H", "%I", "%J",
    "%V", "A",  "B",  "C",  "D",  "E",  "F",  "G",  "H",  "I",  "J",  "K",  "L",  "M",  "N",  "O",
    "P",  "Q",  "R",  "S",  "T",  "U",  "V",  "W",  "X",  "Y",  "Z",  "%K", "%L", "%M", "%N", "%O",
    "%W", "+A", "+B", "+C", "+D", "+E", "+F", "+G", "+H", "+I", "+J", "+K", "+L", "+M", "+N", "+O",
    "+P", "+Q", "+R", "+S", "+T", "+U", "+V", "+W", "+X", "+Y", "+Z", "%P", "%Q", "%R", "%S", "%T",
};

}  // namespace

std::string IExtend::extend(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (char c : text) {
    // Plain char may be signed, so the code is made unsigned before it is compared and used as an
    // index. "aB" becomes "+AB".
    const auto code = static_cast<unsigned char>(c);
    if (code >= 128) return {};
    out += kFullAscii[code];
  }
  return out;
}

std::vector<SBarLine> IBinarySequence::binarySequence(std::string_view modules, float& total) {
  std::vector<SBarLine> lines;
  std::size_t i = 0;
  while (i < modules.size()) {
    std::size_t j = i + 1;
    while (j < modules.size() && modules[j] == modules[i]) ++j;
    const auto run = static_cast<float>(j - i);
    lines.push_back(SBarLine{run, 1.0f, modules[i] == '1', 0.0f});
    // Added to what total already holds, so the caller sets its start value. "11011" gives lines
    // of width 2, 1 and 2 and adds 5.
    total += run;
    i = j;
  }
  return lines;
}

std::string ICheckSumS25::calcCheckSum(std::string_view digits) const {
  int sum = 0;
  bool three = true;
  // For "1234" the sum is 4*3 + 3 + 2*3 + 1 = 22, kept as 2, and the check digit is 8.
  for (std::size_t i = digits.size(); i-- > 0; three = !three)
    sum = (sum + owner_.digitValue(digits[i], digits) * (three ? 3 : 1)) % 10;
  return std::to_string(sum == 0 ? 0 : 10 - sum);
}
