#pragma once
// A word that carries characters, measured with the document's fonts. The special text
// kinds (spaces, tabs, markers, leaders, numbers, variables, cuts) derive from it.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "commons/nonumber.h"
#include "css/consts.h"
#include "pdf/words/typography.h"
#include "pdf/words/word.h"
#include "pdf/words/wordlook.h"

class TDocFont;
class TFont;
class THyphenator;
class TWordText;
using TWordTextPtr = std::shared_ptr<TWordText>;

// A word carries its font metrics (as a band does, see ITypography) and its break
// positions (dashes) with the cutting at them. These are plain virtual members rather than
// interface bases: each base would cost every word another pointer.
class TWordText : public TWord {
public:
  // The look of the font alone (see SWordLook::fromFont).
  TWordText(TPDFDocument* doc, const std::string& text, const SFont& font, const std::string& link,
            const std::string& linkRef);
  TWordText(TPDFDocument* doc, const std::string& text, const STextSpecs& specs, const std::string& link,
            const std::string& linkRef, bool headerNumber);
  // A run's shared look, links included.
  TWordText(TPDFDocument* doc, std::string text, TWordLookPtr look, bool headerNumber);
  // A piece of a run's text in the run's shared look, links included.
  TWordText(TPDFDocument* doc, std::string_view text, TWordLookPtr look);

  TWordPtr copy() const override;
  bool isText() const override { return true; }
  bool hasBackground() const override { return look_->backgroundColor.enabled(); }
  bool hasDecorations() const override { return look_->decoration.enabled(); }
  // The advance of the text in points, measured once until reset().
  float width() const override { return isNoNumber(cachedWidth_) ? _measureWidth() : cachedWidth_; }
  bool isHeaderNumber() const override { return headerNumber_; }
  void width(float w) override { cachedWidth_ = w; }
  // This word and the words chained after it up to a space, a tab or after a cut.
  float groupWidth() const override { return isNoNumber(cachedGroupWidth_) ? _measureGroupWidth() : cachedGroupWidth_; }
  float height() const override { return look_->font.size(); }
  const std::string& link() const override { return look_->link; }
  const std::string& linkRef() const override { return look_->linkRef; }
  void reset() override;
  void text(const std::string& t) override;
  const std::string& text() const override { return text_; }
  bool useKerning() const override;
  // The text of the group: this text and the texts chained after it.
  std::string to_string() const override;
  TWordText* asWordText() override { return this; }
  const TWordText* asWordText() const override { return this; }

  // A copy without one leading and one trailing hyphen (or soft hyphen).
  virtual TWordTextPtr copyForCut() const;
  virtual float getDescent() const;
  virtual float getHheaDescent() const;
  virtual float getAscent() const;
  virtual float getHheaAscent() const;
  virtual float getCapHeight() const;
  virtual float getXHeight() const;
  // The word may begin a sentence: an upper-case ASCII letter first, and no hyphen.
  virtual bool startWithCapitalLetter() const;
  virtual void addDash(std::int32_t index);
  // Positions into the text of the whole group, handed to each word of the chain.
  virtual void setDashes(const std::vector<std::int32_t>& positions);
  // Copies cut at the dashes, followed by the parts of the words chained after it.
  virtual TWordList split();
  virtual TWordList splitByHyphenator(THyphenator* hyphenator, Hyphens hyphens);
  // Drops the last character (all its bytes).
  virtual void removeLastChar();
  // Every text word chained after this one has the same look.
  virtual bool hasOneDesign() const;
  virtual bool match(const TWord* word) const;

  // The measures of a look in the document when its font has no kerning pairs, else null:
  // its words then measure the same whatever their collection or successor, so a run's
  // words may be measured as they are made.
  static const SLookMeasures* kernlessMeasures(TPDFDocument* doc, const SWordLook& look);
  // Takes the width measuring would give the word when its text is ASCII alone, from the
  // kernless measures of its look; else leaves it to be measured when asked.
  void premeasure(const SLookMeasures& m);

  // Takes the widths measured for a word just like it (another space of its run).
  void takeWidths(float width, float groupWidth) {
    cachedWidth_ = width;
    cachedGroupWidth_ = groupWidth;
  }

  // The word will have no successor (a space or a cut follows it in its run): a width
  // already measured is its group's too.
  void closeGroup() {
    if (!next_ && !isNoNumber(cachedWidth_) && isNoNumber(cachedGroupWidth_))
      cachedGroupWidth_ = std::isfinite(cachedWidth_ + 0.0f) ? cachedWidth_ + 0.0f : 0.0f;
  }

  // Appends to the text; the word is measured again.
  TWordText& operator+=(const std::string& more);

  // The words of a text in the run's look; in small capitals one word per stretch of
  // lower-case ASCII letters (set smaller) or of other characters.
  static TWordList createSmallCapsWords(TPDFDocument* doc, const std::string& text, const STextSpecs& specs);
  static TWordList createSmallCapsWords(TPDFDocument* doc, const std::string& text, const TWordLookPtr& look);

  // The look of the run.
  const TWordLookPtr& look() const { return look_; }
  Weight fontWeight() const { return look_->fontWeight; }
  Style fontStyle() const { return look_->fontStyle; }
  FontVariant fontVariant() const { return look_->fontVariant; }
  const STextDecoration& decoration() const { return look_->decoration; }
  std::int32_t tracking() const { return look_->tracking; }
  const SFont& font() const { return look_->font; }
  FontSubset fontSubset() const { return look_->fontSubset; }
  const SColor& color() const { return look_->color; }
  const SColor& backgroundColor() const { return look_->backgroundColor; }
  const std::string& baselineShift() const { return look_->baselineShift; }
  const std::vector<std::int32_t>& dashes() const;

  // The advance of a text at a size: the sum over its UTF-16 units (soft hyphens add
  // nothing) of (advance + spacing) x size / 1000; with kerning, pairs of two ASCII
  // characters kern. Without a font each unit is size / 600 wide.
  static float measureText(const TFont* font, std::string_view text, float size, std::int64_t spacing,
                           bool kerning);

protected:
  // A plain text word of this look, link and chain, in the same collection.
  TWordTextPtr _copy(const std::string& text) const;
  // Takes over the collection and the chain link of the word copied.
  template <class T>
  std::shared_ptr<T> _linked(std::shared_ptr<T> word) const {
    word->collectionOf(*this);
    word->next(next_);
    return word;
  }
  // Cuts this word alone at its dashes into out.
  void _splitOwn(TWordList& out);
  // The document font of the word's key, or null.
  TDocFont* docFont() const;
  // width() and groupWidth() measured and kept.
  float _measureWidth() const;
  float _measureGroupWidth() const;
  // The text measured in the word's font with its tracking, kerning as the word says.
  float _measure(const std::string& text, bool kerning) const;
  // The advance of the text alone (no tracking, no kerning), as number words measure.
  float _plainWidth(const std::string& text) const;

  static std::int32_t _indexOfDash(std::u16string_view text);
  static std::int32_t _beginWithDash(std::u16string_view text);
  static std::int32_t _endWithDash(std::u16string_view text);

  // The small members first: they fill the room after the word's last float.
  mutable float cachedWidth_ = kNoNumber;
  mutable float cachedGroupWidth_ = kNoNumber;
  std::string text_;
  TWordLookPtr look_;
  // Rarely any: kept apart so that a word without them stays small.
  std::unique_ptr<std::vector<std::int32_t>> dashes_;
};
