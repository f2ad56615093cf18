#pragma once
// A table cell: its content measured into the entry view, placed by its row.
#include <cstdint>

#include "pdf/models/model.h"

class TRow;
class TTable;

class TEntry : public TModel {
public:
  using TModel::TModel;

  TView* doMeasure(SDocParser& parser) override;
  bool prepareView(SDocParser& parser) override;
  void incNoVarMatch() override;
  void setupOwnTopicLevels(SDocParser&, std::uint32_t) override {}

  virtual TRow* row() const;
  virtual TTable* table() const;
  virtual std::int32_t columnIndex() const { return columnIndex_; }
  virtual void columnIndex(std::int32_t c) { columnIndex_ = c; }
  virtual std::int32_t colSpan();
  virtual std::int32_t rowSpan();

private:
  std::int32_t columnIndex_ = 0;
};
