/*
 * Changes the case of UTF-8 text and tells Unicode spaces. The three mapping functions share one
 * path: pure ASCII is mapped byte by byte, other text goes through a PCRE2 substitution whose
 * replacement carries the case change, and if that fails the ASCII mapping is applied to the whole
 * input. The expressions are built on first use and then kept.
 */
#include "pdf/words/textcase.h"

// Must come before the header, which maps its generic function names to the 8-bit library by it.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cstdint>

#include "commons/textutil.h"

namespace {

bool isAscii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// One compiled expression and replacement, made once for the process; the
// substitution itself keeps no state, so threads share it.
class TCaseRegex {
public:
  // Only the pointer to the replacement is kept, so it must outlive the object; the string
  // literals used below do. If compiling fails, code_ is null and apply returns false.
  TCaseRegex(const char* pattern, const char* replacement) : replacement_(replacement) {
    int err = 0;
    PCRE2_SIZE offset = 0;
    code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern), PCRE2_ZERO_TERMINATED, PCRE2_UTF | PCRE2_UCP,
                          &err, &offset, nullptr);
  }
  ~TCaseRegex() { pcre2_code_free(code_); }
  // A copy would free the same compiled code a second time.
  TCaseRegex(const TCaseRegex&) = delete;
  TCaseRegex& operator=(const TCaseRegex&) = delete;

  // False when the text cannot be mapped (not valid UTF-8).
  bool apply(std::string_view text, std::string& out) const {
    if (!code_) return false;
    // A first guess with room to grow: 100 bytes of text get 166.
    out.resize(text.size() + text.size() / 2 + 16);
    for (int attempt = 0; attempt < 2; ++attempt) {
      PCRE2_SIZE n = out.size();
      const int rc = pcre2_substitute(
          code_, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0,
          PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_EXTENDED | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH, nullptr, nullptr,
          reinterpret_cast<PCRE2_SPTR>(replacement_), PCRE2_ZERO_TERMINATED,
          reinterpret_cast<PCRE2_UCHAR*>(out.data()), &n);
      if (rc >= 0) {
        // On success n leaves out the closing zero, so this cuts the buffer to the text itself.
        out.resize(n);
        return true;
      }
      if (rc != PCRE2_ERROR_NOMEMORY) return false;
      out.resize(n + 1);  // n is the length needed
    }
    return false;
  }

private:
  pcre2_code* code_ = nullptr;
  const char* replacement_;
};

const TCaseRegex& upperRegex() {
  // With (?s) the dot matches line ends too, so the whole text is one match.
  static const TCaseRegex r("(?s).+", "\\U$0");
  return r;
}
const TCaseRegex& lowerRegex() {
  static const TCaseRegex r("(?s).+", "\\L$0");
  return r;
}
const TCaseRegex& capitalRegex() {
  static const TCaseRegex r("(\\w)(\\w*)", "\\U$1\\E\\L$2");
  return r;
}

std::string asciiCapitalize(std::string_view s) {
  std::string out(s);
  bool inWord = false;
  for (char& c : out) {
    const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    // A digit or underscore also opens a word, so "2ND" becomes "2nd"; an apostrophe ends one, so
    // "don't" becomes "Don'T".
    if (word && !inWord) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    } else if (word) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    inWord = word;
  }
  return out;
}

}  // namespace

std::string g_upperCase(std::string_view text) {
  if (isAscii(text)) return asciiUpper(text);
  std::string out;
  return upperRegex().apply(text, out) ? out : asciiUpper(text);
}

std::string g_lowerCase(std::string_view text) {
  if (isAscii(text)) return asciiLower(text);
  std::string out;
  return lowerRegex().apply(text, out) ? out : asciiLower(text);
}

std::string g_capitalize(std::string_view text) {
  if (isAscii(text)) return asciiCapitalize(text);
  std::string out;
  return capitalRegex().apply(text, out) ? out : asciiCapitalize(text);
}

bool g_isUnicodeSpace(char32_t c) {
  // The two early exits settle everything below 0x85, nearly all ordinary text, before the long
  // list is tried.
  if (c <= 0x20) return c == 0x20 || (c >= 0x09 && c <= 0x0D);
  if (c < 0x85) return false;
  return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
         c == 0x202F || c == 0x205F || c == 0x3000;
}
