/*
 * Builds a page's operator stream as a list, where new text either glues onto an open last
 * operator or starts an entry of its own. Each entry carries the look-back positions from before
 * it came, so removing the last one restores them without a scan. While a transaction is open,
 * changes to the list also go into an undo log, which rollback works through backwards to the
 * length noted at begin. Paint states form a separate stack whose top answers the pen, brush and
 * font calls.
 */
#include "pdf/graphics/canvas/canvas.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <type_traits>
#include <typeinfo>

#include "commons/core/memory.h"
#include "commons/textutil.h"
#include "css/documentstyle.h"
#include "pdf/docfonts/docfont.h"
#include "pdf/document/document.h"
#include "pdf/graphics/canvas/operands.h"
#include "pdf/graphics/paper.h"

namespace graphics {

namespace {

// Looks at the first character alone: "-12.5" and ".5" count as numbers, "(" and "[" do not.
bool startsWithNumber(std::string_view text) {
  if (text.empty()) return false;
  const char c = text.front();
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
}

}  // namespace

// Copies nothing from the state below, so the brush starts with an absent colour and the first
// enabled colour is written even if the outer state already had it.
SPaintStructPtr::SPaintStructPtr(TCanvas* canvas)
    : pen(canvas), brush(canvas), font(canvas), colorSpace(canvas->colorSpace()) {}

TCanvas::TCanvas(TPaper* paper) : paper_(paper) {
  if (TPDFDocument* d = doc())
    if (TDocumentStyle* css = d->css()) colorSpace_ = css->colorSpace();
  // Made last, because the state's constructor reads the canvas's colour space, which must be
  // settled by now.
  loose_ = std::make_unique<SPaintStructPtr>(this);
}

TCanvas::~TCanvas() = default;

TPDFDocument* TCanvas::doc() const { return paper_ ? paper_->doc() : nullptr; }

namespace {

// The kinds of the classes in the bins, in the order of the bins.
constexpr OpKind kSpareKinds[] = {OpKind::BeginPaint, OpKind::EndPaint,     OpKind::BeginText,
                                  OpKind::EndText,    OpKind::ArrayOpen,    OpKind::Plain,
                                  OpKind::TextPosition, OpKind::FontAndSize, OpKind::Stroke};

}  // namespace

// Kind and drawing flag are read before the pointer is moved: inside the call's argument list the
// move could come first and leave op null.
void TCanvas::append(std::unique_ptr<TPDFOps> op) {
  const OpKind k = op->kind();
  const bool drawing = op->drawing();
  append(std::move(op), k, drawing, kSpares);
}

void TCanvas::appendSpare(std::unique_ptr<TPDFOps> op, Spare kind) {
  // None of the kept classes draws a segment.
  append(std::move(op), kSpareKinds[kind], false, kind);
}

void TCanvas::append(std::unique_ptr<TPDFOps> op, OpKind k, bool drawing, Spare spare) {
  const std::size_t index = operators_.size();
  // Copies kept_ before the updates below, so that removing this entry can put the earlier
  // positions back. With drawing at 4, a new line at index 6 stores 4 and sets 6; removing it
  // returns to 4.
  SEntry entry{std::move(op), kept_, spare};
  if (drawing) kept_.drawing = index;
  if (k == OpKind::EndPaint || k == OpKind::BeginText || isPaintingOp(k)) kept_.stopper = index;
  if (k == OpKind::LineWidth) kept_.width = index;
  // Any other operator breaks the run: path operators at 3, 4 and 5 give run 3, and a stroke at 6
  // resets it to npos.
  if (isLineDrawOp(k)) {
    if (kept_.run == npos) kept_.run = index;
  } else {
    kept_.run = npos;
  }
  operators_.push_back(std::move(entry));
  if (!snapshots_.empty()) {
    SUndo u{};
    u.kind = SUndo::Kind::Appended;
    u.index = index;
    undo_.push_back(std::move(u));
  }
}

namespace {

// Enough for the lines and boxes of a full page; a longer text is not worth its room.
constexpr std::size_t kKeptSpares = 1024;
// Compared with the capacity, not the length, since a recycled text keeps its room. Together the
// two limits hold a bin to 1024 x 4096 characters, about 4 MiB of text.
constexpr std::size_t kKeptRoom = 4096;

}  // namespace

template <class T>
std::unique_ptr<TPDFOps> TCanvas::spare(Spare kind, std::string_view text) {
  std::vector<std::unique_ptr<TPDFOps>>& bin = spares_[kind];
  std::unique_ptr<TPDFOps> op;
  if (bin.empty()) {
    op = std::make_unique<T>();
  } else {
    op = std::move(bin.back());
    bin.pop_back();
  }
  // "q", "Q", "BT", "ET" and "S" are made with their text, and nothing ever glues to them.
  constexpr bool fixed = std::is_same_v<T, TBeginPaintOp> || std::is_same_v<T, TEndPaintOp> ||
                         std::is_same_v<T, TBeginTextOp> || std::is_same_v<T, TEndTextOp> ||
                         std::is_same_v<T, TStrokeOp>;
  if constexpr (!fixed) op->opsText().assign(text);
  return op;
}

void TCanvas::keep(SEntry& entry) {
  const Spare kind = entry.spare;
  if (kind == kSpares) {
    keep(std::move(entry.op));
    return;
  }
  // Made by the canvas of the exact class; a text position or font keeps its text empty.
  TPDFOps& op = *entry.op;
  if ((kind == kTextPosition || kind == kFontAndSize) && !op.ops().empty()) return;
  if (spares_[kind].size() < kKeptSpares && op.opsText().capacity() <= kKeptRoom)
    spares_[kind].push_back(std::move(entry.op));
}

void TCanvas::keep(std::unique_ptr<TPDFOps> op) {
  // Only the exact classes: their text is all they hold.
  Spare kind;
  bool exact = false;
  const TPDFOps& held = *op;
  // Gives the dynamic type, so a derived class that reports the same kind is turned away.
  // textPosition and fontAndSize depend on this, as they cast what comes out of the bin without a
  // check.
  const std::type_info& type = typeid(held);
  switch (op->kind()) {
    case OpKind::BeginPaint:
      kind = kBeginPaint;
      exact = type == typeid(TBeginPaintOp);
      break;
    case OpKind::EndPaint:
      kind = kEndPaint;
      exact = type == typeid(TEndPaintOp);
      break;
    case OpKind::BeginText:
      kind = kBeginText;
      exact = type == typeid(TBeginTextOp);
      break;
    case OpKind::EndText:
      kind = kEndText;
      exact = type == typeid(TEndTextOp);
      break;
    case OpKind::ArrayOpen:
      kind = kArrayOpen;
      exact = type == typeid(TSquareBrackedOpenOp);
      break;
    case OpKind::Plain:
      kind = kPlain;
      exact = type == typeid(TPDFOps);
      break;
    case OpKind::TextPosition:
      // Single: no text was glued to it.
      kind = kTextPosition;
      exact = type == typeid(TTransform2PosOps) && op->ops().empty();
      break;
    case OpKind::FontAndSize:
      kind = kFontAndSize;
      exact = type == typeid(TFontAndSizeOps) && op->ops().empty();
      break;
    case OpKind::Stroke:
      kind = kStroke;
      exact = type == typeid(TStrokeOp);
      break;
    default:
      return;
  }
  if (exact && spares_[kind].size() < kKeptSpares && op->opsText().capacity() <= kKeptRoom)
    spares_[kind].push_back(std::move(op));
}

TPDFOps* TCanvas::kept(Spare kind) {
  std::vector<std::unique_ptr<TPDFOps>>& bin = spares_[kind];
  if (bin.empty()) return nullptr;
  TPDFOps* op = bin.back().release();
  bin.pop_back();
  return op;
}

void TCanvas::textPosition(float x, float y, std::int32_t direction) {
  if (TPDFOps* op = kept(kTextPosition)) {
    auto* tm = static_cast<TTransform2PosOps*>(op);
    tm->place(x, y, direction);
    appendSpare(std::unique_ptr<TPDFOps>(tm), kTextPosition);
  } else {
    appendSpare(std::make_unique<TTransform2PosOps>(x, y, direction), kTextPosition);
  }
}

void TCanvas::fontAndSize(std::int32_t fontKey, float size) {
  if (TPDFOps* op = kept(kFontAndSize)) {
    auto* tf = static_cast<TFontAndSizeOps*>(op);
    tf->set(fontKey, size);
    appendSpare(std::unique_ptr<TPDFOps>(tf), kFontAndSize);
  } else {
    appendSpare(std::make_unique<TFontAndSizeOps>(fontKey, size), kFontAndSize);
  }
}

void TCanvas::beginText() { appendSpare(spare<TBeginTextOp>(kBeginText, "BT"), kBeginText); }

void TCanvas::endText() { appendSpare(spare<TEndTextOp>(kEndText, "ET"), kEndText); }

void TCanvas::addStroke() { appendSpare(spare<TStrokeOp>(kStroke, "S"), kStroke); }

void TCanvas::noteGrowth(std::size_t index) {
  // Operators added since begin need no note, as rollback removes them whole. With a snapshot size
  // of 5, growth at index 4 is noted and at index 5 is not.
  if (snapshots_.empty() || index >= snapshots_.back().size) return;
  // Growing the same line again in this transaction: its first length is kept already.
  if (undo_.size() > snapshots_.back().undo && undo_.back().kind == SUndo::Kind::Grown && undo_.back().index == index)
    return;
  SUndo u{};
  u.kind = SUndo::Kind::Grown;
  u.index = index;
  // Must be read before the text grows. An operator of 40 characters that grows to 52 and then at
  // once to 60 gets one note, of 40.
  u.oldLength = operators_[index].op->opsText().size();
  undo_.push_back(std::move(u));
}

void TCanvas::glue(std::string_view text, bool asArray) {
  if (text.empty()) return;
  const std::size_t index = operators_.size() - 1;
  TPDFOps& last = *operators_[index].op;
  noteGrowth(index);
  if (!asArray) {
    last += text;
    return;
  }
  // Two numbers in a row would read as one ("80" "80" -> "8080"): only they get a blank.
  if (startsWithNumber(text) && last.endsWithNumber()) last.addAsArray(" ");
  last.addAsArray(text);
}

void TCanvas::setArray(bool v) {
  if (inArray_ == v) return;
  if (!snapshots_.empty()) {
    SUndo u{};
    u.kind = SUndo::Kind::Array;
    u.oldArray = inArray_;
    undo_.push_back(std::move(u));
  }
  inArray_ = v;
}

TCanvas& TCanvas::operator+=(std::unique_ptr<TPDFOps> op) {
  if (!op) return *this;
  const OpKind k = op->kind();
  if (k == OpKind::ArrayOpen) setArray(true);
  TPDFOps* last = lastOps();
  if (!last || last->single() || op->single()) {
    append(std::move(op));
  } else {
    // Only the text survives: op itself never enters the list, so its kind no longer shows there
    // and the positions in kept_ do not move.
    scratch_.clear();
    op->operations(scratch_);
    glue(scratch_, inArray_);
  }
  if (k == OpKind::ArrayClose) setArray(false);
  return *this;
}

TCanvas& TCanvas::operator+=(std::string_view text) {
  operations(text);
  return *this;
}

// Passes false to glue even while an array is open, so this text is joined with the operator's +=
// and not in array form.
void TCanvas::operations(std::string_view text) {
  TPDFOps* last = lastOps();
  if (last && !last->single())
    glue(text, false);
  else
    appendSpare(spare<TPDFOps>(kPlain, text), kPlain);
}

void TCanvas::openArray() {
  setArray(true);
  TPDFOps* last = lastOps();
  if (!last || last->single())
    appendSpare(spare<TSquareBrackedOpenOp>(kArrayOpen, "["), kArrayOpen);
  else
    glue("[", true);
}

void TCanvas::closeArray() {
  TPDFOps* last = lastOps();
  if (!last || last->single())
    append(std::make_unique<TSquareBrackedCloseOp>());
  else
    glue("]", inArray_);
  setArray(false);
}

// The growth is noted for the transaction open at this moment. After a begin the pointer has to be
// asked for again, or growth through the old one could escape rollback.
TPDFOps* TCanvas::glueTarget() {
  TPDFOps* last = lastOps();
  if (!last || last->single()) return nullptr;
  noteGrowth(operators_.size() - 1);
  return last;
}

TCanvas::SFillColour& TCanvas::fillColour(const SColor& colour) {
  const ColorSpace cs = paintStates_.empty() ? loose_->colorSpace : paintStates_.back()->colorSpace;
  // Colour objects never change: the same object in the same space writes the same text.
  for (SFillColour& f : fills_)
    if (f.colour == colour.space && f.space == cs) return f;
  // Slots are reused in turn, so a fifth new colour overwrites the first. A returned text
  // reference holds only until its slot comes round again.
  SFillColour& f = fills_[nextFill_];
  nextFill_ = (nextFill_ + 1) % kFillColours;
  f.text = getColorSpace(colour).toPDF();
  // Without this the slot would hand out the previous colour's stroke operator, since
  // strokeColourText builds it only when empty.
  f.stroke.clear();
  f.colour = colour.space;
  f.space = cs;
  return f;
}

const std::string& TCanvas::fillColourText(const SColor& colour) { return fillColour(colour).text; }

const std::string& TCanvas::strokeColourText(const SColor& colour) {
  SFillColour& f = fillColour(colour);
  // Stroke colours are the fill operators in upper case ("rg" -> "RG", "scn" -> "SCN").
  if (f.stroke.empty()) f.stroke = asciiUpper(f.text);
  return f.stroke;
}

bool TCanvas::dropLastOp() {
  if (operators_.empty()) return false;
  SEntry entry = std::move(operators_.back());
  operators_.pop_back();
  const SKept before = kept_;
  kept_ = entry.before;
  if (!snapshots_.empty()) {
    SUndo u{};
    u.kind = SUndo::Kind::Dropped;
    u.dropped = std::move(entry);
    u.keptBefore = before;
    undo_.push_back(std::move(u));
  }
  return true;
}

void TCanvas::begin() {
  snapshots_.push_back({operators_.size(), undo_.size()});
  pushState();
}

void TCanvas::commit() {
  if (!paintStates_.empty()) {
    // With states A, B and C, C replaces B and the stack becomes A, C.
    const std::size_t n = paintStates_.size();
    // The transaction's settings take the place of the state below; with none below
    // the state is simply closed.
    if (n >= 2) paintStates_[n - 2] = std::move(paintStates_[n - 1]);
    paintStates_.pop_back();
  }
  if (!snapshots_.empty()) {
    snapshots_.pop_back();
    // An inner commit leaves its notes in the log, because an outer rollback must still undo them;
    // only the outermost commit drops them.
    if (snapshots_.empty()) undo_.clear();
  }
}

void TCanvas::rollback() {
  popState();
  if (snapshots_.empty()) return;
  const SSnapshot s = snapshots_.back();
  snapshots_.pop_back();
  // Newest first, so each note meets the list as it was right after its change and the stored
  // index is valid.
  while (undo_.size() > s.undo) {
    SUndo& u = undo_.back();
    switch (u.kind) {
      case SUndo::Kind::Appended:
        kept_ = operators_.back().before;
        operators_.pop_back();
        break;
      case SUndo::Kind::Dropped:
        operators_.push_back(std::move(u.dropped));
        kept_ = u.keptBefore;
        break;
      case SUndo::Kind::Grown:
        operators_[u.index].op->opsText().resize(u.oldLength);
        break;
      case SUndo::Kind::Styled:
        // The cast holds because the index came from kept_.width, which append sets only for width
        // operators.
        static_cast<TLineWidthOp*>(operators_[u.index].op.get())->style(u.oldStyle);
        break;
      case SUndo::Kind::Array:
        inArray_ = u.oldArray;
        break;
    }
    undo_.pop_back();
  }
}

// Hands reusable operators to the bins before the list is emptied. The loose state is left alone,
// so settings made while no state was open persist.
void TCanvas::clear() {
  for (SEntry& e : operators_) keep(e);
  operators_.clear();
  paintStates_.clear();
  kept_ = SKept();
  inArray_ = false;
  // Open transactions now start from the empty list.
  undo_.clear();
  for (SSnapshot& s : snapshots_) s = {0, 0};
}

SColor TCanvas::getColorSpace(const SColor& colour) const {
  const ColorSpace cs = paintStates_.empty() ? loose_->colorSpace : paintStates_.back()->colorSpace;
  if (cs == ColorSpace::Auto || colour.cs() == cs) return colour;
  return SColor(colour.space->convert(cs));
}

void TCanvas::pushState() {
  if (spareStates_.empty()) {
    paintStates_.push_back(std::make_unique<SPaintStructPtr>(this));
    return;
  }
  // A kept state is made anew in its own room: exactly a new state, without the allocation.
  SPaintStructPtr* room = spareStates_.back().release();
  spareStates_.pop_back();
  // The unique_ptr has already let go of the room, so a throwing constructor cannot lead to the
  // destroyed state being destroyed again.
  std::destroy_at(room);
  try {
    std::construct_at(room, this);
  } catch (...) {
    ::operator delete(room);  // destroyed already: only its room is let go
    throw;
  }
  paintStates_.push_back(std::unique_ptr<SPaintStructPtr>(room));
}

void TCanvas::popState() {
  if (paintStates_.empty()) return;
  // With 64 states already kept, the closed one is simply freed by the pop below.
  if (spareStates_.size() < kKeptStates) spareStates_.push_back(std::move(paintStates_.back()));
  paintStates_.pop_back();
}

void TCanvas::beginPaint() {
  appendSpare(spare<TBeginPaintOp>(kBeginPaint, "q"), kBeginPaint);
  pushState();
}

void TCanvas::endPaint() {
  appendSpare(spare<TEndPaintOp>(kEndPaint, "Q"), kEndPaint);
  popState();
}

void TCanvas::updateLineWidthStyleOp(LineStyle style) {
  if (kept_.width == npos) return;
  auto* op = static_cast<TLineWidthOp*>(operators_[kept_.width].op.get());
  if (!snapshots_.empty()) {
    SUndo u{};
    u.kind = SUndo::Kind::Styled;
    u.index = kept_.width;
    u.oldStyle = op->style();
    undo_.push_back(std::move(u));
  }
  op->style(style);
}

void TCanvas::pen(const SLine& line) {
  // A path still open (drawn since the last painting, "Q" or "BT") is stroked with the
  // pen it was built with.
  if (kept_.drawing != npos && (kept_.stopper == npos || kept_.drawing > kept_.stopper)) {
    // For example, a line at index 7 with the last stopper at 5 is still open. The stroke has to
    // come before the settings below, or the old path would be painted with the new pen.
    if (paper_)
      paper_->stroke();
    else
      addStroke();
  }
  TPen& p = pen();
  p.width(line.width.pt());
  p.color(line.color);
  p.style(line.style);
  p.join(line.join);
  p.cap(line.cap);
}

std::map<std::string, std::string> TCanvas::getTransformAndAngleOpsWithLength(SPoint from, SPoint to,
                                                                              float& length) const {
  std::map<std::string, std::string> result;
  std::string t = "1 0 0 1 ";
  addFixed(t, from.x, 3);
  t += ' ';
  addFixed(t, from.y, 3);
  t += " cm";
  result["transform"] = std::move(t);
  const float dx = to.x - from.x;
  const float dy = to.y - from.y;
  // From (10, 20) to (10, 120), dx is 0 and dy 100: 90 degrees, then pi/2 radians for addTurn, and
  // a length of 100. Equal points give angle 0 and length 0.
  const double degrees = static_cast<double>(std::atan2(dy, dx)) * 57.29577951308232;
  const double a = degrees * std::numbers::pi / 180.0;
  std::string r;
  addTurn(r, a);
  result["angle"] = std::move(r);
  length = std::sqrt(dx * dx + dy * dy);
  return result;
}

std::vector<TLineDrawOps*> TCanvas::getLineDrawingOps() const {
  std::vector<TLineDrawOps*> run;
  if (kept_.run == npos) return run;
  run.reserve(operators_.size() - kept_.run);
  // Everything from run to the end passed isLineDrawOp when it was appended, which the cast relies
  // on. The canvas still owns the operators.
  for (std::size_t i = kept_.run; i < operators_.size(); ++i)
    run.push_back(static_cast<TLineDrawOps*>(operators_[i].op.get()));
  return run;
}

void TCanvas::font(const SFont& f) {
  TFontC& c = font();
  c.fontKey(f.fontKey());
  c.size(f.size());
}

void TCanvas::kerning(FontKerning k) { top().kerning = k; }

FontKerning TCanvas::kerning() {
  SPaintStructPtr& s = top();
  if (s.kerning == FontKerning::None) return FontKerning::None;
  TPDFDocument* d = doc();
  TDocFont* f = d ? d->getFontByKey(s.font.fontKey()) : nullptr;
  // Without a document or a matching font the answer is Normal; a known font without pairs gives
  // None even if Normal was set.
  return !f || f->hasKernData() ? FontKerning::Normal : FontKerning::None;
}

void TCanvas::buildOperations(TMemory& memory, int& /*tabs*/) const {
  // Operators are written into one area per thread, kept from page to page, and copied
  // into the block a chunk at a time.
  constexpr std::size_t kChunk = 1 << 16;
  thread_local std::string buf;
  // The buffer serves every canvas on the thread, and the last chunk of an earlier call may still
  // be in it.
  buf.clear();
  for (const SEntry& e : operators_) {
    e.op->operations(buf);
    buf += '\n';
    // Tested after a whole operator, so a chunk may pass 65536 bytes but no operator is split
    // between two.
    if (buf.size() >= kChunk) {
      memory.addBytes(buf);
      buf.clear();
    }
  }
  if (!buf.empty()) memory.addBytes(buf);
  // Clearing would keep the room, so a buffer grown past 256 KiB is swapped with an empty string
  // to give it back.
  if (buf.capacity() > 4 * kChunk) std::string().swap(buf);
}

std::string TCanvas::text() const {
  std::string out;
  for (const SEntry& e : operators_) {
    e.op->operations(out);
    out += '\n';
  }
  return out;
}

}  // namespace graphics
