#pragma once
// Liang hyphenation patterns in an indexed trie with a packed value store, built once
// per language and then only read. The pattern file's converter builds the same trie to
// learn the two lengths it writes, so both share this code (no other dependency here).
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Character <-> trie index, in the order the characters were added.
struct SCharMap {
  std::vector<char16_t> int2code;
  std::unordered_map<char16_t, std::int32_t> code2int;

  void add(char16_t code);
  // The index of the code, or -1 when it is not mapped.
  std::int32_t index(char16_t code) const {
    if (code < low_.size()) return low_[code];
    auto it = code2int.find(code);
    return it == code2int.end() ? -1 : it->second;
  }
  std::size_t size() const { return int2code.size(); }

private:
  // The common case (Latin letters) without hashing.
  std::array<std::int32_t, 256> low_ = filledLow();
  static std::array<std::int32_t, 256> filledLow() {
    std::array<std::int32_t, 256> a{};
    a.fill(-1);
    return a;
  }
};

inline constexpr std::uint32_t kValueEndMark = 255;

// The values of the patterns one after the other, each run ended by kValueEndMark.
// Cells are taken as they are written, never beyond the limit the file gave.
struct SValueStore {
  std::uint32_t startIndex = 1;
  std::uint32_t actualIndex = 1;
  std::uint32_t lastValueIndex = 1;
  std::vector<std::uint32_t> keys;
  std::int64_t limit = 0;  // cells allowed; negative: as many as needed

  bool add(std::uint32_t v);
  bool add0();
  // Ends the current run; out = where it starts. False when the end mark does not fit.
  bool finalize(std::uint32_t& out);

private:
  bool reach(std::uint64_t index);
};

struct SPatternTrie {
  SCharMap charMap;
  std::vector<std::int32_t> indexedTrie;
  SValueStore valueStore;
  std::int64_t rowLength = 0;
  // Trie cells taken (two ints a pattern array entry), once built.
  std::int64_t usedCells = 0;
};

// The largest trie accepted whatever a file declares: real languages need a few million
// cells, and a hostile file must not make memory grow with the square of its size.
inline constexpr std::int64_t kMaxTrieCells = std::int64_t(1) << 26;

// Builds the trie of the pattern groups (key = pattern length in UTF-16 units, digits
// included) over the characters of patternChars. patternArrayLength and valueStoreLength
// bound the two arrays as a file declares them; negative: unbounded (the converter's
// measuring run). Answers "" on success, else what does not fit.
std::string buildPatternTrie(const std::map<std::int32_t, std::u16string>& patterns, std::u16string_view patternChars,
                             std::int64_t patternArrayLength, std::int64_t valueStoreLength, SPatternTrie& trie);

// The pattern values of "_" + word + "_" (already in lower case): n + 1 values for its n
// units, value i standing before unit i. Words longer than maxUnits units get all zeros.
void patternValues(const SPatternTrie& trie, std::u16string_view ww, std::vector<std::uint32_t>& values,
                   std::size_t maxUnits = 64);
