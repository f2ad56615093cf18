#pragma once
// A forced break: inside a paragraph it ends the line; between blocks it is a vertical
// space of one line (its own view).
#include "pdf/models/model.h"

class TBr : public TModel {
public:
  using TModel::TModel;

  bool inlineMode() const override { return inline_; }
  // In a line: placed once its break word is in a band.
  bool isMeasured() const override;
  // The break between blocks: one view, done at once.
  TView* doMeasure(SDocParser& parser) override;
  // The break inside a paragraph: the line ends here, and the next one begins with the
  // element after the break. Always false.
  bool doMeasureContents(SDocParser& parser, TTypographyView* view, TTextStyle* textStyle) override;
  bool prepareView(SDocParser& parser) override;
  // Topic numbers go past a break to the next sibling.
  void setupOwnTopicLevels(SDocParser&, std::uint32_t) override {}
  std::uint32_t topicLevelForNext(std::uint32_t level) const override { return level; }
  void reset(bool withNext, bool deep) override;

private:
  bool inline_ = false;
};
