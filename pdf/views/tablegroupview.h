#pragma once
// The view of a row group (theader, tbody, tfooter) in a table part: rows stacked one
// below the other in a layout of one unbounded column as wide as the table's contents.
#include "pdf/views/tablepartview.h"

class TTableGroupView : public TTablePartView {
public:
  TTableGroupView(TView* parent, Tag tag, const std::string& serial, TViewStyle* style)
      : TTablePartView(parent, tag, serial, style) {}

  void initLayout() override;
  float totalContentHeightWithPaddings() override;
  // A group never has margins of its own.
  SCellBox getMargins() const override { return {}; }
};
