#include "pdf/models/barcode.h"

#include <libxml/tree.h>

#include "commons/errors.h"
#include "commons/log.h"
#include "commons/progress.h"
#include "commons/textutil.h"
#include "pdf/barcodes/barcodeobj.h"
#include "pdf/barcodes/valuelimit.h"
#include "pdf/production/docparser.h"
#include "pdf/document/document.h"
#include "pdf/production/layout.h"
#include "pdf/views/barcodeview.h"

namespace {

// The UTF-8 sequence that starts at the byte, whole.
std::string characterAt(const std::string& text, std::size_t at) {
  std::size_t end = at + 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return text.substr(at, end - at);
}

// Why the symbology cannot encode the value: the first character that it cannot encode
// alone, or, when every character can or none can, the value's length.
std::string encodingFault(const SBarcodeParams& params, const std::string& type) {
  const std::string& value = params.value;
  std::string fault;
  bool someEncode = false;
  for (std::size_t i = 0; i < value.size(); i = i + characterAt(value, i).size()) {
    const std::string c = characterAt(value, i);
    std::unique_ptr<TBarcodeObj> one = TBarcodeObj::create(params.type, "");
    bool failed = true;
    try {
      one->generate(c);
      failed = one->hasError();
    } catch (const EConvertError&) {
    }
    if (!failed) someEncode = true;
    else if (fault.empty()) fault = "the character '" + c + "' has no code in " + type;
  }
  if (!fault.empty() && someEncode) return fault;
  return "its length " + std::to_string(value.size()) + " does not suit " + type;
}

void warnUnencoded(const TBarcodeObj& obj, const SBarcodeParams& params, TPDFDocument* doc,
                   const TPDFObject& element) {
  const std::string type = barcode2Str(params.type);
  if (!doc || !doc->firstNotice("barcode\n" + std::to_string(element.sourceLine()) + "\n" + params.value)) return;
  if (obj.hasError()) {
    g_logExclamation(doc->log(), "%sThe barcode value '%s' cannot be encoded: %s; the barcode stays empty",
                     element.placeInDocument(), params.value, encodingFault(params, type));
    return;
  }
  if (params.type == Barcode::EAN13) {
    const std::size_t digits = TBarcodeObj::removeDash(params.value).size();
    if (digits < 12)
      g_logExclamation(doc->log(),
                       "%sThe EAN13 value '%s' has %u digits, not 12 or 13: zeros are put in front of it",
                       element.placeInDocument(), params.value, static_cast<unsigned>(digits));
  }
}

// The symbology of the element encoded with its value; the glyphs of the text shown
// under the bars join the subset of the style's font.
std::unique_ptr<TBarcodeObj> encode(const SBarcodeParams& params, TPDFDocument* doc, TBarcodeStyle* style,
                                    SDocParser& parser, const TPDFObject& element) {
  if (params.tooLong) return nullptr;
  std::unique_ptr<TBarcodeObj> obj = TBarcodeObj::create(params.type, doc ? doc->output() : std::string());
  if (!obj) return obj;
  try {
    obj->generate(params.value);
  } catch (const EConvertError& e) {
    throw EConvertError(element.placeInDocument() + e.what());
  }
  warnUnencoded(*obj, params, doc, element);
  if (style && style->displayCode()) {
    parser.pushTextSpecByCSS(style, false);
    parser.setupFont();
    parser.toSubsets(obj->code());
    parser.popTextSpec();
  }
  return obj;
}

TView* parentViewOf(SDocParser& parser, const TObject& element) {
  if (!parser.currentView) throw TException("There is no view to measure the <" + element.tagName() + "> into");
  return parser.currentView;
}

// A barcode is as wide as its symbol, however its column: one wider than the column is
// reported as a box of fixed width is.
void reportOverwidth(TView* v) {
  SLayout* l = v->ptrWorkingLayout(false);
  if (!l || l->floating) return;
  const SColumn* c = l->column();
  const float d = v->width() + (v->left() - (c ? c->left : 0.0f)) - l->width;
  if (d > 0.0f) v->setOverSizedDimension(SOverSized{d, 0.0f});
}

// A barcode in the flow stands in its column where text-align puts a line: at the left,
// in the middle or at the right. Floats and positioned barcodes keep their place.
// Where in the room left beside it the barcode stands: 0 left, 0.5 centre, 1 right.
float alignmentOf(TBarcodeStyle* s) {
  const TextAlign align = s ? s->textAlign() : TextAlign::Left;
  return align == TextAlign::Center ? 0.5f : align == TextAlign::Right ? 1.0f : 0.0f;
}

void alignInColumn(TView* v, TBarcodeStyle* s) {
  if (!s || v->viewMode() != ViewMode::Flow) return;
  const float align = alignmentOf(s);
  if (align == 0.0f) return;
  const SCellBox m = v->getMargins();
  const float room = g_layoutColumnWidth(v) - (v->width() + m.left + m.right);
  if (!(room > 0.0f)) return;
  v->setPosition(v->left() + room * align, v->top());
}

}  // namespace

void SBarcodeParams::read(TPDFObject& element, long line) {
  const std::string t = element.getAttribute("type");
  if (t.empty()) throw TException("Barcode: Attribute type can not be empty");
  type = str2Barcode(t);
  if (type == Barcode::None)
    throw TException("Barcode: Undefined type of barcode '" + t + "': the types are " + barcodeTypesText() +
                     ", in any letter case");
  value = element.getAttribute("value");
  if (trimBoth(value).empty()) throw TException("Barcode: Attribute value can not be empty");
  const std::size_t length = barcodes::valueLength(type, value);
  const std::size_t most = barcodes::maxValueLength(type);
  tooLong = length > most;
  if (tooLong) {
    TPDFDocument* d = element.doc();
    g_logExclamation(d ? d->log() : std::shared_ptr<TLog>(g_log),
                     "The value of <%s> (line %d) has %u characters, more than the %u a %s symbol holds: "
                     "it is not drawn",
                     element.tagName(), static_cast<int>(line), static_cast<unsigned>(length),
                     static_cast<unsigned>(most), t);
  }
}

// ---- Block ----

TBarcodeStyle* TBarcode::css(bool useCache) { return dynamic_cast<TBarcodeStyle*>(TPDFObject::css(useCache)); }

void TBarcode::parseXmlParams(_xmlNode* node) {
  TModel::parseXmlParams(node);
  params_.read(*this, node ? xmlGetLineNo(node) : 0);
}

TView* TBarcode::doMeasure(SDocParser& parser) {
  ++cycles_;
  if (!progressCounted_) {
    g_progressBar.progress();
    progressCounted_ = true;
  }
  if (measured_) return view();
  TBarcodeStyle* s = css(true);
  std::unique_ptr<TBarcodeObj> obj = encode(params_, doc(), s, parser, *this);
  TBarcodeView* v = TView::create<TBarcodeView>(parentViewOf(parser, *this), tag(), serial(), s, std::move(obj));
  view_ = v;
  g_layoutResolveViewPosition(v);
  reportOverwidth(v);
  alignInColumn(v, s);
  g_layoutKeepClearOfFloats(v, alignmentOf(s));
  v->setDone();
  // Measured in one pass: set first, so that a page break after the barcode is due now.
  measured_ = true;
  checkPageBreak(parser);
  return v;
}

void TBarcode::reset(bool withNext, bool deep) {
  TModel::reset(withNext, deep);
  tryAgain();
  measured_ = false;
}

bool TBarcode::revert(std::vector<std::string>&) {
  reset(false, true);
  return true;
}

// ---- Canvas ----

TBarcodeStyle* TBarcodeCanvas::css(bool useCache) {
  return dynamic_cast<TBarcodeStyle*>(TPDFObject::css(useCache));
}

void TBarcodeCanvas::parseXmlParams(_xmlNode* node) {
  TPDFObject::parseXmlParams(node);
  params_.read(*this, node ? xmlGetLineNo(node) : 0);
}

TView* TBarcodeCanvas::doMeasure(SDocParser& parser) {
  _countCycle();
  TBarcodeStyle* s = css(true);
  std::unique_ptr<TBarcodeObj> obj = encode(params_, doc(), s, parser, *this);
  TBarcodeCanvasView* v =
      TView::create<TBarcodeCanvasView>(parentViewOf(parser, *this), tag(), serial(), s, std::move(obj));
  view_ = v;
  v->setPosition(_length("x", s ? s->left() : SUnit()), _length("y", s ? s->top() : SUnit()));
  v->setDone();
  v->finalize(true);
  return v;
}
