#pragma once
// The content stream of one page as an ordered list of operators, with the stack of
// paint states that mirrors the PDF graphics-state stack and transactions that let a
// drawing routine try something and take it back.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "commons/consts.h"
#include "commons/graphics/color.h"
#include "commons/graphics/font.h"
#include "commons/graphics/line.h"
#include "commons/graphics/point.h"
#include "css/consts.h"
#include "pdf/graphics/canvas/brush.h"
#include "pdf/graphics/canvas/font.h"
#include "pdf/graphics/canvas/pdfops.h"
#include "pdf/graphics/canvas/pen.h"

class TMemory;
class TPaper;
class TPDFDocument;

namespace graphics {

class TCanvas;

// One paint state: opened by "q" (or a transaction) and closed by "Q".
struct SPaintStructPtr {
  explicit SPaintStructPtr(TCanvas* canvas);

  TPen pen;
  TBrush brush;
  TFontC font;
  ColorSpace colorSpace;
  FontVariant variant = FontVariant::Normal;
  std::int32_t tracking = 0;
  FontKerning kerning = FontKerning::Auto;
};

class TCanvas final {
public:
  explicit TCanvas(TPaper* paper);
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;
  virtual ~TCanvas();

  virtual TPaper* paper() const { return paper_; }
  // Transactions: begin keeps what the list is now and opens a paint state without "q";
  // commit keeps what was drawn; rollback leaves the list exactly as it was at begin.
  virtual void begin();
  virtual void commit();
  virtual void rollback();
  // Empties the operator list and the paint states; the last character stays.
  virtual void clear();
  // The colour in the space of the top paint state (unchanged for auto).
  virtual SColor getColorSpace(const SColor& colour) const;
  // The text glued to the last operator when that is not single, else a new one.
  virtual void operations(std::string_view text);
  virtual void beginPaint();
  virtual void endPaint();
  virtual bool hasGraphicsStackStuff() const { return !paintStates_.empty(); }
  // Sets the style of the last width operator.
  virtual void updateLineWidthStyleOp(LineStyle style);
  virtual TPDFOps* lastOps() const { return operators_.empty() ? nullptr : operators_.back().op.get(); }
  virtual TPen& pen() { return top().pen; }
  // Strokes a path still being drawn with the pen it was built with, then sets the
  // width, colour, style, join and cap of the line.
  virtual void pen(const SLine& line);
  // "transform" -> the translation to from, "angle" -> the rotation towards to; the
  // distance goes to length.
  virtual std::map<std::string, std::string> getTransformAndAngleOpsWithLength(SPoint from, SPoint to,
                                                                               float& length) const;
  virtual void translatePointsHD(SPoint&, SPoint&, float&) {}
  // The run of move, line and curve operators at the end of the list, in order.
  virtual std::vector<TLineDrawOps*> getLineDrawingOps() const;
  virtual TBrush& brush() { return top().brush; }
  virtual SFont structFont() { return SFont::create(top().font.fontKey(), top().font.size()); }
  virtual TFontC& font() { return top().font; }
  virtual FontVariant variant() { return top().variant; }
  virtual void variant(FontVariant v) { top().variant = v; }
  virtual std::int32_t tracking() { return top().tracking; }
  virtual void tracking(std::int32_t t) { top().tracking = t; }
  // Normal or none, never auto: none when asked for or when the font has no pairs.
  virtual FontKerning kerning();
  virtual void kerning(FontKerning k);
  virtual bool dropLastOp();
  // Each operator's text and a line feed, appended to the memory block.
  virtual void buildOperations(TMemory& memory, int& tabs) const;

  TCanvas& operator+=(std::unique_ptr<TPDFOps> op);
  TCanvas& operator+=(std::string_view text);
  void font(const SFont& f);
  // "BT", "ET", "Tm" and "Tf", as += with their operators would add them.
  void beginText();
  void endText();
  // "S", as += with its operator would add it.
  void addStroke();
  void textPosition(float x, float y, std::int32_t direction);
  void fontAndSize(std::int32_t fontKey, float size);
  // The array brackets, as += with their operators would add them.
  void openArray();
  void closeArray();
  // The last operator when fragments glue onto it, its growth noted for an open
  // transaction; null when the next fragment needs an operator of its own. Fragments
  // are then appended to its text as they are (blanks between numbers are the caller's).
  TPDFOps* glueTarget();
  // The fill colour operator of a colour drawn in the top paint state's space.
  const std::string& fillColourText(const SColor& colour);
  // The same colour's stroke operator: the fill operator in upper case.
  const std::string& strokeColourText(const SColor& colour);

  TPDFDocument* doc() const;
  ColorSpace colorSpace() const { return colorSpace_; }
  std::uint8_t lastChar() const { return lastChar_; }
  void lastChar(std::uint8_t c) { lastChar_ = c; }
  std::size_t count() const { return operators_.size(); }
  TPDFOps* at(std::size_t i) const { return operators_[i].op.get(); }
  bool inArray() const { return inArray_; }
  // The page's stream as text, each operator on a line of its own.
  std::string text() const;

private:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  // Operators of the kinds every line and box writes are kept when the list is emptied
  // and taken again, their text set anew (a kept text keeps its room).
  enum Spare : std::size_t {
    kBeginPaint,
    kEndPaint,
    kBeginText,
    kEndText,
    kArrayOpen,
    kPlain,
    kTextPosition,
    kFontAndSize,
    kStroke,
    kSpares
  };
  // Positions kept so that the look-backs never scan the page.
  struct SKept {
    std::size_t drawing = npos;  // last line-to or curve
    std::size_t stopper = npos;  // last "Q", "BT" or painting operator
    std::size_t width = npos;    // last width operator
    std::size_t run = npos;      // start of the trailing run of path operators
  };
  struct SEntry {
    std::unique_ptr<TPDFOps> op;
    SKept before;  // the kept positions before the operator came
    Spare spare = kSpares;  // the bin of an operator the canvas made of a kept class
  };
  // One change made while a transaction is open, and how to take it back.
  struct SUndo {
    enum class Kind : std::uint8_t { Appended, Dropped, Grown, Styled, Array } kind;
    std::size_t index = 0;
    std::size_t oldLength = 0;
    LineStyle oldStyle = LineStyle::None;
    bool oldArray = false;
    SEntry dropped;
    SKept keptBefore;
  };
  struct SSnapshot {
    std::size_t size;   // list length at begin
    std::size_t undo;   // undo log length at begin
  };

  SPaintStructPtr& top() { return paintStates_.empty() ? *loose_ : *paintStates_.back(); }
  template <class T>
  std::unique_ptr<TPDFOps> spare(Spare kind, std::string_view text);
  // A kept operator of the class, or null.
  TPDFOps* kept(Spare kind);
  void keep(std::unique_ptr<TPDFOps> op);
  void keep(SEntry& entry);
  void append(std::unique_ptr<TPDFOps> op);
  // An operator the canvas made of the class of a bin: its kind is the bin's.
  void appendSpare(std::unique_ptr<TPDFOps> op, Spare kind);
  void append(std::unique_ptr<TPDFOps> op, OpKind kind, bool drawing, Spare spare);
  // Glues text onto the last operator, blank-joined or (in an array) as it is.
  void glue(std::string_view text, bool asArray);
  void noteGrowth(std::size_t index);
  // A new paint state on top, and the top one closed; closed states are kept for the next.
  void pushState();
  void popState();
  void setArray(bool v);

  TPaper* paper_;
  ColorSpace colorSpace_ = ColorSpace::Auto;
  std::vector<std::unique_ptr<SPaintStructPtr>> paintStates_;
  static constexpr std::size_t kKeptStates = 64;
  std::vector<std::unique_ptr<SPaintStructPtr>> spareStates_;
  // Answers for pen, brush and font while no state is open, so a stray call is harmless.
  std::unique_ptr<SPaintStructPtr> loose_;
  bool inArray_ = false;
  std::vector<SEntry> operators_;
  SKept kept_;
  std::vector<SSnapshot> snapshots_;
  std::vector<SUndo> undo_;
  std::uint8_t lastChar_ = 0xFF;
  std::string scratch_;
  std::vector<std::unique_ptr<TPDFOps>> spares_[kSpares];
  // The last colours written as fill operators, their spaces and their texts: a page's
  // header, footer and body take turns.
  struct SFillColour {
    TSpacePtr colour;
    ColorSpace space = ColorSpace::Auto;
    std::string text;
    std::string stroke;  // made when first asked
  };
  SFillColour& fillColour(const SColor& colour);
  static constexpr std::size_t kFillColours = 4;
  SFillColour fills_[kFillColours];
  std::size_t nextFill_ = 0;
};

}  // namespace graphics
