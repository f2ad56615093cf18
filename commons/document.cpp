/*
 * Turns the document's time stamp text into an instant in microseconds. The text is trimmed and
 * then sorted by shape: a decimal number goes to the epoch branch, anything else to the ISO 8601
 * branch, and neither falls back on the other. The epoch branch throws its own errors, while the
 * ISO branch answers false and leaves the throwing to parseTimestamp. Messages quote the text as
 * it was before trimming.
 */
#include "commons/document.h"

#include <charconv>
#include <ctime>

#include "commons/errors.h"

namespace {

using std::chrono::microseconds;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isWhite(s.front())) s.remove_prefix(1);
  while (!s.empty() && isWhite(s.back())) s.remove_suffix(1);
  return s;
}

// A decimal floating-point text: sign, digits with an optional fraction, optional exponent.
bool isNumeric(std::string_view s) {
  std::size_t i = 0, n = s.size();
  if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < n && isDigit(s[i])) ++i, ++digits;
  if (i < n && s[i] == '.') {
    ++i;
    while (i < n && isDigit(s[i])) ++i, ++digits;
  }
  // One digit on either side of the point is enough: "5." and ".5" pass, "." does not.
  if (digits == 0) return false;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t e = 0;
    while (i < n && isDigit(s[i])) ++i, ++e;
    if (e == 0) return false;
  }
  return i == n;
}

TTimestamp fromEpochSeconds(std::string_view text, const std::string& original) {
  std::string_view s = text;
  // from_chars takes no leading plus, so it is removed here.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  std::uint64_t secs = 0;
  // Parsing into an unsigned type refuses a minus sign, and the check that p reached the end
  // refuses "1.5" and "1e3", which isNumeric lets through.
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), secs);
  if (s.empty() || ec != std::errc() || p != s.data() + s.size())
    throw TException("'" + original + "' is not a whole number of seconds");
  // Beyond the clock's range the instant cannot be represented; refuse rather than wrap.
  constexpr std::uint64_t kMaxSeconds = static_cast<std::uint64_t>(microseconds::max().count() / 1000000);
  if (secs > kMaxSeconds) throw TException("Time stamp '" + original + "' is out of range");
  return TTimestamp(microseconds(static_cast<std::int64_t>(secs) * 1000000));
}

// Reads exactly n digits at s[i].
bool digits(std::string_view s, std::size_t& i, std::size_t n, int& out) {
  // On failure neither i nor out is changed.
  if (i + n > s.size()) return false;
  int v = 0;
  for (std::size_t k = 0; k < n; ++k) {
    if (!isDigit(s[i + k])) return false;
    v = v * 10 + (s[i + k] - '0');
  }
  i += n;
  out = v;
  return true;
}

bool fromIso8601(std::string_view s, TTimestamp& out) {
  std::size_t i = 0;
  int year, month, day, hour = 0, minute = 0, second = 0;
  std::int64_t micros = 0;
  // The order within the condition matters: each s[i++] is reached only after i was checked
  // against the size.
  if (!digits(s, i, 4, year) || i >= s.size() || s[i++] != '-' || !digits(s, i, 2, month) || i >= s.size() ||
      s[i++] != '-' || !digits(s, i, 2, day))
    return false;
  bool hasZone = false;
  int zoneMinutes = 0;
  // A date alone is complete; it means midnight local time, since hasZone stays false.
  if (i < s.size()) {
    if (s[i++] != 'T') return false;
    if (!digits(s, i, 2, hour) || i >= s.size() || s[i++] != ':' || !digits(s, i, 2, minute)) return false;
    if (i < s.size() && s[i] == ':') {
      ++i;
      if (!digits(s, i, 2, second)) return false;
      if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
        ++i;
        std::size_t start = i;
        std::int64_t scale = 100000;
        while (i < s.size() && isDigit(s[i])) {
          // The first digit is worth 100000 microseconds, so ".5" adds 500000. From the seventh
          // digit on scale is 0, which cuts finer digits off without rounding.
          micros += (s[i] - '0') * scale;
          scale /= 10;
          ++i;
        }
        if (i == start) return false;
      }
    }
    if (i < s.size()) {
      hasZone = true;
      char z = s[i++];
      if (z == 'Z') {
        zoneMinutes = 0;
      } else if (z == '+' || z == '-') {
        int zh = 0, zm = 0;
        if (!digits(s, i, 2, zh)) return false;
        if (i < s.size()) {
          // The colon is optional and so are the minutes: "+05:30", "+0530" and "+05" are all
          // read.
          if (s[i] == ':') ++i;
          if (!digits(s, i, 2, zm)) return false;
        }
        if (zh > 23 || zm > 59) return false;
        zoneMinutes = (zh * 60 + zm) * (z == '-' ? -1 : 1);
      } else {
        return false;
      }
      if (i != s.size()) return false;
    }
  }
  using namespace std::chrono;
  year_month_day ymd{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                     std::chrono::day(static_cast<unsigned>(day))};
  // This must come before either conversion, as mktime would quietly turn 30 February into a day
  // in March. A leap second written as 60 is refused too.
  if (year < 1 || !ymd.ok() || hour > 23 || minute > 59 || second > 59) return false;
  if (hasZone) {
    // The offset is how far local time is ahead of UTC, so it is subtracted: 12:00+02:00 becomes
    // 10:00 UTC.
    sys_seconds t = sys_days(ymd) + hours(hour) + minutes(minute) + seconds(second) - minutes(zoneMinutes);
    out = TTimestamp(duration_cast<microseconds>(t.time_since_epoch()) + microseconds(micros));
    return true;
  }
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  // A negative value makes mktime work out for itself whether daylight saving time applies on that
  // date.
  tm.tm_isdst = -1;
  std::time_t t = std::mktime(&tm);
  if (t == static_cast<std::time_t>(-1) && !(tm.tm_year == 69 && tm.tm_mon == 11 && tm.tm_mday == 31)) return false;
  out = TTimestamp(microseconds(static_cast<std::int64_t>(t) * 1000000 + micros));
  return true;
}

}  // namespace

TDocument::TDocument(const std::string& fileName_, bool validate_, const std::string& cssPath_)
    : TBuffer(1024, 8192), fileName(fileName_), validate(validate_), cssPath(cssPath_) {}

TDocument::~TDocument() = default;

bool TDocument::load(const std::uint8_t* /*data*/, std::int32_t /*size*/) { return false; }

TTimestamp TDocument::parseTimestamp(const std::string& text) {
  std::string_view s = trim(text);
  // Numbers are tried first, so a bare "2024" means 2024 seconds after the start of 1970, not a
  // year.
  if (isNumeric(s)) return fromEpochSeconds(s, text);
  TTimestamp t;
  if (fromIso8601(s, t)) return t;
  throw TException("'" + text + "' is not a valid ISO 8601 date and time");
}

TTimestamp TDocument::timestamp() const {
  // Without a text the clock is read anew at each call, so a caller needing one consistent instant
  // must keep the result. A text of blanks only is not empty here and ends in the exception.
  if (timestampText.empty())
    return std::chrono::time_point_cast<microseconds>(std::chrono::system_clock::now());
  return parseTimestamp(timestampText);
}
