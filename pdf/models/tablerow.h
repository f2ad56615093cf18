#pragma once
// A table row: its entries placed one per column of the row, skipping the columns that
// cells of earlier rows of the group still cover.
#include <vector>

#include "pdf/production/docparser.h"
#include "pdf/models/model.h"

class TTable;
class TTableGroup;

class TRow : public TModel {
public:
  using TModel::TModel;

  TView* doMeasure(SDocParser& parser) override;
  bool prepareView(SDocParser& parser) override;
  TPDFObject* getLastFollowingObject(FollowNext) override { return nullptr; }
  void incNoVarMatch() override;
  void setupOwnTopicLevels(SDocParser&, std::uint32_t) override {}

  virtual TTableGroup* group() const;
  virtual TTable* table() const;

private:
  // A body of plain rows makes its rows' cells itself.
  friend class TTableGroup;

  void _continueSpan(const SSpanningCell& cell, SDocParser& parser);

  // The spanning cells this row found when first measured: measured again (taken back to
  // the next page, or to make room for a footer) it places its entries as before.
  std::vector<SSpanningCell> found_;
  bool spansFound_ = false;
  // Whether the user was told of entries without a column of their own.
  bool overfullTold_ = false;
};
