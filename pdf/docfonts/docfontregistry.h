#pragma once
// The document fonts of one document: by the style key of their face and by their font
// key (1, 2 ... in order of first use, never reused), and the next key to give.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "commons/consts.h"

class TDocFont;
class TFont;
class TPDFDocument;

class TDocFontRegistry {
public:
  using TByStyleKey = std::map<std::string, std::unique_ptr<TDocFont>>;

  TDocFontRegistry();
  ~TDocFontRegistry();
  TDocFontRegistry(const TDocFontRegistry&) = delete;
  TDocFontRegistry& operator=(const TDocFontRegistry&) = delete;

  // The document font of the face; made by the mode (a standard face always as a
  // standard font) and given the next key when the face has none yet.
  TDocFont& fontFor(TPDFDocument* document, const TFont& font, FontSubset mode);
  TDocFont* byKey(std::int32_t key) const {
    return key > 0 && static_cast<std::size_t>(key) <= byKey_.size() ? byKey_[static_cast<std::size_t>(key) - 1]
                                                                      : nullptr;
  }
  const TByStyleKey& byStyleKey() const { return byStyleKey_; }
  std::int32_t nextFontKey() const { return nextFontKey_; }
  // Destroys every document font.
  void clear();

private:
  TByStyleKey byStyleKey_;
  // Key k at k - 1.
  std::vector<TDocFont*> byKey_;
  std::int32_t nextFontKey_ = 1;
  // Faces met before, by the address of the font object the caller holds, so a word
  // registered again finds its font without the style key being hashed.
  std::unordered_map<const TFont*, TDocFont*> byFace_;
  const TFont* lastFace_ = nullptr;
  TDocFont* lastFont_ = nullptr;
};

// A new document font of the kind the mode asks for; the standard kind for a standard
// face whatever the mode (it has no TrueType program to embed).
std::unique_ptr<TDocFont> makeDocFont(TPDFDocument* document, const TFont& font, FontSubset mode);
