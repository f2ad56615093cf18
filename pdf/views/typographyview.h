#pragma once
// One line of a paragraph: a view cut into bands around the floats that reach into it,
// filled with words by the measuring loop. It knows its height from its words and the
// previous line's descent, and positions its words (alignment, justification, leaders,
// indent) before it is drawn.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "css/consts.h"
#include "pdf/graphics/bandlimit.h"
#include "pdf/views/bandview.h"
#include "pdf/views/metriccache.h"
#include "pdf/views/view.h"

class TTypographyStyle;

class TTypographyView : public TView {
public:
  // The style may be null (the line then reads defaults).
  TTypographyView(TView* parent, Tag tag, const std::string& serial, std::uint32_t lineNumber, float previousDescent,
                  TTypographyStyle* style);
  ~TTypographyView() override;

  TTypographyView* asTypography() override { return this; }
  bool isTypography() const override { return true; }
  bool isInnerCell() const override { return true; }
  std::string serialWithLineNumber() const override;

  virtual std::uint32_t lineNumber() const { return lineNumber_; }
  virtual float previousDescent() const { return previousDescent_; }
  // Line height less the descent.
  virtual float baseLine();
  virtual float lineHeight() const;
  // The leading-space of the line in points, else of its paragraph; NaN when neither sets it.
  float leadingSpace() const;
  virtual float textIndent() const;
  virtual void textIndent(float value);
  virtual float getDescent() const;
  virtual float getHheaDescent() const;
  virtual float getAscent() const;
  virtual float getHheaAscent() const;
  virtual float getXHeight() const;
  virtual float getCapHeight() const;
  // Cuts the line into bands around the stretches the floats take (start and end x from
  // the column's left, in increasing order).
  virtual void setupBandViews(const TBandLimits& limits, TView* parent);
  virtual long bandIndex() const { return bandIndex_; }
  virtual long getBandIndex(const TBandView* band) const;
  // On to the next band; LineFinished when the line has none left.
  virtual WordFitter nextBandView();
  virtual long getBandViewsCount() const { return static_cast<long>(bands_.size()); }
  // The band being filled; null when the line has no band (a float covers it).
  virtual TBandView* bandView() const;
  virtual long getBandsCountWidthContents() const;
  virtual std::int32_t countBreaks() const;
  virtual std::vector<TBandView*> bands() const;
  // The same without a list made for the asking.
  using TBands = std::vector<std::unique_ptr<TBandView>, recycler::TAllocator<std::unique_ptr<TBandView>>>;
  const TBands& bandViews() const { return bands_; }
  // Every band after the first that holds no word goes.
  virtual void stripEmptyBands();
  virtual bool containsBR() const;
  // How the band of that placement is aligned.
  virtual TextAlign textAlignPosition(Placement bandPlacement);
  // The same for the line's own placement among the lines of its block, asked once.
  TextAlign textAlignPosition(Placement bandPlacement, Placement linePlacement) const;
  // Where the line stands among the lines of its block.
  Placement linePlacement();

  float totalContentWidth() override;
  float totalContentWidthWithPaddings() override { return totalContentWidth(); }
  float totalContentHeight() override { return lineHeight(); }
  void updateWidth() override;
  void updateHeight() override;
  void print() override;
  // The line is drawn by the paper, text and all.
  void doDraw(std::uint32_t page) override;
  SCellBox getMargins() const override { return {}; }
  SCellBox getPaddings() const override { return {}; }
  void findLinkRefs(std::uint32_t page, TPageTargets& refs) override;
  void setLinksAndPageNums(TLinks* links, std::uint32_t page) override;
  void setLinksAndPageNumsForWords(TLinks* links, std::uint32_t page, std::uint32_t pagesCount, const TPageTargets& refs,
                                   const TNumberGenerators& numbers) override;

  // Gives every word its x inside its band; drawing calls it first.
  void _calculateWordPositions();
  void _calculateWordPositions(Placement linePlacement);
  // The font size an empty line is made high from (the paragraph's).
  void fallbackFontSize(float size) {
    fallbackSize_ = size;
    metrics_.forget(kLineHeight);
  }
  // A band's words changed: the line's metrics are computed again when asked.
  void bandsChanged() { metrics_.clear(); }
  // Where the first of the floats beside the line ends: a line they leave no band (or no
  // band for its first word) reaches at least that far down, so the next line is not
  // stopped by them again.
  void clearsFloats(float distance) {
    clearance_ = distance;
    metrics_.forget(kLineHeight);
  }
  // The height the line has while it holds no word (its font's, or its line height).
  float heightBeforeWords() const;
  // Beside floats that end below its top: a word no band of it takes may send it below them.
  bool besideFloats() const { return clearance_ > 0.0f; }
  // Whether a band after the given one has the room for a word of that width.
  bool laterBandTakes(const TBandView* band, float width) const;
  // The first word fits in no band beside the floats: the line takes no word and, once
  // measured, gives up its bands to reach below the floats, as a line no band is left for.
  void wantsBelowFloats() { belowFloats_ = true; }
  bool goesBelowFloats() const { return belowFloats_; }
  void dropBandsForFloats();

private:
  enum Metric {
    kDescent,
    kHheaDescent,
    kAscent,
    kHheaAscent,
    kXHeight,
    kCapHeight,
    kBandsHeight,
    kLineHeight,
    kMetrics
  };
  template <class Compute>
  float cached(Metric m, Compute compute) const {
    return metrics_(m, compute);
  }
  float largest(Metric m, float (TBandView::*get)() const) const;
  float computeLineHeight() const;
  // The same with the declared line height already read.
  float computeLineHeight(float declared) const;
  // The paragraph's font size; its declared line height (not a number when none is).
  float fontSize() const;
  float declaredLineHeight() const;

  TTypographyStyle* typoStyle_;
  std::uint32_t lineNumber_;
  float previousDescent_;
  float baseLine_ = kNoNumber;
  long bandIndex_ = 0;
  TBands bands_;
  float fallbackSize_ = kNoNumber;
  float clearance_ = 0.0f;
  bool belowFloats_ = false;
  // Kept until the bands or their words change; the line height and the largest
  // metrics are asked several times for each line.
  mutable TMetricCache<kMetrics> metrics_;
};
