#pragma once
// The view of a table row: one layout column per table column, each cell placed in the
// column of its entry. The row decides its height from its cells and its style and hands
// it down to every cell; rows are never split (always one whole placement).
#include <cstdint>
#include <vector>

#include "pdf/views/view.h"

class TRowStyle;
class TEntryView;

class TRowView : public TView {
public:
  TRowView(TView* parent, Tag tag, const std::string& serial, TViewStyle* style)
      : TView(parent, tag, serial, style, 0.0f, 0.0f) {}

  TRowStyle* rowStyle() const;
  Placement placement() const override { return Placement::Only; }
  void placement(Placement) override {}
  void updateLastHeight() override {}
  void initLayout() override;
  void updateWidth() override;
  void updateHeight() override;
  float totalContentHeightWithPaddings() override;
  float totalContentWidthWithPaddings() override;
  float dispHeight() const override;
  // The whole row is what a commit prints.
  void print() override;

  virtual void addColumn(float width) { widths_.push_back(width); }
  void reserveColumns(std::size_t n) { widths_.reserve(n); }
  virtual float getHighestEntryViewInTheRow() const;
  virtual float getNormalHeightWithoutRowSpannedViews() const;
  virtual float getMaxEntryPaddingTop() const;
  virtual float getMaxEntryPaddingBottom() const;
  virtual float getMaxEntryMarginTop() const;
  virtual float getMaxEntryMarginBottom() const;

  using TWidths = std::vector<float, recycler::TAllocator<float>>;
  const TWidths& columnWidths() const { return widths_; }
  // The height the table gives the row once its spanning cells are stretched.
  void keepHeight(float h);
  // The height the row was measured with, its spanning cells whole: a part finalized
  // again stretches its spans from it, not from the height kept last time.
  float measuredHeight() const { return measured_ == measured_ ? measured_ : height(); }
  std::vector<TEntryView*> entryViews() const;
  // The same cells in turn, with no list made (rows are measured many times a page).
  template <class F>
  void eachEntryView(const F& f) const {
    for (TView* c : childViews_)
      if (TEntryView* e = asEntryView(c)) f(e);
  }

  static TEntryView* asEntryView(TView* v);

private:
  float spaceLeft() const;

  // One a column, in the row's recycled room: a table makes a row view for every row.
  TWidths widths_;
  float measured_ = kNoNumber;
};
