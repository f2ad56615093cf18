/*
 * Turns the hexadecimal code in "c" into one UTF-8 character and offers it to the line as a word.
 * Measuring reads the attribute, decodes it, readies font and subsets, then offers the word; the
 * element counts as measured once the word is taken.
 */
#include "pdf/models/unicode.h"

#include <memory>

#include "commons/errors.h"
#include "commons/log.h"
#include "pdf/production/docparser.h"
#include "pdf/document/document.h"
#include "pdf/words/wordtext.h"

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Three bytes are the longest form needed, as the caller admits nothing above FFFF: 20AC becomes
// E2 82 AC.
std::string utf8Of(std::uint32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

}  // namespace

std::string TUniCode::character(const std::string& code, bool& surrogate) {
  surrogate = false;
  std::uint32_t cp = 0;
  std::size_t i = 0;
  // Stops at the first character that is no digit and ignores the rest, so "41x" gives "A".
  for (; i < code.size() && hexDigit(code[i]) >= 0; ++i) {
    cp = cp * 16 + static_cast<std::uint32_t>(hexDigit(code[i]));
    // Checked as it grows: a long run of digits must not wrap round.
    if (cp > 0xFFFF) throw EConvertError("'" + code + "' is not a character code of 0 to FFFF");
  }
  // Catches an empty code as well as one that starts with something else.
  if (i == 0) throw EConvertError("'" + code + "' is not a valid hexadecimal character code");
  if (cp >= 0xD800 && cp <= 0xDFFF) {
    surrogate = true;
    cp = 0xFFFD;
  }
  return utf8Of(cp);
}

bool TUniCode::measureOwn(SDocParser& parser, TTypographyView* view) {
  if (measured_) return true;
  const std::string code = getAttribute("c");
  if (!code.empty()) {
    bool surrogate = false;
    std::string text;
    try {
      text = character(code, surrogate);
    } catch (const EConvertError& e) {
      // The decoder is static and knows no element, so the place in the document is put in front
      // here.
      throw EConvertError(placeInDocument() + e.what());
    }
    TPDFDocument* d = doc();
    if (surrogate)
      g_logExclamation(d ? d->log() : std::shared_ptr<TLog>(g_log),
                       "The character code '%s' of <uni> is half of a surrogate pair and no character; U+FFFD is placed",
                       code);
    parser.setupFont();
    parser.toSubsets(text);
    // A refused word leaves measured_ unset, so the next call decodes and offers it again.
    if (!offerWord(view, std::make_shared<TWordText>(d, text, parser.textSpecs, parser.link, parser.linkRef, false)))
      return false;
  }
  // Also reached when "c" is missing or empty: nothing is placed and the element is done.
  measured_ = true;
  return true;
}
