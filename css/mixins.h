#pragma once
// Property mixins: getters shared by several style classes. A mixin keeps no state;
// it reaches the style that carries it through style() and keeps every converted
// value in that style's typed caches.
#include <cstdint>
#include <string>
#include <vector>

#include "commons/consts.h"
#include "commons/graphics/color.h"
#include "commons/graphics/line.h"
#include "commons/graphics/textdecoration.h"
#include "commons/unit.h"
#include "css/consts.h"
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

// Border sides, corners and their decoration images. Values are positional: a shorthand
// lists width style color cap join, a four-value list top right bottom left (corners:
// left-top right-top right-bottom left-bottom), and the lists win over everything else.
class IBorders {
public:
  virtual ~IBorders() = default;
  virtual TStyle* style() = 0;

  virtual SLine borderTop();
  virtual SLine borderRight();
  virtual SLine borderBottom();
  virtual SLine borderLeft();
  virtual SCorner cornerLeftTop();
  virtual SCorner cornerRightTop();
  virtual SCorner cornerRightBottom();
  virtual SCorner cornerLeftBottom();
  virtual SCorner corner() { return cornerLeftTop(); }
  // -1: no decoration image; 0: some corner image has z-index 0; 1: images, none at 0.
  virtual std::int32_t borderDecorations();
  // Some side has a line, or the corners do: there is a border to draw.
  bool hasBorderLine();
  // The style's own kept side and corner, valid until the style is reset: boxes drawn by
  // the thousand read them without a copy each.
  const SLine& borderSide(int index);  // 0 top, 1 right, 2 bottom, 3 left
  const SCorner& cornerAt(int index);  // 0 left-top, 1 right-top, 2 right-bottom, 3 left-bottom

  static TStyleDescs getBordersStyleOfDescs(const TTagList& tags);

  static const std::vector<std::string> BORDER_PARTS, DEF_BORDER_PARTS;
  static const std::vector<std::string> BORDER_IMAGE_PARTS, DEF_BORDER_IMAGE_PARTS;
  static const std::vector<std::string> CORNER_PARTS, DEF_CORNER_PARTS;
  static const std::vector<std::string> CORNER_IMAGE_PARTS, DEF_CORNER_IMAGE_PARTS;

  static int _getBorderSideIndex(const std::string& prefix);
  static int _getBorderImageSideIndex(const std::string& prefix);
  static int _getCornerSideIndex(const std::string& prefix);
  static int _getCornerImageSideIndex(const std::string& prefix);

protected:
  SLine _initBorder(const std::string& prefix);
  void _borderSideEffects(SLine& line, const std::string& prefix, const std::string& part, int index);
  SPositionableImage _initBorderImage(const std::string& prefix);
  SCorner _initCorner(const std::string& prefix);
  SCornerImage _initCornerImage(const std::string& prefix);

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

  // Inherited; without it, center inside a rectangle, diamond or doc, else left. Inside
  // an ellipse or circle always center.
  TextAlign textAlign();
  TextAlign textAlignLast();  // textAlign(), but a justified paragraph ends left
  std::string baselineShift();  // "sub" and "super" for sub and sup elements, else "normal"
  TextTransform textTransform();
  TextLineGrids textLineGrids();
  float textIndent();  // points; 0 unless left or justified
  std::int32_t tracking();
  SUnit lineHeight();    // "auto" by default
  SUnit leadingSpace();  // "none" unless the line height is auto
  SColor color();        // inherited; black by default
  // The decoration declared on this style applied to a base the caller filled with its
  // defaults; the base unchanged without "text-decoration".
  STextDecoration getTextDecoration(const STextDecoration& base);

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

  Format textFormat();  // general without "format"
  // The number pattern, inherited or from this style only. Both readings share one
  // cache entry: the first call of a style decides for it.
  std::string formatNumber(bool inherit);
  std::string decimalPoint();        // "." by default
  std::string thousandsSeparator();  // empty: no separator
  std::string zero();                // "auto" by default; "format-zero" is not inherited
  std::string formatDate();          // "Y-m-d" by default
  std::string formatTime();          // "hh:mm:ss" by default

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

  // The bleed that "auto" stands for.
  static const char* const DEF_BLEED;

  // A side's own property, else the side's value of "bleed"; "none" without both.
  // "auto" is 10mm, and a bleed is at least 5mm.
  SUnit bleedTop();
  SUnit bleedRight();
  SUnit bleedBottom();
  SUnit bleedLeft();
  SUnit offset();  // 3mm unless declared
  bool isBleeds();  // at least two sides have a bleed
  float bleedMargin();  // 21pt with bleeds and bleed marks, else 0
  bool isMarkCrop();
  bool isMarkBleed();
  bool isMarkColorBar();
  bool isMarkRegistration();
  bool isMarkInformation();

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

  // The factor of the bars' height; 1.0 unless "size" is a decimal number.
  float size();
  // Whether the encoded text is shown under the bars; false unless declared.
  bool displayCode();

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

  // "font-family" (inherited), else word 0 of "font", else the default family of the
  // settings ("helvetica" without settings).
  virtual std::string fontFamily();
  // As fontWeight, with the style words of "font".
  virtual Style fontStyle();
  // Longhand "font-weight" (inherited), else the weight word of "font"; without
  // either, the weight of a view-style parent, else normal.
  virtual Weight fontWeight();
  virtual FontVariant fontVariant();
  // Points. parentSize is the enclosing element's size, or the no-number value: the base
  // is then 10. A percentage declared here is taken of the parent size; one inherited
  // was applied where it was declared. Inline styles answer anew for every parent size.
  virtual float fontSize(float parentSize);
  virtual FontKerning fontKerning();
  virtual FontSubset fontSubset();

  static TStyleDescs getFontStyleOfDescs(const TTagList& tags);

protected:
  IFonts() = default;
  IFonts(const IFonts&) = default;
  IFonts& operator=(const IFonts&) = default;
};
