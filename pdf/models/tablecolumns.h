#pragma once
// The columns of a table: the first child of every table, holding column elements or a
// count of columns to make. The widths are worked out once, from lengths and from star
// shares of what the fixed columns leave.
#include <vector>

#include "pdf/models/tablegroup.h"

class TColumn;

class TColumns : public TTableGroup {
public:
  using TTableGroup::TTableGroup;

  bool isColumns() const override { return true; }
  TView* doMeasure(SDocParser&) override { return nullptr; }
  virtual const std::vector<TColumn*>& getColumns() const { return columns_; }
  virtual void initColumns(float available);

private:
  std::vector<TColumn*> columns_;
};

class TColumn : public TModel {
public:
  using TModel::TModel;

  TView* doMeasure(SDocParser&) override { return nullptr; }
  void reset(bool withNext, bool deep) override;
  void setupOwnTopicLevels(SDocParser&, std::uint32_t) override {}

  bool isMeasured() const override { return width_ == width_; }
  virtual TColumns* columns() const;
  virtual TTable* table() const;
  virtual float width() const { return width_ == width_ ? width_ : 0.0f; }
  virtual void columnMeasure(float starTotal, float starSpace);
  // The table's width, for a width given as a percentage.
  void tableWidth(float w) { tableWidth_ = w; }

private:
  float width_ = kNoNumber;
  float tableWidth_ = 0.0f;
};
