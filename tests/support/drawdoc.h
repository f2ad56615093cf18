#pragma once
// A document whose style is given directly and views of chosen geometry, for the tests
// that draw pages without loading a document.
#include <memory>
#include <string>

#include "commons/tags.h"
#include "css/documentstyle.h"
#include "css/viewstyle.h"
#include "pdf/document.h"
#include "pdf/graphics/cellbox.h"
#include "pdf/views/view.h"

class TDrawDocument : public TPDFDocument {
public:
  // The declarations of the document's own style ("color-space: cmyk").
  explicit TDrawDocument(const std::string& declarations = "") : TPDFDocument("draw.xml", false, "") {
    style_ = std::make_unique<TDocumentStyle>(nullptr);
    style_->initialize(declarations);
    docStyle_ = style_.get();
  }

private:
  std::unique_ptr<TDocumentStyle> style_;
};

class TDrawView : public TView {
public:
  // Page position and size, paddings and the declarations of the view's style.
  TDrawView(float x, float y, float w, float h, const std::string& declarations = "", SCellBox paddings = {}) {
    dispLeft_ = x;
    dispTop_ = y;
    width_ = w;
    height_ = h;
    paddings_ = paddings;
    style_ = std::make_unique<TViewStyle>(nullptr, Tag::P);
    style_->initialize(declarations);
    css_ = style_.get();
  }
  void verticalAlign(float v) { verticalAlignPos_ = v; }

private:
  std::unique_ptr<TViewStyle> style_;
};
