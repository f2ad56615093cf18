#pragma once
// A laid-out box of the page: the base of every view kind. While a model is measured it
// makes its view in the view being filled; the view records where the element stands,
// how large it is, what of it was already placed, which child is being committed, and
// keeps the stack of column layouts its children are placed in.
//
// Ownership: every view belongs to one TViewStore (the store of its parent, or the one
// it was made in), which frees all its views at once. Dropping a view only takes it out
// of its parent's children; it stays valid until its store goes, so a model, a reverted
// pass or a follower list that still names it never dangles. Models keep their view
// through TViewRef, which turns null once the store is released.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "commons/consts.h"
#include "commons/core/recycler.h"
#include "commons/graphics/rect.h"
#include "commons/nonumber.h"
#include "commons/tags.h"
#include "css/consts.h"
#include "pdf/graphics/bandlimit.h"
#include "pdf/graphics/cellbox.h"
#include "pdf/production/layout.h"
#include "pdf/views/cell.h"

class TPaper;
class TPDFDocument;
class TEntryView;
class TTypographyView;
class TView;
class TViewStyle;

// What a view read from its style for its box, kept with the view: a style answers the
// same every time, and a view asks for its margins and paddings many times per line.
struct SViewLengths {
  // Made for most views of a page: its room recycled, as the views'.
  static void* operator new(std::size_t bytes) { return recycler::allocate(bytes); }
  static void operator delete(void* p, std::size_t bytes) noexcept { recycler::deallocate(p, bytes); }

  float points[14];
  Unit units[14];
  std::uint32_t knownPoints = 0;
  std::uint32_t knownUnits = 0;
  // -1 until read.
  std::int8_t absolute = -1;
  std::int8_t parentWidthInline = -1;
  bool marginsKnown = false;
  bool paddingsKnown = false;
  bool contentsWidthKnown = false;
  Unit contentsWidthUnit = Unit::None;
  bool leftAuto = false;
  bool rightAuto = false;
  // In points, 0 when not set, whatever the placement.
  SCellBox margins;
  SCellBox paddings;
};

// 0 in the flow, 1 floating, 2 absolutely positioned.
enum class ViewMode : std::int32_t { Flow = 0, Floating = 1, Absolute = 2 };

// The owner of the views of one page (or of whatever its maker gives it): it frees them,
// and the layouts they made, when it goes.
// Views placed in a parent on this thread so far: a measuring loop that sees it unchanged
// committed nothing, at any depth, in between.
std::uint64_t g_viewAttachments();

class TViewStore : public std::enable_shared_from_this<TViewStore> {
  struct SKey {};

public:
  // Stores are always shared (a model's TViewRef watches the store's life): use create().
  explicit TViewStore(SKey) {}
  TViewStore(const TViewStore&) = delete;
  TViewStore& operator=(const TViewStore&) = delete;
  ~TViewStore();

  static std::shared_ptr<TViewStore> create() { return std::make_shared<TViewStore>(SKey{}); }

  // A new view in this store.
  template <class T, class... A>
  T* make(A&&... args) {
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T* view = owned.get();
    adopt(std::move(owned));
    return view;
  }
  // A view of another store shown here keeps that store alive as long as this one.
  void retain(const std::shared_ptr<TViewStore>& other);
  // A new store with the views that keep(view) holds for, each with all its children,
  // and the stores of those children shown from elsewhere; the other views go with this
  // store, and every ref to a view of this store expires then, so nothing reaches a view
  // that is gone. What this store kept alive for the others is let go with them.
  template <class Keep>
  std::shared_ptr<TViewStore> keepOnly(const Keep& keep) {
    std::shared_ptr<TViewStore> out = create();
    out->floats_ = floats_;
    out->obstacles_ = obstacles_;
    for (std::unique_ptr<TView>& v : views_)
      if (v && keep(static_cast<const TView*>(v.get()))) out->adopt(std::move(v));
    retainShown(*out);
    return out;
  }
  std::size_t size() const { return views_.size(); }
  // Floating views ever made here; without any, no band of the page has limits.
  std::uint32_t floatsCount() const { return floats_; }
  void countFloat() { ++floats_; }
  // Floats marked as obstacles ever made here.
  std::uint32_t obstaclesCount() const { return obstacles_; }
  void countObstacle() { ++obstacles_; }

private:
  void adopt(std::unique_ptr<TView> view);
  // The stores of the other views that the store's views show as children, kept alive
  // by it.
  static void retainShown(TViewStore& store);

  std::vector<std::unique_ptr<TView>> views_;
  std::vector<std::shared_ptr<TViewStore>> retained_;
  std::uint32_t floats_ = 0;
  std::uint32_t obstacles_ = 0;
};

// A model's hold on its view: null once the view's store is gone.
class TViewRef {
public:
  TViewRef() = default;
  TViewRef(TView* view);
  TViewRef& operator=(TView* view);
  TView* get() const { return life_.expired() ? nullptr : view_; }
  TView* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

private:
  TView* view_ = nullptr;
  std::weak_ptr<TViewStore> life_;
};

// A view's children: recycled room, as the views' own.
using TChildViews = std::vector<TView*, recycler::TAllocator<TView*>>;

class TView : public TCell {
public:
  // The view joins no list by being made; the model hands it to its parent as the
  // committing view. width and height are not kept: every kind sizes itself.
  TView(TView* parent, Tag tag, const std::string& serial, TViewStyle* style, float width, float height);
  ~TView() override;
  // A page's views come by the hundred and go with its store, and the next page makes as
  // many again: their rooms are recycled rather than asked of the heap each time.
  static void* operator new(std::size_t bytes) { return recycler::allocate(bytes); }
  static void operator delete(void* p, std::size_t bytes) noexcept { recycler::deallocate(p, bytes); }

  // A view in the store of the parent.
  template <class T, class... A>
  static T* create(TView* parent, A&&... args) {
    return parent->store()->template make<T>(parent, std::forward<A>(args)...);
  }

  TViewStore* store() const { return store_; }

  // ---- Geometry (0 for a value not set) ----
  float left() const override { return aN(left_); }
  float top() const override { return aN(top_); }
  float width() const override { return aN(width_); }
  float height() const override { return aN(height_); }
  // ---- Links and page numbers ----
  void findLinkRefs(std::uint32_t page, TPageTargets& refs) override;
  // Link annotations and bookmark pages come with the page drawing; the base hands the
  // call on to the children.
  void setLinksAndPageNums(TLinks* links, std::uint32_t page) override;
  void setLinksAndPageNumsForWords(TLinks* links, std::uint32_t page, std::uint32_t pagesCount, const TPageTargets& refs,
                                   const TNumberGenerators& numbers) override;

  virtual TViewStyle* css() const { return style_; }
  // The document of the main region view above; null without one.
  virtual TPDFDocument* doc() const;

  // ---- Layouts ----
  virtual void initLayout();
  virtual void setOverSizedDimension(const SOverSized& overSized);
  virtual bool heightIsAbsoluteOverSized();
  virtual float overSizedHeight() const { return overSized_.height; }
  virtual void initMainLayout(Tag) {}
  virtual bool initFloatAwernessLayout(TBandLimits& limits);
  virtual void initFloatingLayout(Tag tag, float x, float y);
  virtual ViewMode viewMode() const { return viewMode_; }
  virtual const std::string& floatGroup() const { return floatGroup_; }
  virtual const std::string& colRowGroup() const { return colRowGroup_; }
  virtual void freeLayouts() {}
  virtual void pushLayout(SLayout* layout);
  virtual SLayout* popLayout();
  virtual SLayout* ptrLayout() const;
  virtual SLayout* ptrParentLayout() const;
  virtual SLayout* ptrWorkingLayout(bool regular) const;
  virtual SLayout* ptrFloatingLayout() const;
  virtual SLayout* ptrRegularLayout() const;
  virtual SLayout* ptrFloatAwareLayout() const;

  // ---- Tree ----
  virtual TView* parentView() const { return parent_; }
  virtual TView* prevView() const;
  virtual TView* getChildViewByIndex(long index) const;
  virtual TView* mainRegionView() const;
  virtual Placement checkTypographyPlacement(TTypographyView* line) const;
  virtual SCellBox getMargins() const;
  virtual SCellBox getPaddings() const;
  virtual SCellBox getFloatingSpaces() const;
  virtual void setInBookmarks() { inBookmarks_ = true; }

  // ---- Floats ----
  virtual bool isOverlap(float x, float y, float w, float h) const;
  virtual SRect paperRect() const;
  // withTopMargin: the float's top margin counts as its own (no other float stands in it).
  virtual bool isOverlapInPaper(float x, float y, float w, float h, bool withTopMargin = false) const;
  virtual std::vector<TView*> getFloatingViewsInArea(float x, float y, float w, float h, const std::string& group);
  virtual void getFloatingViewsInPaperChilds(std::vector<TView*>& list, float x, float y, float w, float h,
                                             const std::string& group, bool withTopMargins = false);
  virtual void getFloatingViewsInPaper(std::vector<TView*>& list, float x, float y, float w, float h,
                                       const std::string& group, bool withTopMargins = false);
  virtual TBandLimits getBandsLimits(float height);
  // Where on the paper the view's next child starts: below what it holds so far.
  virtual float bandsTop() const { return paperTop() + height(); }
  // The stretches of a line or block beside the view's column taken by floats, for one
  // that starts at `top` on the paper, of that height; and how far below `top` the first
  // of those floats ends (0 when no float stands there).
  TBandLimits bandsLimitsAt(float top, float height);
  float floatsClearanceAt(float top, float height);
  // Nothing inside the view flows round the floats outside it.
  virtual bool keepsFloatsOut() const { return false; }

  // ---- Measuring ----
  virtual void cut();
  virtual void finalize(bool complete);

  // ---- Geometry ----
  virtual float verticalAlignPos() const { return aN(verticalAlignPos_); }
  virtual Placement placement() const { return placement_; }
  virtual void placement(Placement p);
  virtual void setPosition(float x, float y);
  virtual void setDimensions(float x, float y, float w, float h);
  virtual void setLeft(float x);
  virtual float dispLeft() const;
  virtual float dispTop() const;
  virtual void setTop(float y);
  virtual float paperTop() const;
  virtual float paperLeft() const;
  virtual float redefinedWidthForTheContents() const;
  // The unit of the width the content is measured in (the style's box width), read once;
  // `style` is the view's css().
  Unit contentsWidthUnit(TViewStyle& style) const;
  virtual float totalContentWidth() { return 0.0f; }
  virtual float totalContentWidthWithPaddings();
  virtual float totalInlineContentWidth() { return 0.0f; }
  virtual float totalInlineContentWidthWithPaddings() { return 0.0f; }
  virtual void print();
  virtual float printedHeight() const { return printedHeight_; }
  virtual float totalContentHeightWithPaddingsHorizontal();
  virtual float totalContentHeightWithPaddingsVertical();
  virtual float totalContentHeightWithPaddings();
  virtual float dispWidth() const;
  virtual void updateWidth();
  virtual void lockInlineWidth(float) {}
  virtual void updateLastHeight();
  virtual void updateHeight();
  virtual bool isConstantHeight() const { return constantHeight_; }
  virtual float minumumRequiredHeight() const;
  virtual float totalContentHeight();
  virtual float dispHeight() const;
  virtual bool isInnerCell() const { return false; }

  // ---- Removal by serial ----
  virtual std::uint32_t dropChildViewsWithSerialInRecursively(const std::string& serial);
  virtual void dropSelf();
  // Takes this one child out; other pieces with its serial stay.
  virtual bool dropChildView(TView* child);
  virtual std::vector<std::string> dropChildViewsWithSerial(const std::string& serial, bool upwards);
  virtual std::vector<std::string> dropChildViewsWithColumnRowGroup(const std::string& group);
  virtual std::vector<std::string> getSerialsByColumnRowGroup(const std::string& group) const;
  virtual std::uint32_t dropChildViewsWithSerialInColumn(const std::string& serial, std::int32_t column);

  // ---- Drawing ----
  // The view's content: its children, in z-index order.
  virtual void doDraw(std::uint32_t page) { _drawContents(page); }
  virtual void _drawContents(std::uint32_t page);
  // The children to draw (not hidden, displayed) by z-index, each group in child order.
  virtual std::map<std::int32_t, std::vector<TView*>> _getZOrderedList() const;
  virtual bool doBeginTransformations();
  virtual void doEndTransformations();
  virtual bool doBeginClip();
  virtual void doEndClip();
  virtual void beginClipping(bool on);
  virtual void endClipping();
  virtual void doPaintBackground();
  // The background colour by the view's shape.
  void paintBackgroundColour(TPaper* p);
  virtual void doDrawBorders();
  // Border and corner images: layer 0 before the content, 1 after it.
  virtual void drawBorderDecorations(std::int32_t layer);
  // Guide lines for paddings, margins and tab stops, when the style asks for them.
  virtual void drawHelppers();

  // ---- Paper and serials ----
  virtual void setPaper(TPaper* paper) { paper_ = paper; }
  virtual TPaper* paper() const;
  virtual Tag tag() const { return tag_; }
  virtual const std::string& serial() const { return serial_; }
  virtual std::string serialWithLineNumber() const { return serial_; }
  virtual std::string serialWithColumn() const;
  virtual std::vector<std::string> getSerialsOfFollowers(FollowNext mode, std::uint32_t depth);

  // ---- Children ----
  virtual bool add(TView* view) { return _addChildView(view); }
  virtual std::uint64_t countOfChildViews(bool recursive) const;
  virtual TView* commitingView() const { return commitingView_; }
  // Reserves the view as the one being committed (it is printed and sized); null clears
  // the whole chain of committing views below.
  virtual void commitingView(TView* view);
  virtual void resetCommitingView(TView* view);
  virtual void directCommit(TView* view);
  // Attaches the committing view; false when it was rejected (then it is dropped and the
  // column position restored).
  virtual bool commit(const std::vector<std::string>& serials);
  virtual void finishingTouch() {}
  virtual long childIndex() const;
  virtual std::vector<TView*> getChildViews(const TView* except) const;
  virtual std::vector<TView*> getChildViewsWithSerial(const std::string& serial) const;
  virtual bool hasChildViews() const { return !childViews_.empty(); }
  virtual bool hasContentsToBeRender() const;
  virtual bool flushChildViews();
  virtual bool hasChildViewsWithSerial(const std::string& serial) const;
  virtual bool hasChildViewsWithSerialRecursively(const std::string& serial) const;
  virtual std::uint32_t getMeasuredCountBySerial(const std::string&) const { return 0; }
  virtual bool includeSerialInChildViews(const std::string& serial) const { return hasChildViewsWithSerial(serial); }
  virtual bool includeSerialInColumnChildViews(const std::string& serial, std::int32_t column) const;
  virtual std::uint32_t countChildViewsWithSerialRecursively(const std::string& serial) const;
  virtual TView* lastChildView() const { return childViews_.empty() ? nullptr : childViews_.back(); }
  virtual bool isLastChildView() const;
  virtual void syncHorizontal() {}
  virtual bool isTypography() const { return false; }
  virtual bool isUnbreakable() const;
  virtual bool isBreaked() const { return false; }
  virtual const std::string& link() const { return link_; }
  virtual const std::string& linkRef() const { return linkRef_; }
  virtual const std::string& tagged() const { return tagged_; }
  virtual void updateLinkInfo(const std::string& link, const std::string& linkRef, const std::string& tagged);
  virtual std::int32_t inColumn() const { return inColumn_; }
  virtual bool isHidden() const { return hidden_; }
  virtual void setHidden(bool hidden) { hidden_ = hidden; }
  virtual bool isSkipped() const { return skipped_; }
  virtual void setSkipped(bool skipped);
  virtual bool isFloatAware() const;
  virtual void setDone();
  virtual bool isDone() const { return done_; }
  virtual bool isCommitted() const;
  virtual void setObstacleView();
  virtual bool isObstacleView() const { return obstacle_; }
  // The float was placed at the start of a row of its side (no float before it there).
  bool startsFloatRow() const { return startsFloatRow_; }
  void startsFloatRow(bool starts) { startsFloatRow_ = starts; }
  // The block was moved down below floats it could not stand beside: stacked again, it
  // stays at least that low.
  bool keptBelowFloats() const { return keptBelowFloats_; }
  void keptBelowFloats(bool kept) { keptBelowFloats_ = kept; }
  virtual void incColumnYPosValue(float) {}
  virtual void updateValignPos();
  virtual bool _addChildView(TView* view);

  // ---- Kinds, answered by the classes themselves ----
  // A region view (the pages' regions and region-like blocks).
  virtual bool isRegionView() const { return false; }
  // One of the five page regions.
  virtual bool isMainRegion() const { return false; }
  virtual TTypographyView* asTypography() { return nullptr; }
  // A table cell's view; asked of every child of a row, row after row.
  virtual TEntryView* asEntryView() { return nullptr; }

  // A bound of the bottoms (top + top margin + height) of the children in the flow other
  // than `except`: nothing in the flow overlaps at or below it, so the sibling scans can
  // stop before they start. Infinite when some bottom is not a number.
  float flowBottomBound(const TView* except) const;

  const TChildViews& childViews() const { return childViews_; }
  // The children are let go (their store frees them): the view keeps its own box only.
  void forgetChildren() {
    childViews_.clear();
    commitingView_ = nullptr;
  }
  bool sizeClipped() const { return sizeClipped_; }
  bool inBookmarks() const { return inBookmarks_; }
  const SOverSized& overSized() const { return overSized_; }
  // What was counted of the printed height, by key.
  std::map<std::string, float> printedParts() const;
  SLayout* floatAwareLayout() const { return floatAwareLayout_; }
  using TLayouts = std::vector<SLayout*, recycler::TAllocator<SLayout*>>;
  const TLayouts& layouts() const { return layouts_; }
  // The raw fields, unset values included.
  float leftField() const { return left_; }
  float topField() const { return top_; }
  float widthField() const { return width_; }
  float heightField() const { return height_; }

  static float aN(float v) { return v != v ? 0.0f : v; }

protected:
  friend class TViewStore;

  // A layout owned by this view for its whole life (wherever it is stacked).
  SLayout* newLayout();
  // The floats of other groups beside a stretch of the view's column from `top` on the
  // paper, of that height; x0 is the left of the column they are measured from.
  std::vector<TView*> floatsBeside(float top, float height, float& x0);
  // The paddings and margins (the margins 0 when absolutely placed) in the order a box
  // turned by the reference orientation is measured in.
  SCellBox _setupMeasuringPaddings() const;
  SCellBox _setupMeasuringMargins() const;
  // The view's own parts of the printed height, each counted once until cleared.
  enum class PrintedPart : std::uint8_t { MarginTop, PaddingTop, PaddingBottom, MarginBottom, Line };
  // Records the part; false when it was already.
  bool printOnce(PrintedPart part, float value);
  void clearPrinted();
  // A child's part by its key (serialWithLineNumber and its "-mt", "-mb" forms): null
  // when not counted; the setter records or replaces it.
  const float* findPrinted(const std::string& key) const;
  void setPrinted(const std::string& key, float value);
  // The view's store of style lengths, made when first asked.
  SViewLengths& lengths() const { return lengths_ ? *lengths_ : makeLengths(); }
  SViewLengths& makeLengths() const;
  // The style places the view absolutely.
  bool absolutelyPlaced() const {
    const SViewLengths& v = lengths();
    return v.absolute < 0 ? readAbsolute() : v.absolute > 0;
  }
  bool readAbsolute() const;
  const SViewLengths& marginsRead() const {
    const SViewLengths& v = lengths();
    return v.marginsKnown ? v : readMargins();
  }
  const SViewLengths& readMargins() const;
  // The size fields as computed (a value not set stays so).
  void setWidthValue(float w);
  void setHeightValue(float h);
  // The reference orientation of the style; 0 degrees without one.
  ReferenceOrientation orientation() const;
  // Whether the style's height is a static dimension; then `points` gets it (0 for a
  // value without a number).
  bool staticHeight(float& points) const;
  // The geometry of the view changed: its parent's bound of the children is stale
  // (the last child is kept out of the bound, so a growing last child costs nothing).
  void geometryChanged();

  // Drops the children whose test holds; true when any did.
  template <class Test>
  bool dropChildren(const Test& test, std::vector<std::string>* serials);
  void detach(TView* child);

  Tag tag_;
  TPaper* paper_ = nullptr;
  TViewStyle* style_;
  SOverSized overSized_;
  TView* parent_;
  TView* commitingView_ = nullptr;
  TChildViews childViews_;
  std::vector<SLayout*, recycler::TAllocator<SLayout*>> layouts_;
  SLayout* floatAwareLayout_ = nullptr;
  ViewShape shape_ = ViewShape::Rectangle;
  PaperCorner paperCorner_ = PaperCorner::Right;
  Placement placement_ = Placement::Only;
  bool sizeClipped_ = false;
  bool done_ = false;
  float left_ = kNoNumber;
  float top_ = kNoNumber;
  float width_ = kNoNumber;
  float height_ = kNoNumber;
  // The children's parts; the view's own are kept apart, a bit for each part counted.
  std::map<std::string, float, std::less<>, recycler::TAllocator<std::pair<const std::string, float>>> printedParts_;
  // The lines of one serial counted among the children's parts, by line number from the
  // first one kept (NaN where not counted): the key of a line is its serial and number,
  // and a paragraph counts a line for every line it commits.
  struct SPrintedLines {
    static void* operator new(std::size_t bytes) { return recycler::allocate(bytes); }
    static void operator delete(void* p, std::size_t bytes) noexcept { recycler::deallocate(p, bytes); }

    std::string serial;
    std::uint32_t first = 0;
    std::vector<float, recycler::TAllocator<float>> heights;
  };
  std::unique_ptr<SPrintedLines> printedLines_;
  // The slot of a line's key (grown to reach it); null when the map keeps the key.
  float* printedLine(const std::string& serial, std::uint32_t line);
  // The same for a key as text; `line` gets its number.
  bool isPrintedLineKey(const std::string& key, std::uint32_t& line) const;
  std::uint8_t printedOwn_ = 0;
  float printedOwnValues_[5] = {};
  bool constantHeight_ = false;
  float printedHeight_ = 0.0f;
  std::int32_t inColumn_ = 0;
  SRectangle clipRect_;
  std::string link_;
  std::string linkRef_;
  std::string tagged_;
  std::string serial_;
  bool transformed_ = false;
  bool hidden_ = false;
  bool skipped_ = false;
  bool inBookmarks_ = false;
  ViewMode viewMode_ = ViewMode::Flow;
  std::string floatGroup_;
  std::string colRowGroup_;
  bool obstacle_ = false;
  float verticalAlignPos_ = kNoNumber;
  bool startsFloatRow_ = false;
  bool keptBelowFloats_ = false;

private:
  TViewStore* store_ = nullptr;
  // Whether the view stands in its parent's children.
  bool attached_ = false;
  std::vector<std::unique_ptr<SLayout>, recycler::TAllocator<std::unique_ptr<SLayout>>> ownLayouts_;
  mutable std::unique_ptr<SViewLengths> lengths_;
  // The bound over the children but the last one.
  mutable float flowBottom_ = 0.0f;
  mutable bool flowBottomValid_ = true;
};

// Position of the view in the list (by identity), -1 when absent.
long index(const std::vector<TView*>& list, const TView* view);
long index(const TChildViews& list, const TView* view);
