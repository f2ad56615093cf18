/*
 * Lays out the coordinate systems, transforms and clips that page drawing happens in, and hands
 * over the finished content. Asking for the page origin with a null view makes the canvas; until
 * then the other calls have nothing to draw on. The begin calls open a graphics state and append
 * matrices or a clip to it, and a matching end call closes it again. Transform texts go through a
 * regular expression, a splitter and addTransform, which gathers the operators in one string. Once
 * the page is drawn, data() renders the canvas behind the import buffer and empties it for further
 * use.
 */
#include "pdf/graphics/paper.h"

// Must stand before the include: pcre2.h uses it to map its generic names to the functions for
// 8-bit text.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cmath>
#include <cstring>
#include <numbers>

#include "commons/core/memory.h"
#include "commons/errors.h"
#include "commons/textutil.h"
#include "commons/unit.h"
#include "css/blockstyle.h"
#include "css/documentstyle.h"
#include "pdf/document/document.h"
#include "pdf/graphics/canvas/operands.h"
#include "pdf/production/page.h"
#include "css/viewstyle.h"
#include "pdf/views/view.h"

namespace {

constexpr std::uint64_t kImportSize = 10240;

// The transform functions drawing knows, found anywhere in a transform text.
class TTransformPattern {
public:
  // The opening bracket in the pattern makes the short names give way to longer ones, so "skewX("
  // is not taken as "skew". The arguments end at the first closing bracket and may span lines. If
  // compiling fails, code_ stays null and forEach finds nothing.
  TTransformPattern() {
    static constexpr std::string_view kPattern =
        "(rotate|skew|skewX|skewY|scale|scaleX|scaleY|translate|translateX|translateY)\\((.*?)\\)";
    int err = 0;
    PCRE2_SIZE offset = 0;
    code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(kPattern.data()), kPattern.size(),
                          PCRE2_CASELESS | PCRE2_DOTALL, &err, &offset, nullptr);
  }
  ~TTransformPattern() { pcre2_code_free(code_); }
  TTransformPattern(const TTransformPattern&) = delete;
  TTransformPattern& operator=(const TTransformPattern&) = delete;

  // fn(name, arguments) for every match, left to right.
  template <class F>
  void forEach(const std::string& text, F&& fn) const {
    if (!code_) return;
    struct SFree {
      void operator()(pcre2_match_data* m) const { pcre2_match_data_free(m); }
    };
    // Three pairs hold the whole match, the name and the arguments. The compiled pattern is
    // shared, but match data is written by a match, so threads have their own. For the same reason
    // fn must not start another forEach: ov is read again after it returns.
    thread_local std::unique_ptr<pcre2_match_data, SFree> md(pcre2_match_data_create(3, nullptr));
    if (!md) return;
    const auto subject = reinterpret_cast<PCRE2_SPTR>(text.data());
    PCRE2_SIZE start = 0;
    while (start < text.size()) {
      const int rc = pcre2_match(code_, subject, text.size(), start, 0, md.get(), nullptr);
      if (rc < 3) break;
      const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md.get());
      fn(std::string_view(text).substr(ov[2], ov[3] - ov[2]), std::string_view(text).substr(ov[4], ov[5] - ov[4]));
      start = ov[1] > ov[0] ? ov[1] : ov[1] + 1;
    }
  }

private:
  pcre2_code* code_ = nullptr;
};

const TTransformPattern& transformPattern() {
  static const TTransformPattern pattern;
  return pattern;
}

// The pieces between runs of blanks and commas; a separator at either end gives an empty
// piece there, and an empty text none at all.
std::vector<std::string> splitArguments(std::string_view args) {
  // "10, 20" gives "10" and "20", while " 5" gives an empty piece and "5". A tab or line break
  // does not separate and stays in its piece.
  std::vector<std::string> parts;
  if (args.empty()) return parts;
  std::size_t from = 0;
  std::size_t i = 0;
  while (i < args.size()) {
    if (args[i] == ' ' || args[i] == ',') {
      parts.emplace_back(args.substr(from, i - from));
      while (i < args.size() && (args[i] == ' ' || args[i] == ',')) ++i;
      from = i;
    } else {
      ++i;
    }
  }
  parts.emplace_back(args.substr(from));
  return parts;
}

// A value that does not read as a number is not finite and is written as 0.
float readLength(const std::string& text) {
  try {
    return SUnit(text).pt();
  } catch (const TException&) {
    return kNoNumber;
  }
}

float readAngle(std::string text) {
  // A bare number counts as degrees: "45" is read as "45deg", about 0.785 radians.
  if (unit(text) == Unit::None) text += "deg";
  try {
    return SUnit(text).rad();
  } catch (const TException&) {
    return kNoNumber;
  }
}

float readFactor(const std::string& text) {
  try {
    return SUnit::number(text);
  } catch (const TException&) {
    return kNoNumber;
  }
}

void addValues(std::string& out, std::string_view format, std::initializer_list<float> values) {
  // The format holds one "#" per value, each written with three decimals; the text
  // between them goes on whole.
  auto v = values.begin();
  std::size_t from = 0;
  for (std::size_t i = 0; i < format.size() && v != values.end(); ++i) {
    if (format[i] != '#') continue;
    out.append(format.substr(from, i - from));
    addFixed(out, *v++, 3);
    from = i + 1;
  }
  out.append(format.substr(from));
}

// "1 0 0 1 x y cm" as addValues writes it, with no text of its own for the asking.
void moveOrigin(graphics::TCanvas& canvas, float x, float y) {
  char buf[64];
  char* p = buf;
  constexpr std::string_view head = "1 0 0 1 ", tail = " cm";
  std::memcpy(p, head.data(), head.size());
  p += head.size();
  // When fixedChars gives null for either number, the buffer is dropped and the whole operator is
  // built again below, so the canvas gets no half-written text.
  if ((p = fixedChars(p, x, 3)) != nullptr) {
    *p++ = ' ';
    if ((p = fixedChars(p, y, 3)) != nullptr) {
      std::memcpy(p, tail.data(), tail.size());
      canvas += std::string_view(buf, static_cast<std::size_t>(p + tail.size() - buf));
      return;
    }
  }
  std::string text(head);
  addValues(text, "# # cm", {x, y});
  canvas += text;
}

// Expects a lower-case name and at least one argument; other names add nothing. In PDF the matrix
// written last acts on the points first, so the pairs of "cm" read backwards.
void addTransform(std::string& out, const std::string& name, const std::vector<std::string>& args, const SRect& r) {
  const float x = r.left, y = r.top, w = r.width, h = r.height;
  if (name == "rotate") {
    const float a = readAngle(args[0]);
    // Rotation keeps the centre of the rectangle in place. For a box of 100 by 50 at (0, 0), the
    // point (50, 25) is first moved to the origin, then turned, then moved back to (50, 25).
    const float cx = x + w * 0.5f, cy = y + h * 0.5f;
    addValues(out, "# # # # # # cm 1 0 0 1 # # cm ",
              {std::cos(a), std::sin(a), -std::sin(a), std::cos(a), cx, cy, -cx, -cy});
  } else if (name == "skew") {
    const float ax = readAngle(args[0]);
    const float ay = readAngle(args.size() > 1 ? args[1] : "0deg");
    addValues(out, "1 # # 1 # # cm 1 0 0 1 # # cm ", {std::tan(ay), std::tan(ax), x, y, -x, -y});
  } else if (name == "skewx") {
    addValues(out, "1 0 # 1 # # cm 1 0 0 1 # # cm ", {std::tan(readAngle(args[0])), x, y, -x, -y});
  } else if (name == "skewy") {
    addValues(out, "1 # 0 1 # # cm 1 0 0 1 # # cm ", {std::tan(readAngle(args[0])), x, y, -x, -y});
  } else if (name == "scale") {
    const float sx = readFactor(args[0]);
    const float sy = args.size() > 1 ? readFactor(args[1]) : 1.0f;
    // The offset holds the top-left corner still: with x = 20 and sx = 2 it is -20, and the left
    // edge goes 20 to 40 and back to 20.
    addValues(out, "1 0 0 1 # # cm # 0 0 # 0 0 cm ", {x - sx * x, y - sy * y, sx, sy});
  } else if (name == "scalex") {
    const float s = readFactor(args[0]);
    addValues(out, "1 0 0 1 # 0.000 cm # 0 0 1 0 0 cm ", {x - s * x, s});
  } else if (name == "scaley") {
    const float s = readFactor(args[0]);
    addValues(out, "1 0 0 1 0.000 # cm 1 0 0 # 0 0 cm ", {y - s * y, s});
  } else if (name == "translate") {
    const float tx = readLength(args[0]);
    const float ty = args.size() == 2 ? readLength(args[1]) : 0.0f;
    addValues(out, "1 0 0 1 0.000 0.000 cm 1 0 0 1 # # cm ", {tx, ty});
  } else if (name == "translatex") {
    addValues(out, "1 0 0 1 0.000 0.000 cm 1 0 0 1 # # cm ", {readLength(args[0]), 0.0f});
  } else if (name == "translatey") {
    addValues(out, "1 0 0 1 0.000 0.000 cm 1 0 0 1 # # cm ", {0.0f, readLength(args[0])});
  }
}

}  // namespace

TPaper::TPaper(TPDFDocument* doc) : doc_(doc) {}

// Defined here because the header merely declares TMemory, and its unique_ptr needs the full type
// to delete it.
TPaper::~TPaper() = default;

graphics::TCanvas* TPaper::beginPaint() {
  if (!canvas_) return nullptr;
  canvas_->beginPaint();
  return canvas_.get();
}

void TPaper::endPaint() {
  if (canvas_) canvas_->endPaint();
}

bool TPaper::isQqSync() const { return !canvas_ || !canvas_->hasGraphicsStackStuff(); }

// Both branches open a state that endPaint must close, except that a view without a canvas gives
// null and opens nothing.
graphics::TCanvas* TPaper::beginPaintOrigon(TView* view) {
  if (!view) {
    if (!canvas_) canvas_ = std::make_unique<graphics::TCanvas>(this);
    canvas_->beginPaint();
    // Turns distances from the top edge into PDF's upward y: on a page 800 high, y = 100 lands at
    // 700.
    std::string text = "1 0 0 -1 0 ";
    addFixed(text, page_ ? page_->height : kNoNumber, 3);
    text += " cm";
    *canvas_ += text;
    return canvas_.get();
  }
  if (!canvas_) return nullptr;
  TBlockStyle* css = view->css();
  const ReferenceOrientation o = css ? css->referenceOrientation() : ReferenceOrientation::R0;
  // The paddings are turned along with the content, so pad is in page directions. With a top
  // padding of 1 and a left one of 4, R90 gives pad.left = 1 and pad.bottom = 4; a box at (10,
  // 20), 100 high and with no alignment offset, then starts at (11, 116).
  const SCellBox pad = view->getPaddings().referenceOrientation(o);
  const float v = view->verticalAlignPos();
  const float L = view->dispLeft(), T = view->dispTop(), W = view->width(), H = view->height();
  float tx, ty;
  switch (o) {
    case ReferenceOrientation::R90:
    case ReferenceOrientation::RMinus270:
      tx = L + pad.left + v;
      ty = T + H - pad.bottom;
      break;
    case ReferenceOrientation::R180:
      tx = L + W - pad.right;
      ty = T + H - pad.bottom - v;
      break;
    case ReferenceOrientation::R270:
    case ReferenceOrientation::RMinus90:
      tx = L + W - pad.right - v;
      ty = T + pad.top;
      break;
    default:
      tx = L + pad.left;
      ty = T + pad.top + v;
      break;
  }
  canvas_->beginPaint();
  // The move comes before the turn, so that tx and ty are measured along the unturned axes.
  moveOrigin(*canvas_, tx, ty);
  const float a = referenceOrientation2Angle(o);
  if (a != 0.0f) {
    // The sign is reversed because y runs downwards here: an angle of 90 becomes -pi/2.
    const double r = static_cast<double>(a) * std::numbers::pi / -180.0;
    std::string turn;
    addTurn(turn, r);
    *canvas_ += turn;
  }
  return canvas_.get();
}

void TPaper::beginPaintPosition(float x, float y) {
  if (!canvas_) return;
  canvas_->beginPaint();
  moveOrigin(*canvas_, guarded(x), guarded(y));
}

bool TPaper::beginTransform(TView* view) {
  TBlockStyle* css = view ? view->css() : nullptr;
  if (!css || !css->hasTransforms()) return false;
  return beginByTransformRect(css->transforms(),
                              SRect{view->dispLeft(), view->dispTop(), view->width(), view->height()});
}

// Goes by the style and not by what beginTransform answered, which can be false with a state
// already open. Callers therefore pair the two calls whatever the answer.
void TPaper::endTransform(TView* view) {
  TBlockStyle* css = view ? view->css() : nullptr;
  if (css && css->hasTransforms()) endPaint();
}

bool TPaper::beginByTransformRect(const std::vector<std::string>& transforms, const SRect& rect) {
  if (!canvas_) return false;
  std::string result;
  for (const std::string& text : transforms) {
    transformPattern().forEach(text, [&](std::string_view name, std::string_view args) {
      const std::vector<std::string> parts = splitArguments(args);
      // "rotate()" has no pieces and is skipped, since addTransform reads the first argument
      // unchecked.
      if (parts.empty()) return;
      addTransform(result, asciiLower(name), parts, rect);
    });
  }
  // Opened even when no function was recognised, so with a canvas a false answer still leaves a
  // state to close.
  canvas_->beginPaint();
  if (result.empty()) return false;
  *canvas_ += result;
  return true;
}

graphics::TCanvas* TPaper::beginPaintByTransformRect(const std::vector<std::string>& transforms, const SRect& rect) {
  beginByTransformRect(transforms, rect);
  return canvas_.get();
}

SColor TPaper::getColorSpace(const SColor& colour) const {
  TDocumentStyle* css = doc_ ? doc_->css() : nullptr;
  const ColorSpace cs = css ? css->colorSpace() : ColorSpace::Auto;
  // Without a document style, or with a matching space, the colour passes unchanged; otherwise its
  // space must be set, as the conversion goes through it.
  if (cs == ColorSpace::Auto || cs == colour.cs()) return colour;
  return SColor(colour.space->convert(cs));
}

// The path has to be appended before the clipping operator, which acts on the current path. The
// clip lasts until endIfClip closes the state, so box.clipping must keep its value between the two
// calls.
void TPaper::beginIfClip(SRectangle& box) {
  if (!box.clipping || !canvas_) return;
  canvas_->beginPaint();
  if (box.arcs() > 0)
    _drawArcRect(kArcFactor, box);
  else
    *canvas_ += std::make_unique<TRectangleOps>(box.rect.left, box.rect.top, box.rect.width, box.rect.height);
  *canvas_ += std::make_unique<TClippingOp>();
}

void TPaper::endIfClip(SRectangle& box) {
  if (box.clipping) endPaint();
}

TMemory* TPaper::importData() {
  if (!import_) import_ = std::make_unique<TMemory>(kImportSize);
  return import_.get();
}

// Without a canvas the answer is the import buffer alone, or null if none was made. Moving it out
// leaves import_ null, so the next importData starts a fresh buffer, while the emptied canvas is
// kept.
std::unique_ptr<TMemory> TPaper::data() {
  if (!canvas_) return std::move(import_);
  importData();
  int tabs = 0;
  canvas_->buildOperations(*import_, tabs);
  canvas_->clear();
  return std::move(import_);
}
