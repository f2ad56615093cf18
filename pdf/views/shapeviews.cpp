/*
 * Picks a document shape's form from its style; without a style it is a single sheet with a left
 * corner.
 */
#include "pdf/views/shapeviews.h"

TDocView::TDocView(TView* parent, Tag tag, const std::string& serial, TCanvasDocStyle* style)
    : TObjectView(parent, tag, serial, style) {
  const bool multiple = style && style->multiple();
  shape_ = multiple ? ViewShape::Documents : ViewShape::Document;
  paperCorner_ = style ? style->paperCorner() : PaperCorner::Left;
}
