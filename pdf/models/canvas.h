#pragma once
// A canvas: a block of positioned shapes, measured whole in one pass. Each shape makes
// its view in document order and is committed straight into the canvas view; arrows
// find the shapes measured before them by id.
#include "css/canvasstyles.h"
#include "pdf/models/model.h"

class TCanvasView;

class TCanvas : public TModel {
public:
  using TModel::TModel;

  TCanvasStyle* css(bool useCache) override;
  bool prepareView(SDocParser& parser) override;
  TView* doMeasure(SDocParser& parser) override;
  std::uint64_t maxCountMeasurements() override { return 1; }
  // Never split: a canvas taller than the page stands on a page of its own.
  bool isBreakable() const override { return false; }
  // Topic numbers go past the shapes to the next sibling.
  void setupOwnTopicLevels(SDocParser&, std::uint32_t) override {}
  std::uint32_t topicLevelForNext(std::uint32_t level) const override { return level; }
  // Counts one more try and clears the measured flag.
  void reset(bool withNext, bool deep) override;
  // Taken back whole.
  bool revert(std::vector<std::string>& ids) override;

  TCanvasView* canvasView() const;
};
