#include "pdf/models/barcode.h"

#include <libxml/tree.h>

#include "commons/errors.h"
#include "commons/log.h"
#include "commons/progress.h"
#include "commons/textutil.h"
#include "pdf/barcodes/barcodeobj.h"
#include "pdf/barcodes/valuelimit.h"
#include "pdf/docparser.h"
#include "pdf/document.h"
#include "pdf/layout.h"
#include "pdf/views/barcodeview.h"

namespace {

// The symbology of the element encoded with its value; the glyphs of the text shown
// under the bars join the subset of the style's font.
std::unique_ptr<TBarcodeObj> encode(const SBarcodeParams& params, TPDFDocument* doc, TBarcodeStyle* style,
                                    SDocParser& parser) {
  if (params.tooLong) return nullptr;
  std::unique_ptr<TBarcodeObj> obj = TBarcodeObj::create(params.type, doc ? doc->output() : std::string());
  if (!obj) return obj;
  obj->generate(params.value);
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

}  // namespace

void SBarcodeParams::read(TPDFObject& element, long line) {
  const std::string t = element.getAttribute("type");
  if (t.empty()) throw TException("Barcode: Attribute type can not be empty");
  type = str2Barcode(t);
  if (type == Barcode::None) throw TException("Barcode: Undefined type of barcode");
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
  std::unique_ptr<TBarcodeObj> obj = encode(params_, doc(), s, parser);
  TBarcodeView* v = TView::create<TBarcodeView>(parentViewOf(parser, *this), tag(), serial(), s, std::move(obj));
  view_ = v;
  g_layoutResolveViewPosition(v);
  reportOverwidth(v);
  v->setDone();
  checkPageBreak(parser);
  measured_ = true;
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
  std::unique_ptr<TBarcodeObj> obj = encode(params_, doc(), s, parser);
  TBarcodeCanvasView* v =
      TView::create<TBarcodeCanvasView>(parentViewOf(parser, *this), tag(), serial(), s, std::move(obj));
  view_ = v;
  v->setPosition(_length("x", s ? s->left() : SUnit()), _length("y", s ? s->top() : SUnit()));
  v->setDone();
  v->finalize(true);
  return v;
}
