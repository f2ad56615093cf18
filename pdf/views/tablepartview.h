#pragma once
// The common base of the table view and its group views: their committing child grows
// from pass to pass (one row more each time), and what it grew by is what was printed,
// so the column below them advances with every row, not only with a child's first piece.
#include "pdf/views/view.h"

class TTablePartView : public TView {
public:
  TTablePartView(TView* parent, Tag tag, const std::string& serial, TViewStyle* style)
      : TView(parent, tag, serial, style, 0.0f, 0.0f) {}

  void print() override;
};
