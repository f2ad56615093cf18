#pragma once
// The words of a laid-out line as drawing reads them: their kind, text and width. The
// layout engine derives every word kind from TWord.
#include <cstdint>
#include <string>

#include "commons/consts.h"
#include "commons/graphics/color.h"
#include "commons/graphics/font.h"
#include "commons/graphics/textdecoration.h"
#include "commons/nonumber.h"

class TFont;
class TPDFDocument;

class TWord {
public:
  explicit TWord(TPDFDocument* doc) : doc_(doc) {}
  TWord(const TWord&) = delete;
  TWord& operator=(const TWord&) = delete;
  virtual ~TWord() = default;

  // Each kind answers true to its own flag.
  virtual bool isText() const { return false; }
  virtual bool isSpace() const { return false; }
  virtual bool isTab() const { return false; }
  virtual bool isMarker() const { return false; }
  virtual bool isLeader() const { return false; }
  virtual bool isCut() const { return false; }
  virtual bool isBreak() const { return false; }
  virtual bool isRefNum() const { return false; }
  virtual bool isImage() const { return false; }
  // Points.
  virtual float width() { return 0.0f; }
  // Replaces the measured width.
  virtual void width(float /*w*/) {}
  virtual float height() { return 0.0f; }
  virtual const std::string& text() const;
  virtual void text(const std::string& /*t*/) {}
  // Forgets the measured widths.
  virtual void reset() {}
  // The word that continues the same unbroken run of text.
  virtual TWord* next() const { return next_; }
  virtual void next(TWord* w) { next_ = w; }
  virtual TWord* prev() const { return prev_; }
  virtual void prev(TWord* w) { prev_ = w; }
  // Whether kerning pairs count in the measure; the paragraph's choice.
  virtual bool useKerning() const { return false; }

  TPDFDocument* doc() const { return doc_; }
  // x of the word inside its band.
  float left = 0.0f;

protected:
  TPDFDocument* doc_;
  TWord* next_ = nullptr;
  TWord* prev_ = nullptr;
};

// A run of characters in one font.
class TWordText : public TWord {
public:
  // A word of the text in the font, in black on no background.
  TWordText(TPDFDocument* doc, std::string text, SFont font, std::string link, std::string linkRef);

  bool isText() const override { return true; }
  // The advance of the text in points, measured once.
  float width() override;
  void width(float w) override { cachedWidth_ = w; }
  // The font size.
  float height() override { return font_.size(); }
  const std::string& text() const override { return text_; }
  void text(const std::string& t) override {
    text_ = t;
    reset();
  }
  void reset() override { cachedWidth_ = kNoNumber; }

  // Metrics of the font at the word's size, in points; 0 without a document font.
  float getXHeight() const;
  float getCapHeight() const;

  const SFont& font() const { return font_; }
  const std::string& link() const { return link_; }
  const std::string& linkRef() const { return linkRef_; }
  std::int32_t tracking = 0;
  FontVariant variant = FontVariant::Normal;
  FontSubset subset = FontSubset::Standard;
  SColor color;
  SColor background;
  std::string baselineShift = "normal";
  STextDecoration decoration;

protected:
  // The advance of the UTF-16 units of the text, soft hyphens left out.
  float measure(std::string_view text, const TFont* font) const;

  std::string text_;
  SFont font_;
  std::string link_;
  std::string linkRef_;
  float cachedWidth_ = kNoNumber;
};

// One blank between words: its laid-out width, stretch included, once the line is
// justified; the measured blank before.
class TWordSpace : public TWordText {
public:
  TWordSpace(TPDFDocument* doc, SFont font, bool fixed);

  bool isText() const override { return false; }
  bool isSpace() const override { return true; }
  float width() override;
  void width(float w) override { spaceWidth_ = w; }
  // Never stretches.
  bool isFixed() const { return fixed_; }
  // The given width; not a number while it has none.
  float length() const { return spaceWidth_; }

private:
  bool fixed_;
  float spaceWidth_ = kNoNumber;
};
