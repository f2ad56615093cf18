#pragma once
// The view of a br between blocks: an empty box one line high plus its margins and
// paddings. It draws nothing, whatever its style says.
#include "pdf/views/view.h"

class TBrView : public TView {
public:
  TBrView(TView* parent, Tag tag, const std::string& serial, TViewStyle* style)
      : TView(parent, tag, serial, style, 0.0f, 0.0f) {}

  // Margin and padding on top, the line, padding and margin below: each side once.
  void print() override;
  // The style's height: a line ("inline", the default), the rest of the column ("auto"),
  // a share of the layout or of the space left, or a length.
  void updateHeight() override;
  void doPaintBackground() override {}
  void doDraw(std::uint32_t) override {}
  void doDrawBorders() override {}
  void drawBorderDecorations(std::int32_t) override {}

  // The break style's line height in points; with "auto" the parent's, and with "auto"
  // there too the parent's font size.
  float defaultLineHeight() const;
};
