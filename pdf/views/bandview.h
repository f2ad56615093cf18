#pragma once
// One stretch of a line that floats leave free. Words are fitted into it from left to
// right; it counts its spaces and breaks for justification, answers the line height and
// font metrics of its words, and turns their links into annotations once the page is
// known.
#include <cstddef>
#include <cstdint>
#include <string>

#include "commons/consts.h"
#include "commons/core/recycler.h"
#include "commons/graphics/color.h"
#include "commons/graphics/font.h"
#include "css/consts.h"
#include "pdf/views/cell.h"
#include "pdf/views/metriccache.h"
#include "pdf/words/typography.h"
#include "pdf/words/wordcollection.h"

namespace graphics {
class TCanvas;
}
class THyphenator;
class TTypographyView;
struct SWordLook;

class TBandView : public TCell, public ITypography {
public:
  TBandView(TTypographyView* line, float left, float width, float obstacleWidth, Placement placement);
  // Every line of a page has one or more, made again for each page: recycled rooms, as
  // the views'.
  static void* operator new(std::size_t bytes) { return recycler::allocate(bytes); }
  static void operator delete(void* p, std::size_t bytes) noexcept { recycler::deallocate(p, bytes); }

  // ---- Cell ----
  float left() const override { return left_ != left_ ? 0.0f : left_; }
  // The top of the line's paragraph.
  float top() const override;
  float width() const override { return width_ != width_ ? 0.0f : width_; }
  // The largest height of the band's words.
  float height() const override { return cached(kHeight, [this] { return wordsHeight(); }); }
  void findLinkRefs(std::uint32_t page, TPageTargets& refs) override;
  // Link annotations come with the page drawing; the band only knows their words.
  void setLinksAndPageNums(TLinks* links, std::uint32_t page) override;
  void setLinksAndPageNumsForWords(TLinks* links, std::uint32_t page, std::uint32_t pagesCount, const TPageTargets& refs,
                                   const TNumberGenerators& numbers) override;
  // Fills in the page and reference numbers; true when the band has a leader and a number
  // came out of another width than its placeholder: the leader's room takes the
  // difference, so the words after it must be placed again.
  bool prepareNumbers(TLinks* links, std::uint32_t page, std::uint32_t pagesCount, const TPageTargets& refs,
                      const TNumberGenerators& numbers);

  // ---- Run properties for drawing ----
  SFont font() const;
  SColor color() const;
  FontVariant variant() const;
  std::int32_t tracking() const;
  FontSubset subsetMode() const;

  // ---- Metrics (largest over the text words) ----
  // A word's metrics come from its look alone, so they hold until the words change.
  float getDescent() const override;
  float getHheaDescent() const override;
  float getAscent() const override;
  float getHheaAscent() const override;
  float getCapHeight() const override;
  float getXHeight() const override;

  // ---- Counting and widths ----
  std::int32_t countBreaks() const;
  // Spaces not in last position; -1 for an empty band.
  std::int32_t spaces() const;
  float wordsContentWidth() const { return wordsWidth_; }
  float totalContentWidth(float before, float after) const;
  float wordsContentWidthForJustify() const;
  std::int32_t getLeadersCount() const;
  // The free room from which each leader of a percentage takes its part: what the words
  // and the leaders of a given width leave, scaled down when the percentages of the
  // band's leaders add up to more than all of it (none takes all the room of another).
  float leaderRoom(float before, float after) const;
  std::size_t getWordsCount() const { return words_.all().size(); }
  const TWordList& getWords() const { return words_.all(); }
  bool hasWords() const { return !words_.all().empty(); }
  bool hasWord(const std::string& text) const;
  bool hasBackgrounds() const;
  bool hasDecorations() const;
  bool hasLinks() const;
  bool hasLinkRefs() const;
  // Page or reference numbers, which are made once the pages are known.
  bool hasRefNums() const;
  bool hasImages() const;
  // The look every word has when all are plain texts and stretchable spaces of one look;
  // null for any other band.
  const SWordLook* oneLook() const;
  bool containsBR() const { return countBreaks() > 0; }
  // The last text word (the first is never looked at) ends a sentence.
  bool isLastWordEndPoint() const;

  // ---- Fitting ----
  // Indent, the paragraph's side paddings and the words placed so far.
  float spaceLeft() const { return indent_ + paddings_ + wordsWidth_; }
  // Whether the word would fit; useWidth measures the word alone, not its group.
  WordFitter isFit(TWord* word, bool useWidth) const;
  // Whether the word fits in the room left, even on an empty band (where isFit lets a
  // word too wide for it stand alone).
  bool hasRoomFor(TWord* word, bool useWidth) const;
  // The band is empty, the word is too wide for it and would stand alone on it, running
  // past its end: no float narrows the line, so no other band or line is wider.
  bool wouldStandAlone(TWord* word) const;
  // Adds the word when it fits; a forced break finishes the line.
  virtual WordFitter tryAdd(const TWordPtr& word);
  // tryAdd for a word handed over: the band keeps it when placed, else it is let go.
  WordFitter place(TWordPtr&& word);
  // place() for the pending words of known kind (text words and spaces, see TWord::kind)
  // one after another, each consumed once placed: Placed when the next pending word is of
  // another kind or none is left, else what isFit said of the first that was not placed.
  WordFitter placeKnown(TWordCollection& words);
  void addForce(const TWordPtr& word);
  void addForce(TWordPtr&& word);
  void dropLastWord();
  // No words, no width and a float beside it: the whole band is taken.
  bool isEmpty() const { return words_.all().empty() && width() == 0.0f && obstacleWidth_ > 0.0f; }

  TTypographyView* typographyView() const { return line_; }
  void initFont(graphics::TCanvas* canvas) const;
  float textIndent() const { return indent_; }
  // Only the first band of the line keeps an indent.
  void textIndent(float value);
  long index() const;
  // The band's left and the left of its first word.
  float start() const;
  void setBandWidth(float w) { width_ = w; }
  float obstacleWidth() const { return obstacleWidth_; }
  void updatePlacement() { placement_ = computePlacement(); }
  Placement placement() const { return computePlacement(); }
  // The words were given new widths (justification, a hyphen added): the used width is
  // summed again.
  void widthsChanged();
  // Every space gets the width, and the used width is summed again. With place the words
  // get their x from 0 on (the indent before the first) when all are plain texts and
  // spaces: true when they were placed, the indent then taken.
  bool stretchSpaces(float width, float& indent, bool place);

private:
  enum Metric { kHeight, kDescent, kHheaDescent, kAscent, kHheaAscent, kCapHeight, kXHeight, kMetrics };
  // The metric as last computed, else computed now and kept.
  template <class Compute>
  float cached(Metric m, Compute compute) const {
    return metrics_(m, compute);
  }
  float largest(Metric m, float (TWordText::*get)() const) const;
  // What the drawing asks of the words as a whole, counted in one pass when first asked.
  struct SSummary {
    std::int32_t breaks = 0;
    // Spaces not in last position; -1 for an empty band.
    std::int32_t spaces = 0;
    bool backgrounds = false;
    bool decorations = false;
    bool links = false;
    bool linkRefs = false;
    bool refNums = false;
    bool images = false;
    const SWordLook* oneLook = nullptr;
  };
  const SSummary& summary() const;
  float wordsHeight() const;
  // The words changed: the metrics are computed again, the line's too.
  void wordsChanged();
  Placement computePlacement() const;
  const TWordText* firstText() const;
  // What isFit says of a word wider than the empty band.
  WordFitter overLong(float width) const;

  float width_;
  TWordCollection words_;
  float left_;
  float obstacleWidth_;
  TTypographyView* line_;
  float indent_ = 0.0f;
  mutable Placement placement_;
  // Kept as the band grows, so a word's fit test costs no summing.
  float wordsWidth_ = 0.0f;
  // Left and right paddings of the paragraph.
  float paddings_ = 0.0f;
  mutable TMetricCache<kMetrics> metrics_;
  mutable bool summaryKnown_ = false;
  mutable SSummary summary_;
};

// Breaks the first pending word of the paragraph at its hyphenation points to fill the
// rest of the band: the parts that fit stay on the band (the last with a hyphen), the
// rest becomes the first pending word. False when nothing was placed.
bool tryHyphenation(TWordCollection& words, TBandView* band, Hyphens hyphens, THyphenator* hyphenator);
