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

class TMemory;
class TPDFDocument;
class TView;
class TWord;
class TWordImage;
struct SPage;

// A horizontal rule collected while a line of text is drawn: (x, y) to (x + width, y).
struct SDrawRule {
  SLine line;
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;

  bool operator==(const SDrawRule& o) const { return x == o.x && y == o.y && width == o.width; }
};

// An inline image collected while a line of text is drawn, with its band's baseline.
struct SInlineImage {
  float y = 0.0f;
  float descent = 0.0f;
  float lineHeight = 0.0f;
  TWordImage* image = nullptr;  // owned by the line

  bool operator==(const SInlineImage& o) const {
    return y == o.y && descent == o.descent && lineHeight == o.lineHeight && image == o.image;
  }
};

class TPaper {
public:
  explicit TPaper(TPDFDocument* doc);
  TPaper(const TPaper&) = delete;
  TPaper& operator=(const TPaper&) = delete;
  virtual ~TPaper();

  virtual void setPage(SPage* page) { page_ = page; }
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

  // Clipping to the box when it asks for it.
  virtual void beginIfClip(SRectangle& box);
  virtual void endIfClip(SRectangle& box);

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
  // The text-showing operators of the words (no BT, ET or Tm); empties the list.
  void _printLine(std::vector<TWord*>& words, TextAlign align, FontSubset subset);
  // Some pair of the text (the first with the canvas's last character) kerns.
  bool _checkKerningData(const std::string& text);

  graphics::TCanvas* canvas() const { return canvas_.get(); }
  std::vector<SDrawRule>& rulesToDraw() { return rules_; }
  std::vector<SInlineImage>& inlineImages() { return inlineImages_; }

private:
  enum class StringForm : std::uint8_t { Wide, Index, Iso };
  StringForm _stringForm(std::int32_t key, FontSubset subset);
  void _addText(const std::string& text, FontSubset subset);
  void _addTextWithTracking(const std::string& text, FontSubset subset);
  void _addTextWithKerning(const std::string& text, FontSubset subset);
  void secondLine(float d);

  TPDFDocument* doc_;
  SPage* page_ = nullptr;
  std::unique_ptr<TMemory> import_;
  std::unique_ptr<graphics::TCanvas> canvas_;
  std::vector<SDrawRule> rules_;
  std::vector<SInlineImage> inlineImages_;
  // The string form of the last font key asked.
  std::int32_t formKey_ = 0;
  StringForm form_ = StringForm::Iso;
};
