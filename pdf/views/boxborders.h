#pragma once
// The border of a box that holds no flow content (barcodes, images): one rectangle with
// the style's border sides and corners around the view's display box.
class IBorders;
class TView;

// Nothing without a border line on some side or at the corner, or for a box that is not
// visible.
void drawBoxBorders(TView* view, IBorders& borders);
