#pragma once
// The views of a list and of its items. An item is as wide as the list less its paddings
// (the marker is a word of the item's first line, so it needs no room of its own), or,
// for a list whose width is "inline", as wide as its widest item content.
#include "pdf/views/typographyview.h"
#include "pdf/views/view.h"

class TListView : public TView {
public:
  TListView(TView* parent, Tag tag, const std::string& serial, TViewStyle* style)
      : TView(parent, tag, serial, style, 0.0f, 0.0f) {}

  // The widest child view plus the list's own left and right paddings.
  float totalContentWidthWithPaddings() override;
  // The widest inline content of the children plus the width of the layout's first column.
  float totalInlineContentWidth() override;
  // One line of the list's text with the space above it: the top margin, the top
  // padding on the first piece, and the font size.
  float minumumRequiredHeight() const override;
  // Room kept beside the items for their markers: none, the marker being a word of the
  // item's first line.
  virtual float markerSpace() const { return markerSpace_; }

private:
  float markerSpace_ = 0.0f;
};

class TLiView : public TView {
public:
  TLiView(TView* parent, Tag tag, const std::string& serial, TViewStyle* style)
      : TView(parent, tag, serial, style, 0.0f, 0.0f) {}

  // Down to the last block, or to the marker's line beside a block lower than it.
  float totalContentHeightWithPaddingsHorizontal() override;
  // The marker's line beside the item's first block, out of the flow.
  void addMarkLine(TView* line);

  // Computed and kept as the item's width; an item already placed keeps its width.
  float width() const override;

  // Works the width out once it is asked for: the list view may size itself meanwhile.
  void updateWidth() override;

private:
  bool marked_ = false;  // a marker's line was added: only then is it looked for
};

// The marker's line beside a table or a canvas that opens an item stands out of the flow:
// the blocks are not placed below it, and the item still reaches down past it.
class TLiMarkLine : public TTypographyView {
public:
  using TTypographyView::TTypographyView;
  ViewMode viewMode() const override { return ViewMode::Absolute; }
};
