#pragma once
// The border of a view drawn as one rectangle (barcode and image views): the sides and
// corners of its style around its display box.
class TView;
class IBorders;

// Nothing when no side and no corner has a line, or the box is not visible.
void drawBoxBorders(TView* view, IBorders& borders);
