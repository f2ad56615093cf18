#pragma once
// Styles of lists (ul, ol) and their items.
#include <cstdint>
#include <string>

#include "commons/consts.h"
#include "commons/graphics/color.h"
#include "commons/graphics/line.h"
#include "commons/tags.h"
#include "css/consts.h"
#include "css/viewstyle.h"

class TListStyle : public TViewStyle {
public:
  TListStyle(TCSSPath* owner, Tag tag) : TViewStyle(owner, tag) {}

  TStyleDescs getDescription() const override;

  // The marker image: "list-style-image: id width height align-x align-y" or its
  // longhands. No image without an id. Worked out once for the style's life.
  virtual SPositionableImage listStyleImage();
  // Dash for a ul (the tag the caller gives), decimal for any other, unless declared.
  virtual ListStyleType listStyleType(Tag tag);
  // The marker's font: its own longhands, else the words of "marker-font" (family first,
  // the others found by kind), else the list's own font.
  virtual std::string markerFontFamily();
  virtual FontSubset markerFontSubset();
  virtual Style markerFontStyle();
  virtual Weight markerFontWeight();
  virtual float markerFontSize();
  virtual SColor markerColor();
  // Points between marker and text; no number unless declared.
  virtual float markerSpace();
  // The first number of the list; a word that is not a whole number raises.
  virtual std::int32_t start();
  // Ordered lists of one group share one counter.
  virtual std::string group();
  // "sub" for sub, "super" for sup, else "normal", unless declared; as written.
  std::string markerBaselineShift();

private:
  SPositionableImage image_;
};

class TLiStyle : public TViewStyle {
public:
  explicit TLiStyle(TCSSPath* owner) : TViewStyle(owner, Tag::Li) {}

  TStyleDescs getDescription() const override;

  // The item's own marker image, read as the list's.
  virtual SPositionableImage listStyleImage();
  virtual bool isMarkerVisible();

private:
  SPositionableImage image_;
};
