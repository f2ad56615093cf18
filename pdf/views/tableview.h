#pragma once
// The view of a table part on a page: its children are the group views (header, body,
// footer). It also keeps one column view per table column, not laid out as children:
// they carry each column's position, width and style, so that the table paints column
// backgrounds and borders over the whole part.
#include <vector>

#include "pdf/views/tablepartview.h"

class TPaper;
class TTableStyle;
class TColumnStyle;

class TColumnView : public TView {
public:
  TColumnView(TView* table, Tag tag, const std::string& serial, TViewStyle* style, float left, float width);

  TColumnStyle* columnStyle() const;
};

class TTableView : public TTablePartView {
public:
  TTableView(TView* parent, Tag tag, const std::string& serial, TViewStyle* style)
      : TTablePartView(parent, tag, serial, style) {}

  TTableStyle* tableStyle() const;
  virtual void addColumnView(TColumnView* column) { columns_.push_back(column); }
  const std::vector<TColumnView*>& columnViews() const { return columns_; }

  // Once the part is laid out, the cells that span rows take the heights of the rows
  // they cover (rows of their own group only).
  void finalize(bool complete) override;
  // The table's background, then each column's band over the part's full height.
  void doPaintBackground() override;
  void doDrawBorders() override;

  // A part closed by its repeated footer takes no more rows: until it is finalized the
  // view answers a height no column holds, so the table breaks there.
  void closePart() { closed_ = true; }
  bool isPartClosed() const { return closed_; }
  void updateHeight() override;

private:
  void _stretchRowSpans();
  template <class Draw>
  void _eachColumnRect(TPaper& paper, const SRectangle& table, bool display, const Draw& draw);

  std::vector<TColumnView*> columns_;
  bool closed_ = false;
};
