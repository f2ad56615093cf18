/*
 * Takes apart the text of style properties and fills in placeholders. getPropertyAndKeyValues
 * tries a quoted string, function calls, a comma list and a blank-separated list in that order and
 * returns at the first form that fits. The first two run shared patterns through TRegex, which
 * passes each match to a callback that fills the list. What survives between calls is the compiled
 * patterns and each thread's match buffer. The remaining functions decode percent escapes, insert
 * dates and numbers, look up names and tame float values.
 */
#include "commons/propertytext.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <string_view>

#include "commons/errors.h"
#include "commons/formatting.h"
#include "commons/nonumber.h"
#include "commons/textutil.h"

namespace {

// The result points into the caller's text, which must outlive it. Text of blanks alone gives an
// empty view.
std::string_view trimView(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && isWhiteSpace(s[b])) ++b;
  while (e > b && isWhiteSpace(s[e - 1])) --e;
  return s.substr(b, e - b);
}

// One regular expression compiled once for the life of the process. Matching is re-entrant:
// each thread has its own match data.
class TRegex {
public:
  TRegex(const char* pattern, std::uint32_t options) {
    int err = 0;
    PCRE2_SIZE offset = 0;
    code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern), PCRE2_ZERO_TERMINATED, options, &err, &offset,
                          nullptr);
    if (!code_) {
      PCRE2_UCHAR msg[256];
      pcre2_get_error_message(err, msg, sizeof msg);
      // The patterns are function-local statics, so after a throw here the next use tries to
      // compile again.
      throw TException(std::string("bad pattern: ") + reinterpret_cast<const char*>(msg));
    }
    pcre2_jit_compile(code_, PCRE2_JIT_COMPLETE);  // optional speed-up; plain matching otherwise
  }
  ~TRegex() { pcre2_code_free(code_); }
  // A copy would free the same compiled code twice.
  TRegex(const TRegex&) = delete;
  TRegex& operator=(const TRegex&) = delete;

  // Calls onMatch(ovector, groupCount) for every match from left to right.
  template <class F>
  void forEach(std::string_view subject, F&& onMatch) const {
    // Frees the thread's match buffer when the thread ends.
    struct SData {
      pcre2_match_data* data = nullptr;
      ~SData() { pcre2_match_data_free(data); }
    };
    thread_local SData local;
    // Room for the whole match and 15 groups; the patterns here have at most three.
    if (!local.data) local.data = pcre2_match_data_create(16, nullptr);
    const auto* s = reinterpret_cast<PCRE2_SPTR>(subject.data());
    PCRE2_SIZE start = 0;
    while (start <= subject.size()) {
      const int rc = pcre2_match(code_, s, subject.size(), start, 0, local.data, nullptr);
      if (rc < 0) {
        if (rc == PCRE2_ERROR_NOMATCH) break;
        throw TException("regular expression failed: " + std::to_string(rc));
      }
      const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(local.data);
      // rc is one more than the highest group that took part, which is the count that group()
      // expects. ov points into the thread's buffer, so the callback must not start another match
      // on that buffer while it still reads ov.
      onMatch(subject, ov, rc);
      if (ov[1] > ov[0]) start = ov[1];
      else start = ov[1] + 1;  // never stall on an empty match
    }
  }

  static std::string_view group(std::string_view subject, const PCRE2_SIZE* ov, int count, int i) {
    // Both tests are needed: unset groups at the end lie beyond count, while one before a set
    // group is marked PCRE2_UNSET.
    if (i >= count || ov[2 * i] == PCRE2_UNSET) return {};
    return subject.substr(ov[2 * i], ov[2 * i + 1] - ov[2 * i]);
  }

private:
  pcre2_code* code_ = nullptr;
};

// A quoted string: the whole with its quotes, the quote, and whether the last pair was an escape.
const TRegex& quotedRegex() {
  // The shortest run up to the same quote, where a backslash takes the next character with it.
  // Written possessively with a guard instead of lazily: the same matches, but no backtracking
  // state per character, so long quoted texts do not exhaust the matcher's stack.
  static const TRegex re(R"RE(((["'])(?:(?!\2)(?=(\\?))\3.)*+\2))RE", PCRE2_DOTALL);
  return re;
}

// A function call with the text up to its first ")".
const TRegex& funcRegex() {
  static const TRegex re(R"RE(([a-z]+)\((.*?)\))RE", PCRE2_CASELESS | PCRE2_DOTALL);
  return re;
}

// Adds to out without clearing it. Empty pieces are kept: "a,,b" gives "a", "" and "b", and an
// empty text gives one empty piece.
void splitAt(std::string_view text, char sep, std::vector<std::string>& out) {
  std::size_t from = 0;
  while (true) {
    const std::size_t p = text.find(sep, from);
    if (p == std::string_view::npos) {
      out.emplace_back(text.substr(from));
      return;
    }
    out.emplace_back(text.substr(from, p - from));
    from = p + 1;
  }
}

// Sorted for a binary search.
constexpr std::array<std::string_view, 55> kInheritable = [] {
  std::array<std::string_view, 55> a = {
      "font", "zero", "color", "pitch", "speak", "cursor", "format", "quotes", "stress", "volume", "widows",
      "azimuth", "hyphens", "orphans", "richness", "direction", "elevation", "font-size", "font-style",
      "list-style", "text-align", "visibility", "block-break", "empty-cells", "font-family", "font-subset",
      "font-weight", "format-date", "format-time", "line-height", "pitch-range", "speech-rate", "text-indent",
      "white-space", "caption-side", "font-kerning", "font-variant", "speak-header", "voice-family",
      "word-spacing", "format-number", "speak-numeral", "baseline-shift", "border-spacing", "letter-spacing",
      "text-transform", "border-collapse", "list-style-type", "text-align-last", "list-style-image",
      "hyphenator-method", "speak-punctuation", "list-style-position", "format-decimal-point",
      "format-thousands-separator"};
  // Done at compile time, so names may be added above in any order. The array size must follow the
  // list: a larger one leaves empty entries, and "" would then count as inheritable.
  std::sort(a.begin(), a.end());
  return a;
}();

std::string padded(long long v, int digits) {
  // The width leaves out the sign: 7 in two digits is "07" and -5 is "-05". Longer numbers are
  // never cut.
  std::string s = std::to_string(v < 0 ? -v : v);
  if (static_cast<int>(s.size()) < digits) s.insert(0, static_cast<std::size_t>(digits) - s.size(), '0');
  return v < 0 ? "-" + s : s;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool hasFuncCall(std::string_view text) {
  static constexpr std::string_view kCalls[] = {"rgb(",   "rgba(",  "cmyk(",  "gray(",      "spot(",
                                                "rotate(", "skew(",  "skewx(", "skewy(",  "scale(",
                                                "scalex(", "scaley(", "translate(", "translatex(", "translatey("};
  // Each entry includes its "(", so text without one cannot match and the search is spared.
  if (text.find('(') == std::string_view::npos) return false;
  for (auto call : kCalls)
    if (text.find(call) != std::string_view::npos) return true;
  return false;
}

}  // namespace

// The value is read from parts[1]. Keys count the comma groups from 0; the other forms use key 0
// alone.
std::map<int, std::vector<std::string>> getPropertyAndKeyValues(const std::vector<std::string>& parts) {
  std::map<int, std::vector<std::string>> result;
  const std::string_view value = parts.size() > 1 ? trimView(parts[1]) : std::string_view();

  // Quoted values.
  if (value.empty() || value.front() == '"') {
    auto& list = result[0];
    quotedRegex().forEach(value, [&](std::string_view s, const PCRE2_SIZE* ov, int count) {
      // Each match adds the text and then the escape capture, usually empty: "Arial" in double
      // quotes gives Arial and an empty item. The double quote captured as group 2 is skipped, but
      // a single quote is kept as an item of its own.
      for (int g = 1; g <= 3; ++g) {
        const std::string_view cap = trimView(TRegex::group(s, ov, count, g));
        if (cap == "\"") continue;
        std::string kept;
        kept.reserve(cap.size());
        for (char c : cap)
          if (c != '"') kept.push_back(c);
        list.push_back(std::move(kept));
      }
    });
    return result;
  }

  // Function values.
  if (hasFuncCall(value)) {
    // Tested before commas, since those inside a call do not separate groups.
    auto& list = result[0];
    funcRegex().forEach(value, [&](std::string_view s, const PCRE2_SIZE* ov, int count) {
      // Three items per call: "rgb(1, 2, 3) scale(2)" gives "rgb(1, 2, 3)", "rgb", "1, 2, 3",
      // "scale(2)", "scale" and "2".
      for (int g = 0; g <= 2; ++g) list.emplace_back(trimView(TRegex::group(s, ov, count, g)));
    });
    return result;
  }

  // Comma lists: one key per group.
  const std::size_t comma = value.find(',');
  // "Arial, sans serif" gives key 0 with "Arial" and key 1 with "sans" and "serif". A value that
  // starts with a comma is split at blanks instead.
  if (comma != std::string_view::npos && comma != 0) {
    std::vector<std::string> groups;
    splitAt(value, ',', groups);
    std::vector<std::string> pieces;
    for (std::size_t i = 0; i < groups.size(); ++i) {
      // The key is made even for a blank group, so "a,,b" has an empty list at key 1 and later
      // groups keep their numbers.
      auto& list = result[static_cast<int>(i)];
      pieces.clear();
      splitAt(groups[i], ' ', pieces);
      for (auto& p : pieces)
        if (!trimView(p).empty()) list.push_back(std::move(p));
    }
    return result;
  }

  // Plain values: every single blank splits.
  splitAt(value, ' ', result[0]);
  // Unlike in the comma form, empty pieces stay: two blanks between "a" and "b" leave an empty
  // item.
  return result;
}

std::string parsePropertyName(const std::string& text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos) return "";
  // Cut at the first colon, trimmed, then lowered for ASCII letters: " Font-Size : 12pt" gives
  // "font-size".
  std::string name(trimView(std::string_view(text).substr(0, colon)));
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return name;
}

bool hasFunc(const std::string& text) { return hasFuncCall(text); }

std::string convertHexas(const std::string& text) {
  if (text.find('%') == std::string::npos) return text;
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    // "%41" becomes 4 * 16 + 1 = 65, the letter A. A "%" with fewer than two characters after it
    // is copied as it stands.
    if (text[i] == '%' && i + 2 < text.size()) {
      const int hi = hexDigit(text[i + 1]);
      // A "%" meant literally in mid-text ends here too: "100% of" throws because a blank follows
      // the sign.
      if (hi < 0) throw EConvertError("'" + text.substr(i, 3) + "' is not a valid hexadecimal escape");
      const int lo = hexDigit(text[i + 2]);
      // The reading stops at the first character that is not a hexadecimal digit.
      out.push_back(static_cast<char>(lo < 0 ? hi : hi * 16 + lo));
      // All three characters are consumed even when the second digit was invalid: "%4G" gives the
      // single byte 4.
      i += 3;
    } else {
      out.push_back(text[i]);
      ++i;
    }
  }
  return out;
}

bool isInheritableProperty(const std::string& name) {
  // The comparison is exact, so the name must already be in lower case.
  return std::binary_search(kInheritable.begin(), kInheritable.end(), std::string_view(name));
}

bool hasColorSpaceModification(const std::string& ref) {
  // The search starts at the second character, so a name must come before the mark: "Red+RGB"
  // counts, "+RGB" alone does not.
  for (std::string_view mark : {std::string_view("+GRAY"), std::string_view("+CMYK"), std::string_view("+RGB")})
    if (ref.size() > 1 && ref.find(mark, 1) != std::string::npos) return true;
  return false;
}

std::string replaceDateVars(const std::string& text) {
  if (text.find('%') == std::string::npos) return text;
  // The clock is read once, so year, month and day belong to the same moment.
  const SLocalDateTime now = localNow();
  return replaceDateVars(text, now.year, now.month, now.day);
}

std::string replaceDateVars(const std::string& text, int year, int month, int day) {
  if (text.find('%') == std::string::npos) return text;
  std::string out = text;
  // Capitals pad and small letters do not: for 7 March 2024, "%Y-%M-%D" gives "2024-03-07" and
  // "%y/%m/%d" gives "24/3/7". The inserted numbers hold no "%", so one step cannot create a
  // placeholder for the next.
  replaceAll(out, "%Y", padded(year, 4));
  replaceAll(out, "%y", std::to_string(year - 2000));
  replaceAll(out, "%M", padded(month, 2));
  replaceAll(out, "%m", std::to_string(month));
  replaceAll(out, "%D", padded(day, 2));
  replaceAll(out, "%d", std::to_string(day));
  return out;
}

std::string replaceNumberVar(const std::string& text, std::uint64_t number) {
  if (text.empty()) return "";
  const std::size_t start = text.find('%');
  if (start == std::string::npos) return text;
  // The placeholder runs from the first "%" to the next n or N, whatever stands between them.
  const std::size_t end = text.find_first_of("nN", start + 1);
  if (end == std::string::npos) return text;
  const std::string placeholder = text.substr(start, end - start + 1);
  const auto zeros = std::count(placeholder.begin(), placeholder.end(), '0');
  std::string written = std::to_string(number);
  // Two or more zeros set a width of one more than their count: with "%000n", 7 becomes "0007" and
  // 12345 stays whole. A single zero pads nothing.
  if (zeros >= 2 && static_cast<std::size_t>(zeros + 1) > written.size())
    written.insert(0, static_cast<std::size_t>(zeros + 1) - written.size(), '0');
  std::string out = text;
  replaceAll(out, placeholder, written);
  return out;
}

std::int64_t index(const std::vector<std::string>& list, const std::string& text) {
  // The first of several equal entries wins.
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == text) return static_cast<std::int64_t>(i);
  return -1;
}

float aN(float v) { return isNoNumber(v) ? 0.0f : v; }

// Limits the value to 0..1: -0.2 gives 0 and 1.5 gives 1. What aN turns into zero also gives 0.
float zeon(float v) {
  const float w = aN(v);
  if (w < 0.0f) return 0.0f;
  if (v > 1.0f) return 1.0f;
  return w;
}

float mins(float a, float b, float c) {
  // Remains the result when none of the three is smaller, as with three NaNs.
  float m = FLT_MAX;
  for (float x : {a, b, c})
    if (x < m) m = x;  // a NaN never compares smaller
  return m;
}
