#pragma once
// The hyphenation points of the words of one language. The document makes one per
// language and keeps it only when it could be initialised. Patterns are read once and
// then only read, so documents on several threads need no lock for them; the outside
// library is called under one process-wide lock.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "css/consts.h"

struct SPatternTrie;

class THyphenator {
public:
  explicit THyphenator(const std::string& language);
  virtual ~THyphenator() = default;
  THyphenator(const THyphenator&) = delete;
  THyphenator& operator=(const THyphenator&) = delete;

  // Reads the language's patterns; false (and not usable) when there are none.
  virtual bool initialize();
  virtual HyphenatorMethod method() const { return method_; }
  virtual void method(HyphenatorMethod m) { method_ = m; }
  virtual bool isInitialized() const { return initialized_; }
  // The word with "|" at every hyphenation point the patterns give.
  virtual std::string hyphenWord(const std::string& word);
  // UTF-16 indexes of the characters before which the word may be broken, increasing.
  virtual std::vector<std::int32_t> getHyphensIndexesByWord(const std::string& word);
  // No break closer than this many characters to the word's start or end.
  virtual std::int32_t leftMin() const { return leftMin_; }
  virtual std::int32_t rightMin() const { return rightMin_; }

  const std::string& language() const { return language_; }
  const std::u16string& specialChars() const { return specialChars_; }
  const std::u16string& patternChars() const { return patternChars_; }

protected:
  // Reads "<language>.json" of the resource registry into the fields; false when the
  // file is missing, not readable or has no patterns.
  bool _parseLanguageJSON();
  // The same as the last document's reading of the same file bytes, if any.
  bool _takeKnown(const std::string& bytes);
  void _keepKnown(std::string bytes) const;
  void _initCharMap();
  // False (with the reason) when the file's patterns do not fit what it declares.
  bool _initIndexedTrie(std::string& error);
  // The pattern values of "_" + word + "_": one more than its length.
  std::vector<std::uint32_t> _getWwHp(const std::u16string& word) const;
  std::vector<std::int32_t> _patternIndexes(const std::u16string& word) const;

  std::string language_;
  bool initialized_ = false;
  HyphenatorMethod method_ = HyphenatorMethod::Buildin;
  std::int32_t leftMin_ = 0;
  std::int32_t rightMin_ = 0;
  std::u16string specialChars_;
  std::u16string patternChars_;
  std::int64_t patternArrayLength_ = 0;
  std::int64_t valueStoreLength_ = 0;
  std::map<std::int32_t, std::u16string> patterns_;
  // Built once for the bytes of a file and shared by every document that reads them.
  std::shared_ptr<const SPatternTrie> trie_;

  // Serialises the calls into the outside library: its handles are not for sharing.
  static std::mutex& voikkoLock();
};
