#pragma once
// The views of a barcode: a block of the flow and a shape of a canvas. Each holds the
// symbology object its model encoded, takes its size from it when it is made (bars,
// quiet zones, light margins and the line of text under the bars) and draws the bars
// and, when the style asks for it, the text. Without a usable object (none, one that
// could not encode its value, or a size that is no number above 0) the view is a
// placeholder box of 3 cm by 1 cm with its background and borders and nothing in it.
#include <cstdint>
#include <memory>
#include <string>

#include "css/barcodestyle.h"
#include "pdf/barcodes/barcodeobj.h"
#include "pdf/views/objectview.h"
#include "pdf/views/view.h"

class TBarcodeView : public TView {
public:
  TBarcodeView(TView* parent, Tag tag, const std::string& serial, TBarcodeStyle* style,
               std::unique_ptr<TBarcodeObj> barcode);

  TBarcodeStyle* css() const override { return static_cast<TBarcodeStyle*>(style_); }
  // The symbol with its quiet zones; the placeholder's width without one.
  float totalContentWidth() override;
  float totalInlineContentWidth() override { return totalContentWidth(); }
  float totalContentWidthWithPaddings() override { return width(); }
  float totalContentHeightWithPaddings() override { return height(); }
  // The bar height; the placeholder's height without a symbol.
  float totalContentHeight() override;
  // The whole box at once: the column moves past it, so later blocks need not measure it again.
  void print() override;
  void doPaintBackground() override;
  void doDraw(std::uint32_t page) override;
  void doDrawBorders() override;

  // The symbology object; null when there is none.
  virtual TBarcodeObj* barcode() const { return barcode_.get(); }
  // Bars are drawn: there is an object, it encoded its value and its size is usable.
  bool drawsBars() const { return drawsBars_; }

private:
  std::unique_ptr<TBarcodeObj> barcode_;
  bool drawsBars_ = false;
};

class TBarcodeCanvasView : public TObjectView {
public:
  TBarcodeCanvasView(TView* parent, Tag tag, const std::string& serial, TBarcodeStyle* style,
                     std::unique_ptr<TBarcodeObj> barcode);

  TBarcodeStyle* css() const override { return static_cast<TBarcodeStyle*>(style_); }
  void doPaintBackground() override;
  void doDraw(std::uint32_t page) override;
  void doDrawBorders() override;

  virtual TBarcodeObj* barcode() const { return barcode_.get(); }
  bool drawsBars() const { return drawsBars_; }

private:
  std::unique_ptr<TBarcodeObj> barcode_;
  bool drawsBars_ = false;
};
