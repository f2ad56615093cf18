#pragma once
// A table's row groups: theader, tbody and tfooter hold rows, measured one per pass into
// the group's view. A body gives rows back to make room for a repeated footer. Each
// group keeps its own cells spanning into later rows: spans never leave their group.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pdf/production/docparser.h"
#include "pdf/models/model.h"

class TTable;

// A missing variable of a table part counts for the part and is passed on to its parent
// (entry to row to group to table), so the table counts those of all its cells.
void g_tableCountNoVarMatch(TModel& part);

class TTableGroup : public TModel {
public:
  using TModel::TModel;

  // A body of plain rows (no attribute on a row or cell, every cell one text or none) keeps
  // their texts only: the rows and cells are made when the body is first measured, so a
  // long document read whole holds no row or cell object of a table not yet reached.
  void parseXml(_xmlNode* node, std::uint64_t& count, bool withSiblings) override;
  bool cssMatchWithPseudoClass(const std::string& pseudo) override;
  std::string chainText() override;
  TView* doMeasure(SDocParser& parser) override;
  bool prepareView(SDocParser& parser) override;
  bool revert(std::vector<std::string>& ids) override;
  void reset(bool withNext, bool deep) override;
  void incNoVarMatch() override;
  void setupOwnTopicLevels(SDocParser&, std::uint32_t) override {}

  virtual TTable* table() const;
  virtual bool isColumns() const { return false; }
  virtual bool isHeader() const { return false; }
  virtual bool isBody() const { return false; }
  virtual bool isFooter() const { return false; }
  // Gives back the row just measured and the row before it (body only).
  virtual void makeRoomForFooter();

private:
  // A cell's text is kept among the texts of all the body's cells, up to textEnd: a long
  // document's tables wait for measuring as a block of text each, not a string a cell.
  struct SPlainCell {
    std::uint32_t line = 0;
    std::uint32_t textLine = 0;
    std::uint32_t textEnd = 0;
    bool hasText = false;
  };
  struct SPlainRows {
    std::vector<std::uint32_t> rowLines;
    std::vector<std::uint32_t> rowCells;  // the cells of each row, in turn
    std::vector<SPlainCell> cells;
    std::string texts;
  };
  // Reads the rows as plain ones; false (nothing read, nothing counted) when they are not.
  bool readPlainRows(_xmlNode* node, std::uint64_t& count);
  // Makes the rows and cells kept, as reading them would have.
  void makePlainRows();

  std::vector<SSpanningCell> spans_;
  std::unique_ptr<SPlainRows> plainRows_;
};

class THeader : public TTableGroup {
public:
  using TTableGroup::TTableGroup;
  bool isHeader() const override { return true; }
};

class TBody : public TTableGroup {
public:
  using TTableGroup::TTableGroup;
  bool isBody() const override { return true; }
  void makeRoomForFooter() override;
};

class TFooter : public TTableGroup {
public:
  using TTableGroup::TTableGroup;
  bool isFooter() const override { return true; }
};
