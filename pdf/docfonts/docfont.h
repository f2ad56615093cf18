#pragma once
// A font the document shows: its key (the number in the resource name F1, F2 ...), the
// style key under which the fonts library keeps the face, the metrics that layout and
// drawing ask for often, the characters to embed and the writer of its PDF objects.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class TFont;
class TObjects;
class TPDFDocument;

class TDocFont {
public:
  explicit TDocFont(TPDFDocument* document);
  virtual ~TDocFont();
  TDocFont(const TDocFont&) = delete;
  TDocFont& operator=(const TDocFont&) = delete;

  // Takes the key and the face's metrics; the font itself is not kept.
  virtual void initFont(std::int32_t key, const TFont& font);
  virtual std::int32_t fontKey() const { return fontKey_; }
  virtual const std::string& fontStyleKey() const { return fontStyleKey_; }
  // Registers the characters of a UTF-8 text for embedding; the answer depends on the kind.
  virtual std::uint32_t toSubsets(std::string_view text);
  // Writes the font's objects into the table; the number of the one pages refer to.
  virtual std::uint64_t objSpecs(TObjects& objects) = 0;
  virtual float typoDescent() const { return typoDescent_; }
  virtual float hheaDescent() const { return hheaDescent_; }
  virtual float ascent() const { return ascent_; }
  virtual float hheaAscent() const { return hheaAscent_; }
  virtual float capHeight() const { return capHeight_; }
  // The x-height at the size, in the size's unit.
  virtual float xHeight(float size) const { return xHeight_ / 1000.0f * size; }
  virtual float underlineThickness() const { return underlineThickness_; }
  virtual float underlinePosition() const { return underlinePosition_; }
  virtual bool hasKernData() const { return hasKernData_; }
  // The fonts library's shared font of the style key (not to be destroyed), or null.
  // Found once: text drawing asks for it on every kerning pair.
  virtual TFont* getFontObject();
  // Moves on whenever a document font is destroyed. While it stands still, a document
  // that is still at the same address is the same document and its font keys give the
  // same fonts: what is kept of them beside (a word look's widths) needs no look-up.
  static std::uint64_t generation() { return generation_.load(std::memory_order_acquire); }

protected:
  // A copy of the face for writing, owned by the caller; throws TException naming the
  // style key when the fonts library no longer has it.
  std::unique_ptr<TFont> _fontCopy() const;
  // Tells once that the font shows no character above U+FFFF: its two-byte codes are the
  // text's UTF-16 units, and a pair of surrogates shows as two empty boxes.
  void _warnBeyondTwoBytes(std::string_view text);

  std::int32_t fontKey_ = 0;
  bool warnedBeyondTwoBytes_ = false;
  std::string fontStyleKey_;
  TPDFDocument* document_;
  float typoDescent_;
  float hheaDescent_;
  float ascent_;
  float hheaAscent_;
  float capHeight_;
  float xHeight_;
  float underlineThickness_;
  float underlinePosition_;
  bool hasKernData_ = false;

private:
  TFont* shared_ = nullptr;
  static std::atomic<std::uint64_t> generation_;
};
