/*
 * Gives a language without patterns: initialize() answers false and no word has break points, so
 * hyphenWord() sets no bar. A subclass that overrides getHyphensIndexesByWord() gets its points
 * marked by the same loop.
 */
#include "pdf/hyphenator.h"

#include "commons/textutil.h"
#include "pdf/words/utf16.h"

THyphenator::THyphenator(const std::string& language) : language_(asciiLower(language)) {}

// The pattern reader comes with the pattern files; until then no language has patterns.
bool THyphenator::initialize() {
  initialized_ = false;
  return initialized_;
}

std::string THyphenator::hyphenWord(const std::string& word) {
  const std::vector<std::int32_t> at = getHyphensIndexesByWord(word);
  const std::u16string units = utf8ToUtf16(word);
  std::u16string out;
  out.reserve(units.size() + at.size());
  // Indexes already passed are skipped, so a repeated one, as in 2, 2, still gives a single bar.
  std::size_t k = 0;
  for (std::size_t i = 0; i < units.size(); ++i) {
    while (k < at.size() && at[k] < static_cast<std::int32_t>(i)) ++k;
    if (k < at.size() && at[k] == static_cast<std::int32_t>(i)) out.push_back(u'|');
    out.push_back(units[i]);
  }
  return utf16ToUtf8(out);
}

std::vector<std::int32_t> THyphenator::getHyphensIndexesByWord(const std::string&) { return {}; }
