#pragma once
// A document whose style is given directly and views of chosen geometry, for the tests
// that draw pages without loading a document.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "commons/tags.h"
#include "css/documentstyle.h"
#include "css/viewstyle.h"
#include "fnt/font.h"
#include "fnt/fontslib.h"
#include "pdf/document/document.h"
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
  TDrawView(float x, float y, float w, float h, const std::string& declarations = "", SCellBox paddings = {})
      : TView(nullptr, Tag::P, "", nullptr, 0.0f, 0.0f), paddings_(paddings) {
    ownStyle_ = std::make_unique<TViewStyle>(nullptr, Tag::P);
    ownStyle_->initialize(declarations);
    style_ = ownStyle_.get();
    setDimensions(x, y, w, h);
  }
  SCellBox getPaddings() const override { return paddings_; }
  float verticalAlignPos() const override { return valign_; }
  void verticalAlign(float v) { valign_ = v; }

private:
  std::unique_ptr<TViewStyle> ownStyle_;
  SCellBox paddings_;
  float valign_ = 0.0f;
};

// The fonts proxy of the formatting library, answering with fonts the test made. It is
// the process-wide g_fontsLib while the object lives.
class TTestFontsLib : public TFontsLib {
public:
  TTestFontsLib() : TFontsLib(LogOut::Quiet) {}
  // Keeps the font under its style key; the font stays the test's to use.
  TFont* add(std::unique_ptr<TFont> font) {
    TFont* f = font.get();
    fonts_[f->fontStyleKey()] = std::move(font);
    return f;
  }
  TFont* getFontByStyleKey(const std::string& key) override {
    auto it = fonts_.find(key);
    return it == fonts_.end() ? nullptr : it->second.get();
  }
  TFont* getCopyOfFont(const std::string& key) override {
    TFont* f = getFontByStyleKey(key);
    return f ? f->copy().release() : nullptr;
  }

private:
  std::map<std::string, std::unique_ptr<TFont>> fonts_;
};

struct SFontsLibGuard {
  SFontsLibGuard() {
    auto lib = std::make_unique<TTestFontsLib>();
    proxy = lib.get();
    g_fontsLib = std::move(lib);
  }
  ~SFontsLibGuard() { g_fontsLib.reset(); }
  SFontsLibGuard(const SFontsLibGuard&) = delete;
  SFontsLibGuard& operator=(const SFontsLibGuard&) = delete;
  TTestFontsLib* proxy;
};
