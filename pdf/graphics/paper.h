#pragma once
// The drawing surface of the pages. One paper serves the whole document: it is pointed
// at a page, the page's views draw onto it in top-down page coordinates (origin at the
// top-left corner, y downwards), and its canvas turns into the page's content stream.
// Drawing operations called before the first page origin has made the canvas do nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commons/consts.h"
#include "commons/graphics/color.h"
#include "commons/graphics/line.h"
#include "commons/graphics/point.h"
#include "commons/graphics/rect.h"
#include "css/consts.h"
#include "pdf/graphics/canvas/canvas.h"
#include "pdf/graphics/drawnstyles.h"

class TBandView;
class TBarcodeObj;
class TBlockStyle;
class TImageFormat;
class TMemory;
class TPDFDocument;
class TTypographyView;
class TView;
class TWord;
class TWordImage;
class TWordLeader;
class TWordText;
struct SPage;

// A horizontal rule collected while a line of text is drawn: (x, y) to (x + width, y).
struct SDrawRule {
  SLine line;
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;

  bool operator==(const SDrawRule& o) const { return x == o.x && y == o.y && width == o.width; }
};

// An inline image collected while a line of text is drawn, with its band's baseline
// and the image's left edge.
struct SInlineImage {
  float y = 0.0f;
  float descent = 0.0f;
  float lineHeight = 0.0f;
  float x = 0.0f;
  TWordImage* image = nullptr;  // owned by the line

  bool operator==(const SInlineImage& o) const {
    return y == o.y && descent == o.descent && lineHeight == o.lineHeight && x == o.x && image == o.image;
  }
};

class TPaper {
public:
  // The control points of a rounded corner lie this many radii from the curve's ends.
  static constexpr float kArcFactor = 0.8284271f;

  explicit TPaper(TPDFDocument* doc);
  TPaper(const TPaper&) = delete;
  TPaper& operator=(const TPaper&) = delete;
  virtual ~TPaper();

  virtual void setPage(SPage* page) {
    page_ = page;
    drawnStyles_.forget();
  }
  virtual SPage* page() const { return page_; }
  virtual TPDFDocument* doc() const { return doc_; }
  // Opens a graphics state and answers the canvas.
  virtual graphics::TCanvas* beginPaint();
  // Opens a graphics state with the transform functions laid out on the rectangle; true
  // when any function was written.
  virtual bool beginByTransformRect(const std::vector<std::string>& transforms, const SRect& rect);
  // The CSS transform of the view's style, when it has one.
  virtual bool beginTransform(TView* view);
  virtual void endTransform(TView* view);
  virtual graphics::TCanvas* beginPaintByTransformRect(const std::vector<std::string>& transforms,
                                                       const SRect& rect);
  // Opens a graphics state moved by (x, y).
  virtual void beginPaintPosition(float x, float y);
  // Without a view the page origin (flipped so that y runs down from the top edge); with
  // one the corner of its padding box, turned by its reference orientation.
  virtual graphics::TCanvas* beginPaintOrigon(TView* view);
  virtual void endPaint();
  // Every opened graphics state was closed.
  virtual bool isQqSync() const;
  // The colour in the document's colour space.
  virtual SColor getColorSpace(const SColor& colour) const;

  // Paths: each operation appends one operator.
  virtual void rectangle(float x, float y, float width, float height);
  virtual void rectangle(const SRect& rect);
  virtual void moveTo(float x, float y);
  virtual void moveTo(SPoint p);
  virtual void lineTo(float x, float y);
  virtual void lineTo(SPoint p);
  // A cubic Bezier segment from the current point.
  virtual void arc(float x1, float y1, float x2, float y2, float x3, float y3);
  // Paints the path with the pen; a double pen draws its second line as well.
  virtual void stroke();
  // Paints the path with the brush's letter.
  virtual void fill();
  // Fills and strokes the path.
  virtual void paint();

  // Boxes. The view's box on the page (display position): withBorders false gives its
  // background colour, true its border lines; corners come with both, so a rounded
  // background is cut like its border. A view split over pages keeps its top edge on the
  // first piece and its bottom edge on the last.
  virtual SRectangle getDisplayRectForView(TView* view, bool withBorders);
  // The view's box at its own position with colour, borders, corners and the clip flag
  // (clipping yes).
  virtual SRectangle getPaintRectForView(TView* view);
  // The decoration of a style alone (all edges, clipping unless no); the rectangle stays unset.
  virtual SRectangle getPaintRectByCSS(TBlockStyle* style);
  // The same three for a box that is not a view: its rectangle, which piece of it is
  // drawn and its style (null: a plain rectangle).
  static SRectangle displayRect(const SRect& rect, Placement place, TBlockStyle* style, bool withBorders);
  static SRectangle paintRect(const SRect& rect, Placement place, TBlockStyle* style);
  // Paints the background colour, rounded where the box has arc corners.
  virtual void fillRect(const SRectangle& box);
  // Draws and strokes the border lines and corners, each with its own line.
  virtual void drawRect(const SRectangle& box);
  // Canvas shapes. The fills paint the box's background colour (nothing without one),
  // the draws stroke the box's border sides (nothing without any).
  // The diamond inscribed in the square of the box's width.
  virtual void fillDiamond(const SRectangle& box);
  // Its edges: "L" upper left, "T" upper right, "R" lower right, "B" lower left.
  virtual void drawDiamond(const SRectangle& box);
  // A sheet with a folded corner at the top left (or right), the fold a shade darker.
  virtual void fillDocument(const SRectangle& box, PaperCorner corner);
  // The sheet's outline; the fold's inner edges come with the top side.
  virtual void drawDocument(const SRectangle& box, PaperCorner corner);
  // Ellipses and circles in the brush's colour and mode, and their outlines with the pen.
  virtual void fillEllipse(float cx, float cy, float rx, float ry);
  virtual void drawEllipse(float cx, float cy, float rx, float ry);
  virtual void fillCircle(float cx, float cy, float radius);
  virtual void drawCircle(float cx, float cy, float radius);
  // One image placed with its top-left corner at (x, y): a raster image XObject by its
  // resource number (no image object), or a form XObject scaled from the form's units.
  virtual void drawImage(float x, float y, float width, float height, std::uint64_t number,
                         const TImageFormat* image);
  // The view's background images, sized, positioned and repeated over its box.
  virtual void drawBackgroundImage(TView* view);
  // The bars of an encoded barcode in the colour, (x, y) being the top-left corner of
  // the bars' area (the top light margin lies below y); bearer bars span the symbol
  // with both quiet zones. The human-readable text is the caller's.
  virtual void drawBarcode(float x, float y, const TBarcodeObj& barcode, const SColor& colour);

  // Clipping to the box when it asks for it.
  virtual void beginIfClip(SRectangle& box);
  virtual void endIfClip(SRectangle& box);

  // One laid-out line of a paragraph: its grid lines, the backgrounds and decorations of
  // its runs, one text object with the text of all its bands, then the rules and inline
  // images its words collected.
  virtual void drawTypography(TTypographyView* line);
  // Text: one text object each.
  virtual void textOut(float x, float y, const std::string& text, FontSubset subset);
  // The characters spread so that the line is exactly width wide.
  virtual void textOutStretch(float x, float y, float width, const std::string& text, FontSubset subset);

  // Bytes placed before the page's operators; made on first use.
  virtual TMemory* importData();
  // The page's content: the import buffer with the canvas rendered after it. The canvas
  // is emptied and the buffer handed over.
  virtual std::unique_ptr<TMemory> data();

  // The distance between the centres of a double pen's two lines; not a number for
  // other pens.
  float _doubleLineThick();
  // The closed outline of the box with curves at its arc corners (control points k times
  // the radius from the curve's ends); paints nothing.
  void _drawArcRect(float k, const SRectangle& box);
  // The border sides, cut back by the corners, and the corners in their own lines; the
  // last path is left for the caller to stroke.
  void _drawRoundedRect(const SRectangle& box);
  // The text-showing operators of the words (no BT, ET or Tm); empties the list.
  void _printLine(std::vector<TWord*>& words, TextAlign align, FontSubset subset);
  // Some pair of the text (the first with the canvas's last character) kerns; without
  // pairs only the font is looked for (false).
  bool _checkKerningData(const std::string& text, bool pairs = true);

  // The parts of a line's drawing. Positions are those of the line's parent: top is the
  // line's top, the band's words carry their x inside the band.
  struct SBandState {
    TTypographyView* line = nullptr;
    std::string shift;         // the baseline-shift keyword the text is shown at
    float shiftPoints = 0.0f;  // and its distance below the baseline
    // The line's metrics and the paddings and left of its parent, asked for once and
    // only where a line needs them.
    float lineHeight();
    float xHeight();
    float descent();
    float padLeft();
    float padRight();
    float parentLeft();

  private:
    void metrics();
    void parent();
    bool metrics_ = false, parent_ = false;
    float lineHeight_ = 0.0f, xHeight_ = 0.0f, descent_ = 0.0f;
    float padLeft_ = 0.0f, padRight_ = 0.0f, parentLeft_ = 0.0f;
  };
  void _drawBand(TBandView* band, float top, TextAlign align, SBandState& state);
  // Font, colour and a text matrix for a word shown at another baseline shift; answers
  // the shift in points (downwards).
  float _changeBaselineShift(TWordText* word, float bandLeft, float baseY, float xHeight, float descent);
  void _drawBackgrounds(TBandView* band, float top);
  void _drawTextDecorations(TBandView* band, float top);
  void _drawLineGrids(TTypographyView* line);
  void _drawInlineImages();
  // A leader's pattern at the baseline y, with the room the band leaves it (index: the
  // leaders drawn before it in the band); answers the width it takes. The leader's x is
  // inside its band, the band's left inside the line's parent, whose left on the page is
  // parentLeft.
  virtual float _drawLeader(TWordLeader* leader, float y, float parentLeft, float bandLeft, float available,
                            std::int32_t index);

  graphics::TCanvas* canvas() const { return canvas_.get(); }
  // The answers of the styles of the page being drawn.
  TDrawnStyles& drawnStyles() { return drawnStyles_; }
  // Room for the text of the canvas's operators, kept from page to page.
  std::string& operatorText() { return operatorText_; }
  std::vector<SDrawRule>& rulesToDraw() { return rules_; }
  std::vector<SInlineImage>& inlineImages() { return inlineImages_; }

private:
  enum class StringForm : std::uint8_t { Wide, Index, Iso };
  StringForm _stringForm(std::int32_t key, FontSubset subset);
  void _addText(const std::string& text, FontSubset subset);
  // The justified words of _printLine in the common case (no tracking, kerning or small
  // capitals, one-byte strings), straight into the array's operator; false, with nothing
  // written, when the font writes other strings.
  bool _printJustified(const std::vector<TWord*>& words, float size, FontSubset subset);
  void _addTextWithTracking(const std::string& text, FontSubset subset);
  void _addTextWithKerning(const std::string& text, FontSubset subset);
  void secondLine(float d);

  TPDFDocument* doc_;
  SPage* page_ = nullptr;
  std::unique_ptr<TMemory> import_;
  std::unique_ptr<graphics::TCanvas> canvas_;
  std::vector<SDrawRule> rules_;
  std::vector<SInlineImage> inlineImages_;
  // The words of a run being collected, kept from band to band.
  std::vector<TWord*> run_;
  // The string form of the last font key asked.
  std::int32_t formKey_ = 0;
  StringForm form_ = StringForm::Iso;
  TDrawnStyles drawnStyles_;
  std::string operatorText_;
};
