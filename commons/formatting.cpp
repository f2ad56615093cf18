/*
 * Turns numbers, dates and times into text by short patterns. numberFormatter rounds the value to
 * fixed text, trims the decimals, takes off the sign, pads and groups the integer part and joins
 * the pieces, with the check functions doing single steps. dateFormatter and timeFormatter get
 * three numbers from readTriple, or from localNow for "NOW()", and put them in place of the
 * pattern's letters. A number or number pattern that cannot be handled throws, while a date or
 * time that cannot be read comes back unchanged.
 */
#include "commons/formatting.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <string_view>

#include "commons/errors.h"
#include "commons/numtext.h"
#include "commons/propertytext.h"
#include "commons/textutil.h"

namespace {

// printf("%.*f") without the buffer limit of very long decimal patterns.
std::string fixedAny(double v, std::size_t decimals) {
  if (decimals <= 300) return fixedText(v, static_cast<int>(decimals));
  // The 32 extra bytes hold the sign, up to ten integer digits and the point.
  std::string buf(decimals + 32, '\0');  // the integer part is below 2^31 here
  auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed,
                         static_cast<int>(decimals));
  buf.resize(static_cast<std::size_t>(r.ptr - buf.data()));
  return buf;
}

bool isDigitText(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Pads but does not cut: with two digits 7 gives "07", and 123 stays "123".
std::string zeroPadded(std::uint64_t v, std::size_t digits) {
  std::string s = std::to_string(v);
  if (s.size() < digits) s.insert(0, digits - s.size(), '0');
  return s;
}

void replaceEvery(std::string& text, std::string_view what, std::string_view with) {
  std::size_t p = text.find(what);
  while (p != std::string::npos) {
    text.replace(p, what.size(), with);
    // The search goes on behind the inserted text. Otherwise "AM" put in for "A" would be found
    // again without end. For the same reason what must not be empty.
    p = text.find(what, p + with.size());
  }
}

std::string upperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// Three unsigned numbers joined by sep from the start of the text, as "%u<sep>%u<sep>%u" reads
// them (blanks before a number are skipped; what follows the third number is ignored).
bool readTriple(std::string_view s, char sep, unsigned (&out)[3]) {
  std::size_t i = 0;
  for (int k = 0; k < 3; ++k) {
    if (k > 0) {
      if (i >= s.size() || s[i] != sep) return false;
      ++i;
    }
    while (i < s.size() && isWhiteSpace(s[i])) ++i;
    // from_chars does not accept a plus sign, so it is skipped by hand.
    if (i < s.size() && s[i] == '+') ++i;
    const char* first = s.data() + i;
    const char* last = s.data() + s.size();
    auto r = std::from_chars(first, last, out[k]);
    if (r.ec != std::errc() || r.ptr == first) return false;  // a minus sign or an overflow is not a date
    i = static_cast<std::size_t>(r.ptr - s.data());
  }
  return true;
}

}  // namespace

SLocalDateTime localNow() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  // tm counts years from 1900 and months from 0.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// Removes the sign from text itself, so the caller goes on with the bare digits.
std::string checkSign(std::string& text) {
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    std::string sign(1, text.front());
    text.erase(0, 1);
    return sign;
  }
  return "";
}

std::string checkDecimals(const std::string& text, const std::string& decimals) {
  std::size_t keep = text.size();
  std::size_t steps = 0;
  // Both texts are walked from the right, and a zero goes where the pattern has '#'. "2.50" with
  // "0#" gives "2.5"; "3.00" with "##" leaves "3.", then "3". The step limit protects the zeros of
  // the integer part.
  while (steps < decimals.size() && keep > 0) {
    const char t = text[keep - 1];
    const char p = decimals[decimals.size() - 1 - steps];
    if (t != '0' || p != '#') break;
    --keep;
    ++steps;
  }
  std::string out = text.substr(0, keep);
  if (!out.empty() && out.back() == '.') out.pop_back();
  return out;
}

std::string checkDigits(const std::string& text, const std::string& integer) {
  // Digits and pattern places match one to one only at equal length. A number longer than the
  // pattern was not padded, so it has no leading zeros to drop.
  if (text.size() != integer.size()) return text;
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+' || c == '-') {
      out.push_back(c);
      continue;
    }
    if (c != '0') break;
    // A leading zero stays only where the pattern demands one: with "##0", "005" gives "5" and
    // "000" gives "0".
    if (integer[i] != '#') out.push_back(c);
  }
  out.append(text, i, std::string::npos);
  return out;
}

std::string checkThousandsSeparator(const std::string& text, const std::string& separator) {
  if (separator.empty() || text.size() <= 3) return text;
  std::string out;
  out.reserve(text.size() + (text.size() / 3) * separator.size());
  // The first group takes the remainder, or a full three when there is none: "1234567" becomes
  // "1,234,567" and "123456" becomes "123,456".
  const std::size_t head = text.size() % 3 == 0 ? 3 : text.size() % 3;
  out.append(text, 0, head);
  for (std::size_t i = head; i < text.size(); i += 3) {
    out += separator;
    out.append(text, i, 3);
  }
  return out;
}

// With the pattern "#0.00", "," between thousands and "." as decimal point, -1234.5 becomes
// "-1234.50", splits into "-", "1234" and "50", and is joined as "-1,234.50".
std::string numberFormatter(SNumberFormat format) {
  const double value = format.value;
  // Negative zero compares equal too. "auto" sends a zero on through the pattern; a text other
  // than "empty" is returned as it stands.
  if (value == 0.0) {
    if (format.zero == "empty") return "";
    if (format.zero != "auto") return format.zero;
  }

  const std::size_t dot = format.pattern.find('.');
  if (dot == std::string::npos || format.pattern.find('.', dot + 1) != std::string::npos)
    throw EFormatError("number pattern '" + format.pattern + "' needs exactly one '.'");
  const std::string intPattern = format.pattern.substr(0, dot);
  const std::string decPattern = format.pattern.substr(dot + 1);

  if (std::isnan(value)) throw EConvertError("not a number cannot be formatted");
  if (std::isinf(value)) throw EConvertError("an infinite number cannot be formatted");
  if (std::fabs(value) >= 2147483648.0) throw EConvertError("'" + fixedText(value, 0) + "' is beyond the integer range");

  const std::string text = checkDecimals(fixedAny(value, decPattern.size()), decPattern);
  const std::size_t point = text.find('.');
  std::string intText = trimBoth(std::string_view(text).substr(0, point));
  const std::string decimals = point == std::string::npos ? std::string() : text.substr(point + 1);
  const std::string sign = checkSign(intText);

  std::uint64_t whole = 0;
  if (isDigitText(intText)) {
    auto r = std::from_chars(intText.data(), intText.data() + intText.size(), whole);
    // Rounding can step over the earlier limit: 2147483647.6 without decimals becomes 2147483648
    // and is refused here.
    if (r.ec != std::errc() || whole > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
      throw EConvertError("'" + intText + "' is beyond the integer range");
  }
  // Padding comes first because checkDigits works place by place, and grouping last so that it
  // counts only the digits that remain.
  const std::string grouped =
      checkThousandsSeparator(checkDigits(zeroPadded(whole, intPattern.size()), intPattern), format.thousandsSeparator);

  // The sign stays with a number that shows a non-zero digit, even when its integer part
  // is left out («-.50»); a number rounded to zero shows no sign.
  const bool shownNonZero =
      whole != 0 || decimals.find_first_of("123456789") != std::string::npos;
  std::string result;
  if (shownNonZero) result = sign;
  result += grouped;
  if (!decimals.empty()) {
    result += format.decimalPoint;
    result += decimals;
  }
  // A value that only rounds to zero is caught here: 0.3 with the pattern "0." gives "0", so the
  // result is empty.
  if (result == "0" && format.zero == "empty") return "";
  return result;
}

std::string dateFormatter(const std::string& date, const std::string& pattern) {
  unsigned ymd[3] = {0, 0, 0};
  if (upperAscii(date) == "NOW()") {
    const SLocalDateTime now = localNow();
    ymd[0] = static_cast<unsigned>(now.year);
    ymd[1] = static_cast<unsigned>(now.month);
    ymd[2] = static_cast<unsigned>(now.day);
  } else if (!readTriple(date, '-', ymd)) {
    return date;
  }
  std::string out = convertHexas(pattern);
  // At least four digits, so the cut to the last two below cannot run out of range.
  const std::string year = zeroPadded(ymd[0], 4);
  // If the long form of a part occurs, its short letter is left alone. "2024-03-07" with "j.n.y"
  // gives "7.3.24". The inserted text is digits only, so later steps find no letters in it.
  if (out.find('Y') != std::string::npos) replaceEvery(out, "Y", year);
  else replaceEvery(out, "y", year.substr(year.size() - 2));
  if (out.find('m') != std::string::npos) replaceEvery(out, "m", zeroPadded(ymd[1], 2));
  else replaceEvery(out, "n", std::to_string(ymd[1]));
  if (out.find('d') != std::string::npos) replaceEvery(out, "d", zeroPadded(ymd[2], 2));
  else replaceEvery(out, "j", std::to_string(ymd[2]));
  return out;
}

std::string timeFormatter(const std::string& time, const std::string& pattern) {
  unsigned hms[3] = {0, 0, 0};
  if (upperAscii(time) == "NOW()") {
    const SLocalDateTime now = localNow();
    hms[0] = static_cast<unsigned>(now.hour);
    hms[1] = static_cast<unsigned>(now.minute);
    hms[2] = static_cast<unsigned>(now.second);
  } else if (!readTriple(time, ':', hms)) {
    return time;
  }
  const unsigned hour = hms[0];
  // The 12-hour dial shows 12 for midnight and noon.
  unsigned hour12 = hour >= 12 ? hour - 12 : hour;
  if (hour12 == 0) hour12 = 12;

  std::string out = convertHexas(pattern);
  // The doubled letter asks for a leading zero; when it occurs, a single one elsewhere in the
  // pattern stays as it is.
  auto put = [&out](std::string_view two, std::string_view one, unsigned v) {
    if (out.find(two) != std::string::npos) replaceEvery(out, two, zeroPadded(v, 2));
    else replaceEvery(out, one, std::to_string(v));
  };
  put("HH", "H", hour);
  put("hh", "h", hour12);
  put("mm", "m", hms[1]);
  put("ss", "s", hms[2]);
  // This must come last because the inserted text can hold an m. At 14:05 "h:m a" gives "2:5 pm";
  // done before the minutes, the "pm" would turn into "p5".
  if (out.find('A') != std::string::npos) replaceEvery(out, "A", hour >= 12 ? "PM" : "AM");
  else replaceEvery(out, "a", hour >= 12 ? "pm" : "am");
  return out;
}
