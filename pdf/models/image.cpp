#include "pdf/models/image.h"

#include "commons/errors.h"
#include "commons/log.h"
#include "commons/platform.h"
#include "commons/progress.h"
#include "commons/resources.h"
#include "commons/settings.h"
#include "commons/textutil.h"
#include "commons/tags.h"
#include "pdf/docparser.h"
#include "pdf/document.h"
#include "pdf/layout.h"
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
    TPDFDocument* d = doc();
    if (objectNum_ == 0) {
      const std::string src = getAttribute("src");
      const std::string name = d ? d->getImage(src) : std::string();
      if (!name.empty()) {
        name_ = name;
        objectNum_ = static_cast<std::int64_t>(d->getImageObjectNum(name_));
      } else {
        // Looked up once: the element warns once, however often it is measured.
        objectNum_ = -1;
        g_logImageNotFound(d, src, this);
      }
    }
    checkClearStatus(parser);
    if (!view_ && objectNum_ >= 1 && !name_.empty()) {
      TView* parentView = parser.currentView;
      if (!parentView) throw TException("There is no view to measure the block <" + tagName() + "> into");
      auto* v = TView::create<TImageView>(parentView, tag(), serial(), css(true), name_,
                                          static_cast<std::uint64_t>(objectNum_));
      v->setupDimensions(parser);
      g_layoutResolveViewPosition(v);
      if (SLayout* l = v->ptrWorkingLayout(false); l && l->isTemporary()) v->setupDimensions(parser);
      view_ = v;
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
  if (objectNum_ == 0) {
    TPDFDocument* d = doc();
    const std::string name = d ? d->getImage(getAttribute("src")) : std::string();
    if (!name.empty()) {
      name_ = name;
      objectNum_ = static_cast<std::int64_t>(d->getImageObjectNum(name_));
    } else {
      // Passed over without a word and without a warning.
      objectNum_ = -1;
    }
  }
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
  reset(false, true);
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
