/*
 * Packs hyphenation patterns into two flat arrays and looks words up in them. Each trie row has
 * two cells per mapped character: the start of the next row, and the start of the value run for a
 * pattern ending there. buildPatternTrie() maps the characters first, since their number fixes the
 * row length, and then lets the builder add the patterns one by one. patternValues() walks the
 * rows from every position of a word and merges the runs it meets. Building reports failure as a
 * text, and the lookup changes nothing in the trie.
 */
#include "pdf/hyphenation/hyphenpatterns.h"

#include <algorithm>

// A repeated character keeps its first index, so "aab" gives a = 0 and b = 1 and the row length
// counts two characters.
void SCharMap::add(char16_t code) {
  if (index(code) >= 0) return;
  const auto i = static_cast<std::int32_t>(int2code.size());
  int2code.push_back(code);
  if (code < low_.size())
    low_[code] = i;
  else
    code2int.emplace(code, i);
}

bool SValueStore::reach(std::uint64_t index) {
  if (limit >= 0 && index >= static_cast<std::uint64_t>(limit)) return false;
  if (index >= keys.size()) keys.resize(index + 1, 0);
  return true;
}

bool SValueStore::add(std::uint32_t v) {
  if (!reach(actualIndex)) return false;
  keys[actualIndex] = v;
  lastValueIndex = actualIndex;
  ++actualIndex;
  return true;
}

// Moves on without writing; reach() fills skipped cells with 0 when a later write grows the array,
// and that write checks the limit.
bool SValueStore::add0() {
  ++actualIndex;
  return true;
}

// The end mark goes right behind the last digit, so trailing zeros take no space. For "a1b" as the
// first pattern, cells 1 to 3 become 0, 1, 255; out is 1 and the next run starts at 4.
bool SValueStore::finalize(std::uint32_t& out) {
  if (!reach(std::uint64_t(lastValueIndex) + 1)) return false;
  keys[lastValueIndex + 1] = kValueEndMark;
  out = startIndex;
  startIndex = actualIndex = lastValueIndex + 2;
  return true;
}

namespace {

class TTrieBuilder {
public:
  // A declared entry is two cells, so 500 entries allow 1000. The minimum is taken before
  // doubling, which keeps a huge declaration from overflowing.
  TTrieBuilder(SPatternTrie& trie, std::int64_t patternArrayLength)
      : trie_(trie),
        limit_(patternArrayLength < 0 ? kMaxTrieCells : 2 * std::min(patternArrayLength, kMaxTrieCells / 2)),
        declared_(patternArrayLength) {}

  std::string build(const std::map<std::int32_t, std::u16string>& patterns) {
    const std::int64_t rowLength = trie_.rowLength;
    trie_.indexedTrie.clear();
    if (!fitRow(0)) return error_;
    nextEmptyRow_ = 0;
    for (const auto& [length, group] : patterns) {
      if (length < 1) return "the pattern group key " + std::to_string(length) + " is not a positive length";
      std::int64_t rowStart = 0, nextRowStart = 0, mapped = 0;
      bool prevWasDigit = false;
      for (std::size_t p = 0; p < group.size(); ++p) {
        const char16_t c = group[p];
        const bool digit = c >= u'1' && c <= u'9';
        SValueStore& store = trie_.valueStore;
        // A group is its patterns joined without separators, so the position alone tells where one
        // ends: length 3 splits "a1bb1c" into "a1b" and "b1c".
        if ((p + 1) % static_cast<std::size_t>(length) != 0) {
          if (digit) {
            if (!store.add(c - u'0')) return storeError();
            prevWasDigit = true;
            continue;
          }
          // Each character has one value before it: the digit just read, or else 0.
          if (!prevWasDigit) store.add0();
          prevWasDigit = false;
          // The parent cell is worked out from the previous character, so this must come before
          // mapChar() changes mapped.
          if (nextRowStart == -1 && !takeRow(rowStart + 2 * mapped, nextRowStart)) return error_;
          if (!mapChar(c, mapped)) return error_;
          rowStart = nextRowStart;
          // Taken after takeRow(), which may resize the array and would leave an earlier reference
          // dangling.
          std::int32_t& next = cell(rowStart + 2 * mapped);
          nextRowStart = next;
          // A link of 0 means the character was not seen in this row, -1 that it was seen but has
          // no following row yet. That row is taken only when another character comes.
          if (nextRowStart == 0) next = nextRowStart = -1;
        } else {
          std::uint32_t start = 0;
          if (digit) {
            if (!store.add(c - u'0')) return storeError();
            if (!store.finalize(start)) return storeError();
            // A closing digit adds no character, so the run belongs to the character placed before
            // it.
            cell(rowStart + 2 * mapped + 1) = static_cast<std::int32_t>(start);
          } else {
            if (!prevWasDigit) store.add0();
            // The second zero is the value after the last character.
            store.add0();
            if (nextRowStart == -1 && !takeRow(rowStart + 2 * mapped, nextRowStart)) return error_;
            if (!mapChar(c, mapped)) return error_;
            rowStart = nextRowStart;
            std::int32_t& next = cell(rowStart + 2 * mapped);
            // A link already set by a longer pattern with the same beginning must survive.
            if (next == 0) next = -1;
            if (!store.finalize(start)) return storeError();
            cell(rowStart + 2 * mapped + 1) = static_cast<std::int32_t>(start);
          }
          rowStart = nextRowStart = mapped = 0;
          prevWasDigit = false;
        }
      }
    }
    trie_.usedCells = nextEmptyRow_ + rowLength;
    return {};
  }

private:
  // Every cell read or written lies in a row already taken, so in the array.
  std::int32_t& cell(std::int64_t i) { return trie_.indexedTrie[static_cast<std::size_t>(i)]; }

  bool fitRow(std::int64_t rowStart) {
    const std::int64_t end = rowStart + trie_.rowLength;
    if (end > limit_) {
      error_ = declared_ >= 0 && declared_ < kMaxTrieCells / 2
                   ? "the trie does not fit patternArrayLength " + std::to_string(declared_)
                   : "the trie needs more than " + std::to_string(kMaxTrieCells) + " cells";
      return false;
    }
    if (static_cast<std::size_t>(end) > trie_.indexedTrie.size()) trie_.indexedTrie.resize(static_cast<std::size_t>(end), 0);
    return true;
  }

  bool takeRow(std::int64_t parentCell, std::int64_t& nextRowStart) {
    nextRowStart = nextEmptyRow_ + trie_.rowLength;
    if (!fitRow(nextRowStart)) return false;
    nextEmptyRow_ = nextRowStart;
    cell(parentCell) = static_cast<std::int32_t>(nextRowStart);
    return true;
  }

  bool mapChar(char16_t c, std::int64_t& mapped) {
    const std::int32_t i = trie_.charMap.index(c);
    if (i < 0) {
      error_ = "the pattern character U+" + hex(c) + " is not in patternChars";
      return false;
    }
    mapped = i;
    return true;
  }

  std::string storeError() const {
    const std::int64_t n = trie_.valueStore.limit;
    return "the value store does not fit valueStoreLength " + std::to_string(n);
  }

  static std::string hex(char16_t c) {
    static const char digits[] = "0123456789ABCDEF";
    std::string s(4, '0');
    for (int i = 3; i >= 0; --i, c = static_cast<char16_t>(c >> 4)) s[static_cast<std::size_t>(i)] = digits[c & 0xF];
    return s;
  }

  SPatternTrie& trie_;
  std::int64_t limit_;
  std::int64_t declared_;
  // Start of the last row taken; the next one begins rowLength further on.
  std::int64_t nextEmptyRow_ = 0;
  std::string error_;
};

}  // namespace

std::string buildPatternTrie(const std::map<std::int32_t, std::u16string>& patterns, std::u16string_view patternChars,
                             std::int64_t patternArrayLength, std::int64_t valueStoreLength, SPatternTrie& trie) {
  // Whatever the caller passed in is discarded, its character map included.
  trie = SPatternTrie();
  for (char16_t c : patternChars) trie.charMap.add(c);
  trie.rowLength = 2 * static_cast<std::int64_t>(trie.charMap.size());
  trie.valueStore.limit = valueStoreLength;
  if (trie.rowLength == 0) return "patternChars is empty";
  TTrieBuilder builder(trie, patternArrayLength);
  std::string error = builder.build(patterns);
  if (!error.empty()) return error;
  trie.indexedTrie.shrink_to_fit();
  trie.valueStore.keys.shrink_to_fit();
  return {};
}

void patternValues(const SPatternTrie& trie, std::u16string_view ww, std::vector<std::uint32_t>& values,
                   std::size_t maxUnits) {
  const std::size_t n = ww.size();
  values.assign(n + 1, 0);
  if (n > maxUnits || trie.indexedTrie.empty()) return;
  std::int32_t mappedStack[80];
  std::vector<std::int32_t> mappedHeap;
  std::int32_t* mapped = mappedStack;
  // Reached only when a caller raises maxUnits above the default of 64.
  if (n > std::size(mappedStack)) {
    mappedHeap.resize(n);
    mapped = mappedHeap.data();
  }
  for (std::size_t i = 0; i < n; ++i) mapped[i] = trie.charMap.index(ww[i]);
  const std::vector<std::int32_t>& cells = trie.indexedTrie;
  const std::vector<std::uint32_t>& keys = trie.valueStore.keys;
  // Patterns may begin anywhere, so each position starts again at the root row. An unmapped
  // character (-1) ends the walk, and no match crosses it.
  for (std::size_t s = 0; s < n; ++s) {
    std::int64_t row = 0;
    std::size_t p = s;
    while (mapped[p] != -1) {
      const std::size_t at = static_cast<std::size_t>(row + 2 * std::int64_t(mapped[p]));
      const std::int32_t v = cells[at + 1];
      // Runs start at cell 1 or later, which leaves 0 to mean that no pattern ends here.
      if (v > 0) {
        // The end mark ends a run; a run without one (a pattern without digits) ends
        // at the store's end, and no value lies past the word's last position.
        for (std::size_t k = 0, j = static_cast<std::size_t>(v); j < keys.size() && keys[j] != kValueEndMark; ++k, ++j) {
          if (s + k > n) break;
          // Where patterns overlap the highest value wins. For "_ab_" and the pattern "a1b" the
          // match starts at s = 1, so the 1 lands in values[2], before "b".
          values[s + k] = std::max(values[s + k], keys[j]);
        }
      }
      row = cells[at];
      if (row < 1 || p + 1 >= n) break;
      ++p;
    }
  }
}
