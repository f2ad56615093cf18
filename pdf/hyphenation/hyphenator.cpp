/*
 * Finds where a word may be broken, either from a language's pattern file or by asking the outside
 * library. The patterns give nothing until initialize() has succeeded: it fetches the file, takes
 * over the process-wide reading when the bytes are identical, and otherwise parses the JSON,
 * builds the trie and stores the result for the next document. A lookup lowercases the word, sets
 * it between underscores, collects the pattern values and keeps the odd ones inside the two
 * margins. Stored readings and library calls have a lock each.
 */
#include "pdf/hyphenation/hyphenator.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "commons/log.h"
#include "commons/textutil.h"
#include "pdf/document/files.h"
#include "pdf/hyphenation/hyphenpatterns.h"
#include "pdf/hyphenation/spell.h"
#include "pdf/words/textcase.h"
#include "pdf/words/utf16.h"

namespace {

// What a file says that cannot be used; reported like the parser's own errors.
class EPatternFile : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

std::int64_t readInteger(const nlohmann::json& j, const char* key, std::int64_t lo, std::int64_t hi) {
  const nlohmann::json& v = j.at(key);
  if (!v.is_number_integer()) throw EPatternFile(std::string("'") + key + "' is not an integer");
  // An unsigned value above hi becomes hi + 1, so the range check refuses it; converted straight
  // to signed, 2^64 - 1 would turn into -1 and pass a range that allows negatives. hi must stay
  // below INT64_MAX for the addition.
  const std::int64_t n = v.is_number_unsigned() && v.get<std::uint64_t>() > std::uint64_t(hi) ? hi + 1 : v.get<std::int64_t>();
  if (n < lo || n > hi) throw EPatternFile(std::string("'") + key + "' is out of range");
  return n;
}

// A group key is the patterns' length: decimal digits naming a positive number.
std::int32_t groupLength(const std::string& key) {
  std::int32_t n = 0;
  const char* end = key.data() + key.size();
  const auto [ptr, ec] = std::from_chars(key.data(), end, n);
  // from_chars stops at the first non-digit and accepts a minus sign, so "5a" is caught by ptr !=
  // end and "-3" by n < 1.
  if (key.empty() || ec != std::errc() || ptr != end || n < 1)
    throw EPatternFile("the pattern group key '" + key + "' is not a positive length");
  return n;
}

// The pattern file's bytes and what was built from them, per language: the editor's
// preview formats the same document again and again, and building the trie is most of
// the first line of a hyphenated document.
struct SKnownPatterns {
  // Compared as a whole, so a single changed byte leads to a new parse.
  std::string bytes;
  std::int32_t leftMin = 0;
  std::int32_t rightMin = 0;
  std::u16string specialChars;
  std::u16string patternChars;
  std::shared_ptr<const SPatternTrie> trie;
};

std::mutex& knownLock() {
  static std::mutex lock;
  return lock;
}

std::map<std::string, SKnownPatterns>& known() {
  static std::map<std::string, SKnownPatterns> byLanguage;
  return byLanguage;
}

}  // namespace

THyphenator::THyphenator(const std::string& language) : language_(asciiLower(language)) {}

std::mutex& THyphenator::voikkoLock() {
  static std::mutex lock;
  return lock;
}

bool THyphenator::initialize() {
  initialized_ = false;
  if (language_.size() < 2) return false;
  TPDFFile* file = g_files ? g_files->getHyphenatorPatternFileByLang(language_) : nullptr;
  std::string bytes = file ? std::string(file->data().pointChunk(0, 0)) : std::string();
  if (file && _takeKnown(bytes)) return initialized_ = true;
  if (!_parseLanguageJSON()) return false;
  _initCharMap();
  std::string error;
  if (!_initIndexedTrie(error)) {
    g_exclamation("Can't parse '%s.json' - %s", language_, error);
    return false;
  }
  initialized_ = true;
  // Only a reading whose trie was built is kept; a file that fails is parsed and reported again by
  // the next document.
  if (file) _keepKnown(std::move(bytes));
  return true;
}

bool THyphenator::_takeKnown(const std::string& bytes) {
  std::lock_guard<std::mutex> guard(knownLock());
  auto it = known().find(language_);
  if (it == known().end() || it->second.bytes != bytes) return false;
  leftMin_ = it->second.leftMin;
  rightMin_ = it->second.rightMin;
  specialChars_ = it->second.specialChars;
  patternChars_ = it->second.patternChars;
  trie_ = it->second.trie;
  return true;
}

// The lock covers the storing, not the building, so two threads may build the same language at
// once. The later one replaces the entry, and the earlier trie lives on through the shared_ptr of
// the document that built it.
void THyphenator::_keepKnown(std::string bytes) const {
  std::lock_guard<std::mutex> guard(knownLock());
  // One reading a language: a file changed between documents replaces the one before.
  known()[language_] = SKnownPatterns{std::move(bytes), leftMin_, rightMin_, specialChars_, patternChars_, trie_};
}

bool THyphenator::_parseLanguageJSON() {
  TPDFFile* file = g_files ? g_files->getHyphenatorPatternFileByLang(language_) : nullptr;
  if (!file) {
    g_info("Could not find configuration '%s.json' for hyphenation", language_);
    return false;
  }
  try {
    const nlohmann::json j = nlohmann::json::parse(file->data().pointChunk(0, 0));
    if (!j.is_object() || !j.contains("patterns")) return false;
    if (j.contains("leftmin")) leftMin_ = static_cast<std::int32_t>(readInteger(j, "leftmin", INT32_MIN, INT32_MAX));
    if (j.contains("rightmin")) rightMin_ = static_cast<std::int32_t>(readInteger(j, "rightmin", INT32_MIN, INT32_MAX));
    // The lower bound of 0 matters for both lengths: the builder takes a negative one as
    // unbounded. A length left at its initial 0 has no room for even the first row, so the build
    // fails.
    if (j.contains("patternArrayLength"))
      patternArrayLength_ = readInteger(j, "patternArrayLength", 0, INT64_MAX / 4);
    if (j.contains("valueStoreLength")) valueStoreLength_ = readInteger(j, "valueStoreLength", 0, INT64_MAX / 4);
    if (j.contains("specialChars")) specialChars_ = utf8ToUtf16(j.at("specialChars").get<std::string>());
    if (j.contains("patternChars")) patternChars_ = utf8ToUtf16(j.at("patternChars").get<std::string>());
    const nlohmann::json& groups = j.at("patterns");
    if (!groups.is_object()) throw EPatternFile("'patterns' is not an object");
    patterns_.clear();
    for (const auto& [key, value] : groups.items()) patterns_[groupLength(key)] = utf8ToUtf16(value.get<std::string>());
  } catch (const std::exception& e) {
    g_exclamation("Can't parse '%s.json' - %s", language_, std::string(e.what()));
    // Groups read before the failing one are dropped. Margins and characters already read stay in
    // the fields, but the false result keeps the object uninitialised.
    patterns_.clear();
    return false;
  }
  return !patterns_.empty();
}

void THyphenator::_initCharMap() {
  auto trie = std::make_shared<SPatternTrie>();
  for (char16_t c : patternChars_) trie->charMap.add(c);
  trie_ = std::move(trie);
}

bool THyphenator::_initIndexedTrie(std::string& error) {
  // trie_ points to a const object that others may share, so a new one is filled and then swapped
  // in.
  auto trie = std::make_shared<SPatternTrie>(trie_ ? *trie_ : SPatternTrie());
  error = buildPatternTrie(patterns_, patternChars_, patternArrayLength_, valueStoreLength_, *trie);
  trie_ = std::move(trie);
  // The groups live on in the trie only.
  patterns_.clear();
  return error.empty();
}

std::vector<std::uint32_t> THyphenator::_getWwHp(const std::u16string& word) const {
  std::u16string ww;
  ww.reserve(word.size() + 2);
  ww.push_back(u'_');
  std::u16string lower = utf8ToUtf16(g_lowerCase(utf16ToUtf8(word)));
  // The mapping is one character to one; should a text defeat it, ASCII letters still match.
  if (lower.size() != word.size()) {
    // The indexes must refer to the caller's word, so a lower case form of another length cannot
    // be used.
    lower = word;
    for (char16_t& c : lower)
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  ww += lower;
  ww.push_back(u'_');
  std::vector<std::uint32_t> values;
  // The 64 units include both underscores: a word of 62 units is still matched, one of 63 gets
  // zeros and so no break.
  if (trie_) patternValues(*trie_, ww, values, 64);
  return values;
}

std::vector<std::int32_t> THyphenator::_patternIndexes(const std::u16string& word) const {
  std::vector<std::int32_t> out;
  if (!initialized_) return out;
  const std::vector<std::uint32_t> values = _getWwHp(word);
  const auto n = static_cast<std::int64_t>(word.size());
  // An odd value allows a break, an even one forbids it. values[i + 1] stands before word[i]
  // because of the leading underscore. With 11 units, leftMin_ 2 and rightMin_ 3, i can be 2 to 8.
  for (std::int64_t i = 0; i < n; ++i)
    if (i >= leftMin_ && i <= n - rightMin_ && (values[static_cast<std::size_t>(i + 1)] & 1u))
      out.push_back(static_cast<std::int32_t>(i));
  return out;
}

std::vector<std::int32_t> THyphenator::getHyphensIndexesByWord(const std::string& word) {
  // This branch needs neither initialize() nor the margins; without a binding the word has no
  // breaks.
  if (method_ == HyphenatorMethod::Voikko) {
    std::lock_guard<std::mutex> guard(voikkoLock());
    return g_spell ? g_spell->hyphenate(word) : std::vector<std::int32_t>();
  }
  return _patternIndexes(utf8ToUtf16(word));
}

// Asks the patterns whatever method_ says.
std::string THyphenator::hyphenWord(const std::string& word) {
  const std::u16string units = utf8ToUtf16(word);
  const std::vector<std::int32_t> at = _patternIndexes(units);
  std::u16string out;
  out.reserve(units.size() + at.size());
  // One cursor is enough because the indexes increase: "hyphen" with index 2 becomes "hy|phen".
  std::size_t k = 0;
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (k < at.size() && at[k] == static_cast<std::int32_t>(i)) {
      out.push_back(u'|');
      ++k;
    }
    out.push_back(units[i]);
  }
  return utf16ToUtf8(out);
}
