/*
 * Converts the bytes of one dictionary into JSON text in a single pass over its lines. The first
 * line names the character set, and the rest is brought to UTF-8 before it is split. Keyword lines
 * set the two minimums, while pattern lines are normalised to UTF-16 and collected per level. The
 * surviving patterns are then grouped by length, run through the trie builder to learn the array
 * sizes, and serialised.
 */
#include "tools/hyphendic/dicpatterns.h"

#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "commons/core/encoding.h"
#include "pdf/hyphenation/hyphenpatterns.h"
#include "pdf/words/utf16.h"

namespace {

// The dictionaries hold only characters of their alphabets: a replacement character
// means the text was not UTF-8, which is refused rather than guessed at.
std::u16string utf16Of(std::string_view s) {
  std::u16string out = utf8ToUtf16(s);
  if (out.find(u'\uFFFD') != std::u16string::npos) throw std::runtime_error("the text is not UTF-8");
  return out;
}

std::string latin1ToUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size() + s.size() / 8);
  // The cast matters where char is signed: byte 0xE9 must become U+00E9, not a negative code
  // point.
  for (char c : s) appendUtf8(out, static_cast<unsigned char>(c));
  return out;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// A keyword is a run of at least four capitals A-Z ending at a blank or the line end, so a digit
// directly after the capitals leaves the line a pattern.
bool isKeywordLine(std::string_view line) {
  std::size_t n = 0;
  while (n < line.size() && line[n] >= 'A' && line[n] <= 'Z') ++n;
  return n >= 4 && (n == line.size() || line[n] == ' ' || line[n] == '\t');
}

// Returns current unless the line is the keyword followed by digits alone: "LEFTHYPHENMIN 3" gives
// 3, "LEFTHYPHENMIN 3x" changes nothing. The test on n stops long digit runs before the int can
// overflow.
int keywordNumber(std::string_view line, std::string_view keyword, int current) {
  if (line.substr(0, keyword.size()) != keyword || line.size() == keyword.size()) return current;
  std::string_view rest = trimmed(line.substr(keyword.size()));
  int n = 0;
  for (char c : rest) {
    if (c < '0' || c > '9' || n > 1000) return current;
    n = n * 10 + (c - '0');
  }
  return rest.empty() ? current : n;
}

}  // namespace

SDicConversion convertHyphenDic(std::string_view bytes) {
  std::size_t eol = bytes.find('\n');
  const std::string charset(trimmed(bytes.substr(0, eol)));
  std::string text;
  if (charset == "UTF-8")
    text = std::string(bytes.substr(eol == std::string_view::npos ? bytes.size() : eol + 1));
  else if (charset == "ISO8859-1" || charset == "ISO-8859-1")
    text = latin1ToUtf8(bytes.substr(eol == std::string_view::npos ? bytes.size() : eol + 1));
  else
    throw std::runtime_error("unknown character set '" + charset + "'");

  SDicConversion out;
  int leftMin = 2, rightMin = 2;
  std::vector<std::u16string> level;
  std::size_t nonStandard = 0, withoutValue = 0;
  // This and each line cut from it are views into text, which must stay unchanged while the loop
  // runs.
  std::string_view rest(text);
  while (!rest.empty()) {
    eol = rest.find('\n');
    const std::string_view line = trimmed(rest.substr(0, eol));
    rest.remove_prefix(eol == std::string_view::npos ? rest.size() : eol + 1);
    if (line.empty() || line.front() == '#' || line.front() == '%') continue;
    if (line == "NEXTLEVEL") {
      // Of a two-level file only the last level holds the ordinary patterns.
      level.clear();
      // The counters restart with the level so that they describe the same patterns as the output;
      // the two minimums carry over.
      nonStandard = withoutValue = 0;
      continue;
    }
    if (isKeywordLine(line)) {
      leftMin = keywordNumber(line, "LEFTHYPHENMIN", leftMin);
      rightMin = keywordNumber(line, "RIGHTHYPHENMIN", rightMin);
      continue;
    }
    if (line.find('/') != std::string_view::npos) {
      ++nonStandard;
      continue;
    }
    std::u16string pattern;
    bool valued = false;
    for (char16_t c : utf16Of(line)) {
      // Zeros are dropped and the word-edge dot becomes an underscore, so ".a0b1c" is stored as
      // "_ab1c". Anything after a blank is ignored.
      if (c == u'0') continue;
      if (c >= u'1' && c <= u'9') valued = true;
      if (c == u' ' || c == u'\t') break;
      pattern.push_back(c == u'.' ? u'_' : c);
    }
    if (!valued) {
      ++withoutValue;
      continue;
    }
    level.push_back(std::move(pattern));
  }
  if (level.empty()) throw std::runtime_error("the file has no patterns");

  std::map<std::int32_t, std::u16string> groups;
  std::u16string patternChars;
  SCharMap seen;
  for (const std::u16string& p : level) {
    // The key counts UTF-16 units, digits included: "1ab" and "a1b" both go under 3, giving
    // "1aba1b". Equal lengths make separators unnecessary.
    groups[static_cast<std::int32_t>(p.size())] += p;
    for (char16_t c : p)
      if (!(c >= u'1' && c <= u'9') && seen.index(c) < 0) {
        seen.add(c);
        patternChars.push_back(c);
      }
  }
  // The reader's own trie build tells how large its two arrays must be.
  SPatternTrie trie;
  // An empty string means success. Building here also stops a set the builder rejects before any
  // JSON is made.
  const std::string error = buildPatternTrie(groups, patternChars, -1, -1, trie);
  if (!error.empty()) throw std::runtime_error(error);

  std::u16string specialChars;
  for (char16_t c : patternChars)
    if (c >= 0x80) specialChars.push_back(c);
  nlohmann::ordered_json j;
  j["leftmin"] = leftMin;
  j["rightmin"] = rightMin;
  j["patternArrayLength"] = trie.usedCells / 2;
  j["valueStoreLength"] = trie.valueStore.keys.size();
  j["specialChars"] = utf16ToUtf8(specialChars);
  j["patternChars"] = utf16ToUtf8(patternChars);
  // The reference stays valid only while no further key is added to j, because ordered_json keeps
  // its members in a vector.
  nlohmann::ordered_json& patterns = j["patterns"];
  patterns = nlohmann::ordered_json::object();
  for (const auto& [length, group] : groups) patterns[std::to_string(length)] = utf16ToUtf8(group);
  out.json = j.dump() + "\n";
  out.patterns = level.size();
  out.nonStandard = nonStandard;
  out.withoutValue = withoutValue;
  return out;
}
