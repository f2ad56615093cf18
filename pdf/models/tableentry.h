#pragma once
// A table cell: its content measured into the entry view, placed by its row.
#include <cstdint>
#include <string>

#include "pdf/models/model.h"

class TRow;
class TTable;

class TEntry : public TModel {
public:
  using TModel::TModel;

  // A cell whose only content is one text keeps that text itself: its text run is made when
  // the cell is first measured, so a long table read whole holds no run object per cell.
  void parseXml(_xmlNode* node, std::uint64_t& count, bool withSiblings) override;
  bool cssMatchWithPseudoClass(const std::string& pseudo) override;
  TView* doMeasure(SDocParser& parser) override;
  // Keeps the cell's one text (read from its node at that line) until it is measured.
  void keepText(std::string text, std::uint32_t line);
  // The node's only content when it is one text that reading would turn into one run: no
  // entity reference, comment or other node beside it; null otherwise.
  static _xmlNode* onlyText(_xmlNode* node);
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
  // The text kept by parseXml becomes the cell's one child, as reading would have made it.
  void makeTextRun();

  std::int32_t columnIndex_ = 0;
  std::uint32_t textLine_ = 0;  // the kept text's line in the document
  bool textPending_ = false;
};
