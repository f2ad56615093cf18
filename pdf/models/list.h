#pragma once
// Lists: ul and ol hold items (li). A list measures its items one after the other; an
// item measures its content and, when its first line of text is laid out, supplies the
// marker that stands in front of it: a symbol, a running number or letter, or an image.
// Ordered lists count per numbering group, so several lists can continue one sequence.
#include <cstdint>
#include <string>

#include "commons/graphics/textspecs.h"
#include "css/consts.h"
#include "pdf/models/model.h"
#include "pdf/words/wordptr.h"

class TListStyle;
class TTypographyView;
class TView;

class TList : public TModel {
public:
  using TModel::TModel;

  TView* doMeasure(SDocParser& parser) override;
  bool prepareView(SDocParser& parser) override;
  void reset(bool withNext, bool deep) override;
  // Takes one measuring call back; the item in progress moves on to the next page whole
  // the first time, and is split when it does not fit there either.
  bool revert(std::vector<std::string>& ids) override;
  // Topic numbers go past a list (its items take no part) to the next sibling.
  void setupOwnTopicLevels(SDocParser&, std::uint32_t) override {}
  std::uint32_t topicLevelForNext(std::uint32_t level) const override { return level; }

  // The numbering group of an ol (its own serial without "group"); empty for ul.
  virtual const std::string& group() const { return group_; }
  // The look of the markers, its font resolved by the caller.
  virtual STextSpecs setupMarkerStyle();

  TListStyle* listStyle();
  bool isOrdered() const;
  // The marker text of the next item: the list type's symbol for ul, the next number of
  // the group for ol.
  std::string nextMarkerText();

private:
  std::string group_;
  std::int32_t start_ = 1;
  // The group's counter when the list began: a list taken back whole gives its numbers
  // again from there, also when it continues an earlier list of its group.
  std::int32_t groupAtStart_ = 0;
  bool began_ = false;
};

class TLi : public TModel {
public:
  using TModel::TModel;

  bool isListItem() const override { return true; }
  TView* doMeasure(SDocParser& parser) override;
  bool prepareView(SDocParser& parser) override;
  // Back to no marker: it is made again (with the same number) when the item is laid out.
  void reset(bool withNext, bool deep) override;

  virtual bool isInitialized() const { return initialized_; }
  virtual bool firstLine() const { return lines_ == 0; }
  virtual void secondLine() { ++lines_; }
  // Null for an item whose parent is no list.
  virtual TWordPtr marker() const { return marker_; }
  virtual void initMarker(SDocParser& parser);

private:
  // Draws the marker beside the first line of the item's first child, a table or a
  // canvas, which has no line of the item's own for it.
  void markBeside(TView* own, TView* first, float room);
  // The marker's line among the item view's children, or null.
  static TTypographyView* markIn(TView* own);
  void placeMark(TTypographyView* mark, TView* own, TView* first, float room);
  // The marker's line with its word at x of the item.
  void markAt(TTypographyView* mark, TView* own, float x);
  // A marker over a float moves off it: beside the block moved right of the float, else
  // right of the float beside a block without text, else below the float.
  void keepMarkClear(TTypographyView* mark, TView* own, TView* first, float room, bool besideText);

  bool initialized_ = false;
  std::uint32_t lines_ = 0;
  TWordPtr marker_;
  // The group this item's marker took a number from.
  std::string numberedIn_;
  bool numbered_ = false;
};

// The text of an ordered marker: letters for the alpha types (the number in decimal
// where no character has that code), two digits at least for decimal-leading-zero,
// else decimal with "-" before negative numbers; a "." after it.
std::string g_orderedMarkerText(ListStyleType type, std::int32_t n);
