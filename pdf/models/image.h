#pragma once
// image: a picture named by its "src". Under a block element it is a block of the flow
// (a view of its own); under a text element it is one word of the line. On a canvas the
// element is a canvas image, placed by its x and y.
#include <cstdint>
#include <string>
#include <vector>

#include "css/textstyles.h"
#include "pdf/models/canvasobject.h"
#include "pdf/models/model.h"

class TImage : public TModel {
public:
  using TModel::TModel;

  TImageStyle* css(bool useCache) override;
  // The inline road: one image word offered to the line; false when the line is finished.
  bool doMeasureContents(SDocParser& parser, TTypographyView* view, TTextStyle* textStyle) override;
  bool isMeasured() const override { return measured_; }
  bool isGoingToMeasured() const override { return cycles_ != 0 && measured_; }
  // The block road: the image's view, or none (and no space) when the source is not found.
  TView* doMeasure(SDocParser& parser) override;
  bool inlineMode() const override { return inlineMode_; }
  bool isBreakable() const override { return false; }
  std::vector<std::string> commit() override;
  void reset(bool withNext, bool deep) override;
  bool revert(std::vector<std::string>& ids) override;
  void incNoVarMatch() override {}

  // 0 not looked up yet, -1 not found, else the image's resource number.
  std::int64_t imageObjectNum() const { return objectNum_; }
  const std::string& imageName() const { return name_; }

private:
  void countMeasure();

  bool inlineMode_ = false;
  std::int64_t objectNum_ = 0;
  std::string name_;
  TImageStyle* imageStyle_ = nullptr;
};

class TImageCanvas : public TCanvasObject {
public:
  using TCanvasObject::TCanvasObject;

  TImageStyle* css(bool useCache) override;
  // A new view on every call; the view it had when the source is not found.
  TView* doMeasure(SDocParser& parser) override;

private:
  TImageStyle* imageStyle_ = nullptr;
};

// The warning of a source the document cannot resolve.
void g_logImageNotFound(TPDFDocument* doc, const std::string& src, const TPDFObject* element = nullptr);
