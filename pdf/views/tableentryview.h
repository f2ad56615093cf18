#pragma once
// The view of a table cell: placed in the row's layout column of its entry (over more
// columns for a column span). Its height is the row's; it never sets it itself.
#include <cstdint>
#include <limits>

#include "pdf/views/view.h"

class TEntryStyle;
class TRowView;

class TEntryView : public TView {
public:
  TEntryView(TView* parent, Tag tag, const std::string& serial, TViewStyle* style);

  TEntryStyle* entryStyle() const { return entryStyle_; }
  Placement placement() const override { return Placement::Only; }
  TEntryView* asEntryView() override { return this; }
  void placement(Placement) override {}
  void updateHeight() override {}
  // The columns the entry spans, from its own, less its left and right margins.
  void updateWidth() override;
  float totalContentHeightWithPaddings() override;

  virtual TRowView* rowView() const;
  virtual void updateHeightByRow(float height);
  // The remaining span, lowered by one: n - 1 at the first call on a span of n.
  virtual std::int32_t spannedRows();
  virtual std::int32_t getSpannedRows();

  std::int32_t colSpan() const;
  std::int32_t rowSpan() const;
  // The view is the piece of a spanning cell on a later page, over that many rows.
  void continuesSpan(std::int32_t rows) { continuedRows_ = rows; }

private:
  // The bottom of the last child in the flow, 0 without one.
  float contentBottom() const;

  TEntryStyle* entryStyle_;
  std::int32_t continuedRows_ = 0;
  std::uint32_t remaining_ = std::numeric_limits<std::uint32_t>::max();
};
