#pragma once
// Property mixins: getters shared by several style classes. A mixin keeps no state;
// it reaches the style that carries it through style() and keeps every converted
// value in that style's typed caches.
#include <cstdint>
#include <string>
#include <vector>

#include "commons/consts.h"
#include "commons/unit.h"
#include "css/descofstyle.h"

class TStyle;
struct SColor;
enum class Tag : std::uint32_t;

using TTagList = std::vector<Tag>;

// Outer spacing of a box.
class IMargins {
public:
  virtual ~IMargins() = default;
  virtual TStyle* style() = 0;

  // Longhand, else the shorthand "margin" by its word count (a missing side takes the
  // first word); "0pt" without either.
  virtual SUnit marginTop();
  virtual SUnit marginRight();
  virtual SUnit marginBottom();
  virtual SUnit marginLeft();
  virtual bool showMargins();

  static TStyleDescs getMarginStyleOfDescs(const TTagList& tags);

protected:
  IMargins() = default;
  IMargins(const IMargins&) = default;
  IMargins& operator=(const IMargins&) = default;
};

// Inner spacing between border and content.
class IPaddings {
public:
  virtual ~IPaddings() = default;
  virtual TStyle* style() = 0;

  // As the margins, from "padding".
  virtual SUnit paddingTop();
  virtual SUnit paddingRight();
  virtual SUnit paddingBottom();
  virtual SUnit paddingLeft();
  virtual bool showPaddings();

  static TStyleDescs getPaddingStyleOfDescs(const TTagList& tags);

protected:
  IPaddings() = default;
  IPaddings(const IPaddings&) = default;
  IPaddings& operator=(const IPaddings&) = default;
};

// Distance that flowing text keeps from a floated box.
class ISpaces {
public:
  virtual ~ISpaces() = default;
  virtual TStyle* style() = 0;

  // Points. Longhand, else word s of "space" with no fallback to the first word;
  // "auto" is the largest finite float, a length without a number 0.
  virtual float spaceTop();
  virtual float spaceRight();
  virtual float spaceBottom();
  virtual float spaceLeft();

  static TStyleDescs getSpacesStyleOfDescs(const TTagList& tags);

protected:
  ISpaces() = default;
  ISpaces(const ISpaces&) = default;
  ISpaces& operator=(const ISpaces&) = default;
};

// Border sides, corners and their decoration images.
class IBorders {
public:
  virtual ~IBorders() = default;
  virtual TStyle* style() = 0;

  static TStyleDescs getBordersStyleOfDescs(const TTagList& tags);

protected:
  IBorders() = default;
  IBorders(const IBorders&) = default;
  IBorders& operator=(const IBorders&) = default;
};

// Background colour and images.
class IGraphics {
public:
  virtual ~IGraphics() = default;
  virtual TStyle* style() = 0;

  virtual SColor backgroundColor();
  // Every word of every group of "background-image", in written order.
  virtual const std::vector<std::string>& backgroundImage();
  // Image n reads group n of its property, the last group for later images.
  virtual SUnit backgroundSizeWidth(std::uint32_t n);
  virtual SUnit backgroundSizeHeight(std::uint32_t n);
  virtual BackgroundPosition backgroundPositionLeft(std::uint32_t n);
  virtual BackgroundPosition backgroundPositionTop(std::uint32_t n);
  virtual BackgroundRepeat backgroundRepeat(std::uint32_t n);

  // names empty: every background property; else only those named.
  static TStyleDescs getGraphicsStyleOfDescs(const TTagList& tags,
                                             const std::vector<std::string>& names);

protected:
  IGraphics() = default;
  IGraphics(const IGraphics&) = default;
  IGraphics& operator=(const IGraphics&) = default;
};

// Rotation, scaling, skewing and translation of a box.
class ITransforms {
public:
  virtual ~ITransforms() = default;
  virtual TStyle* style() = 0;

  // The recognised function calls of "transform" as written, in order.
  virtual const std::vector<std::string>& transforms();
  // Whether some call names rotate, scale, skew or translate (letter case as written).
  virtual bool hasTransforms();

  static TStyleDescs getTransformStyleOfDescs(const TTagList& tags);

protected:
  ITransforms() = default;
  ITransforms(const ITransforms&) = default;
  ITransforms& operator=(const ITransforms&) = default;
};

// Alignment, indent, line height, colour and decoration of text.
class IText {
public:
  virtual ~IText() = default;
  virtual TStyle* style() = 0;

  static TStyleDescs getTextStyleOfDescs(const TTagList& tags);

protected:
  IText() = default;
  IText(const IText&) = default;
  IText& operator=(const IText&) = default;
};

// Number, date and time formats of values written into the text.
class IFormats {
public:
  virtual ~IFormats() = default;
  virtual TStyle* style() = 0;

  static TStyleDescs getFormatsStyleOfDesc(const TTagList& tags);

protected:
  IFormats() = default;
  IFormats(const IFormats&) = default;
  IFormats& operator=(const IFormats&) = default;
};

// Bleed area and printer marks of the pages.
class IBleeds {
public:
  virtual ~IBleeds() = default;
  virtual TStyle* style() = 0;

protected:
  IBleeds() = default;
  IBleeds(const IBleeds&) = default;
  IBleeds& operator=(const IBleeds&) = default;
};

// Line height and code display of a barcode.
class IBarcode {
public:
  virtual ~IBarcode() = default;
  virtual TStyle* style() = 0;

  static TStyleDescs getBarcodeStyleOfDescs(const TTagList& tags);

protected:
  IBarcode() = default;
  IBarcode(const IBarcode&) = default;
  IBarcode& operator=(const IBarcode&) = default;
};

// The font properties, carried by the view, frame and document styles.
class IFonts {
public:
  virtual ~IFonts() = default;
  virtual TStyle* style() = 0;

  // Longhand "font-weight" (inherited), else the weight word of "font"; without
  // either, the weight of a view-style parent, else normal.
  virtual Weight fontWeight();

  static TStyleDescs getFontStyleOfDescs(const TTagList& tags);

protected:
  IFonts() = default;
  IFonts(const IFonts&) = default;
  IFonts& operator=(const IFonts&) = default;
};
