#include "pdf/models/image.h"

#include <tuple>
#include <utility>

#include "commons/errors.h"
#include "commons/log.h"
#include "commons/platform.h"
#include "commons/progress.h"
#include "commons/resources.h"
#include "commons/settings.h"
#include "commons/textutil.h"
#include "commons/tags.h"
#include "commons/unit.h"
#include "pdf/production/docparser.h"
#include "pdf/document/document.h"
#include "pdf/production/layout.h"
#include "pdf/models/inline.h"
#include "pdf/models/measurechain.h"
#include "pdf/views/imageview.h"
#include "pdf/views/typographyview.h"
#include "pdf/words/wordimage.h"

void g_logImageNotFound(TPDFDocument* doc, const std::string& src, const TPDFObject* element) {
  const std::shared_ptr<TLog> log = doc ? doc->log() : std::shared_ptr<TLog>(g_log);
  const std::string place = element ? element->placeInDocument() : std::string();
  g_logExclamation(log, "%sCould not found image '%s'", place, src);
  if (hasURL(src)) return;
  // Where a reference leads: a resource to the package's images, a path to the package.
  std::string where;
  if (startsWith(src, "res://")) where = absolutePath(TSettings::getImagesFolder());
  else if (!src.empty() && isPathSeparator(src.front())) where = src.substr(0, lastSeparator(src) + 1);
  else where = currentDir();
  g_logExclamation(log, "%sThe image '%s' was looked for in the folder '%s'", place, src, where);
}

namespace {

// A negative width or height would mirror the picture out of its box: the image is left out.
bool refusedForSize(TPDFDocument* doc, TImageStyle* s, const std::string& tag, const std::string& src) {
  if (!s) return false;
  auto negative = [](const SUnit& u) {
    try {
      return SUnit::number(u.text) < 0.0f;
    } catch (const TException&) {
      return false;
    }
  };
  if (!negative(s->width()) && !negative(s->height())) return false;
  g_logExclamation(doc ? doc->log() : std::shared_ptr<TLog>(g_log),
                   "The <%s> of '%s' has a negative width or height and is left out", tag, src);
  return true;
}

// The name and object number of the element's source, asked once: the number is -1 for
// an image refused for its size or not found (a block image warns of the latter).
std::pair<std::string, std::int64_t> lookUp(TPDFObject& image, TImageStyle* s, bool warnMissing) {
  TPDFDocument* d = image.doc();
  const std::string src = image.getAttribute("src");
  if (refusedForSize(d, s, image.tagName(), src)) return {std::string(), -1};
  const std::string name = d ? d->getImage(src) : std::string();
  if (name.empty()) {
    if (warnMissing) g_logImageNotFound(d, src, &image);
    return {std::string(), -1};
  }
  return {name, static_cast<std::int64_t>(d->getImageObjectNum(name))};
}

}  // namespace

// ---- image ----

TImageStyle* TImage::css(bool useCache) {
  if (useCache && imageStyle_) return imageStyle_;
  TImageStyle* s = dynamic_cast<TImageStyle*>(TModel::css(useCache));
  if (useCache) imageStyle_ = s;
  return s;
}

void TImage::countMeasure() {
  ++cycles_;
  if (!progressCounted_) {
    g_progressBar.progress();
    progressCounted_ = true;
  }
}

TView* TImage::doMeasure(SDocParser& parser) {
  if (TPDFObject* p = parent(); p && isTextModel(p->tag())) return TPDFObject::doMeasure(parser);
  countMeasure();
  inlineMode_ = false;
  if (!measured_) {
    // Looked up once: the element warns once, however often it is measured.
    if (objectNum_ == 0) std::tie(name_, objectNum_) = lookUp(*this, css(true), true);
    checkClearStatus(parser);
    if (!view_ && objectNum_ >= 1 && !name_.empty()) {
      TView* parentView = parser.currentView;
      if (!parentView) throw TException("There is no view to measure the block <" + tagName() + "> into");
      auto* v = TView::create<TImageView>(parentView, tag(), serial(), css(true), name_,
                                          static_cast<std::uint64_t>(objectNum_));
      v->setupDimensions(parser);
      g_layoutResolveViewPosition(v);
      if (SLayout* l = v->ptrWorkingLayout(false); l && l->isTemporary()) v->setupDimensions(parser);
      g_layoutKeepClearOfFloats(v);
      view_ = v;
      // Measured in one pass: set first, so that a page break after the image is due now.
      measured_ = true;
      checkPageBreak(parser);
      v->setDone();
      g_layoutCheckViewDimensionsForSpace(v);
      _breakBeforeIfOverSized(v, parser);
    }
    measured_ = true;
  }
  return view_.get();
}

bool TImage::doMeasureContents(SDocParser& parser, TTypographyView* view, TTextStyle*) {
  countMeasure();
  inlineMode_ = true;
  // Not found, it is passed over without a word and without a warning.
  if (objectNum_ == 0) std::tie(name_, objectNum_) = lookUp(*this, css(true), false);
  if (!measured_ && !name_.empty()) {
    auto word = std::make_shared<TWordImage>(doc(), css(true), parser.textSpecs.secondColor, name_, kNoNumber,
                                             kNoNumber);
    if (!TInlineObject::offerWord(view, word)) return false;
  }
  measured_ = true;
  if (TModel* m = model()) m->addCommitingList(this);
  return handOnToNext(*this, parser, view);
}

std::vector<std::string> TImage::commit() {
  if (!inlineMode_) return TModel::commit();
  if (measured_) committed_ = true;
  return {};
}

void TImage::reset(bool withNext, bool deep) {
  TModel::reset(withNext, deep);
  tryAgain();
  measured_ = false;
}

bool TImage::revert(std::vector<std::string>&) {
  // A line taken back with an inline image first in it takes back what followed the image
  // on that line as well: left measured, those words would never be placed again.
  reset(inlineMode_, true);
  return true;
}

// ---- image on a canvas ----

TImageStyle* TImageCanvas::css(bool useCache) {
  if (useCache && imageStyle_) return imageStyle_;
  TImageStyle* s = dynamic_cast<TImageStyle*>(TPDFObject::css(useCache));
  if (useCache) imageStyle_ = s;
  return s;
}

TView* TImageCanvas::doMeasure(SDocParser& parser) {
  _countCycle();
  TImageStyle* s = css(true);
  TPDFDocument* d = doc();
  const std::string src = getAttribute("src");
  if (refusedForSize(d, s, tagName(), src)) return view_.get();
  const std::string name = d ? d->getImage(src) : std::string();
  if (name.empty()) {
    g_logImageNotFound(d, src, this);
    return view_.get();
  }
  TView* parentView = parser.currentView;
  if (!parentView) throw TException("There is no view to measure the shape <" + tagName() + "> into");
  auto* v = TView::create<TImageCanvasView>(parentView, tag(), serial(), s, name, d->getImageObjectNum(name));
  v->setupDimensions(parser);
  const float x = _length("x", s ? s->left() : SUnit());
  const float y = _length("y", s ? s->top() : SUnit());
  v->setPosition(x, y);
  v->setDone();
  v->finalize(true);
  view_ = v;
  return v;
}
