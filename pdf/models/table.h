#pragma once
// A table: columns first, then its row groups, measured one row per pass. The widths of
// the columns are worked out once; the header comes again at the top of every part the
// table continues into, a repeated footer closes every part, and a table built from
// variables that are all missing hides itself.
#include <cstdint>
#include <string>
#include <vector>

#include "pdf/models/model.h"

class TColumns;
class TTableGroup;
class TTableView;

class TTable : public TModel {
public:
  using TModel::TModel;

  TView* doMeasure(SDocParser& parser) override;
  bool prepareView(SDocParser& parser) override;
  std::vector<std::string> commit() override;
  bool revert(std::vector<std::string>& ids) override;
  void reset(bool withNext, bool deep) override;
  std::uint32_t breakModel(FollowNext followNext, std::vector<std::string>& ids) override;
  // Topic numbers pass the table by: it goes on to its next sibling only.
  void setupOwnTopicLevels(SDocParser&, std::uint32_t) override {}
  std::uint32_t topicLevelForNext(std::uint32_t level) const override { return level; }
  TPDFObject* getLastFollowingObject(FollowNext) override { return nullptr; }

  virtual void headerIsMeasured() { headerMeasured_ = true; }
  virtual TTableGroup* getHeader() const;
  virtual TTableGroup* getFooter() const;
  virtual TColumns* columnsGroup() const { return columns_; }

  TTableView* tableView() const;
  TPDFObject* returnObject() const { return returnObject_; }

private:
  void _prepareColumns(SDocParser& parser);
  void _addColumnViews();
  void _repeatFooter(SDocParser& parser);
  // A part that took nothing but the repeated header would come back the same on every
  // page: the table ends the document with an error naming what does not fit.
  void _checkProgress();
  [[noreturn]] void _failTooTall();
  // The table's view holds the header and no row under it.
  bool headerOnly() const;

  TColumns* columns_ = nullptr;
  TPDFObject* returnObject_ = nullptr;
  bool headerMeasured_ = false;
  TTableGroup* repeatingFooter_ = nullptr;
  bool columnsPrepared_ = false;
  // Breaks so far, and what the current part took besides a repeated header.
  std::uint32_t parts_ = 0;
  std::uint32_t placedInPart_ = 0;
  std::uint32_t bodyRowsInPart_ = 0;
  bool headerPlaced_ = false;
  // Set once a first part holding only the header moved on whole; not undone by reset.
  bool movedForHeader_ = false;
};
