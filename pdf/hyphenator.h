#pragma once
// The hyphenation points of the words of one language. The document makes one per
// language and keeps it only when it could be initialised.
#include <cstdint>
#include <string>
#include <vector>

#include "css/consts.h"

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
  // The word with "|" at every hyphenation point.
  virtual std::string hyphenWord(const std::string& word);
  // UTF-16 indexes of the characters before which the word may be broken, increasing.
  virtual std::vector<std::int32_t> getHyphensIndexesByWord(const std::string& word);
  // No break closer than this many characters to the word's start or end.
  virtual std::int32_t leftMin() const { return leftMin_; }
  virtual std::int32_t rightMin() const { return rightMin_; }

  const std::string& language() const { return language_; }

protected:
  std::string language_;
  bool initialized_ = false;
  HyphenatorMethod method_ = HyphenatorMethod::Buildin;
  std::int32_t leftMin_ = 0;
  std::int32_t rightMin_ = 0;
};
