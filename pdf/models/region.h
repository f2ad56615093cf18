#pragma once
// The model of "region" and "body" and the base of the five page regions of a frame.
#include <cstdint>
#include <string>
#include <vector>

#include "commons/consts.h"
#include "css/regionstyle.h"
#include "pdf/production/layout.h"
#include "pdf/models/model.h"

class TRegionView;
struct SBookmark;

class TRegion : public TModel {
public:
  TRegion(TObject* parent, TPDFObjectList* container);

  TRegion* asRegion() override { return this; }

  // The content, then the "page" attribute (auto, odd or even).
  void parseXml(_xmlNode* node, std::uint64_t& count, bool withSiblings) override;
  // A region whose content came a run at a time (readMoreContent) ends as parseXml ends.
  void endContent();
  // The style as a region style; with page="auto" it is fetched anew on every cached
  // request, since the element's path then carries the page in progress.
  TRegionStyle* css(bool useCache) override;
  // A page region's path: the parent's, its tag and attributes, "@page=auto" carrying
  // the number of the frame's page in progress.
  void appendEndPath(std::string& path, bool withPseudo) const override;
  // Whether the region applies to the frame's page in progress (always for region, body).
  bool repeatPage() override;

  virtual PageRepeat pageRepeat() const { return pageRepeat_; }

  // ---- Measuring ----
  bool isMeasured() const override;
  // The region's view with what fits of its children placed in its columns.
  TView* doMeasure(SDocParser& parser) override;
  void reset(bool withNext, bool deep) override;
  bool prepareView(SDocParser& parser) override;
  virtual void initMainLayout() {}
  virtual void doPrepare(SDocParser&) {}
  // The page region's view; null for region and body.
  virtual TRegionView* rootView() const;

  // The index of the next child to measure.
  std::uint64_t nextChildIndex() const { return objectIterator_; }
  TRegionView* regionView() const;
  // Whether the region's view holds anything of its children besides the repeated ones:
  // a page whose body holds nothing moved nothing forward.
  bool placedOnView() const;
  // Whether any of it draws something: pieces of topics, lists or tables that hold
  // nothing (what they held taken back) move nothing forward either.
  bool drawsOnView() const;
  // Whether content found no room and was left out (a region that does not flow on).
  bool leftContentOut() const { return leftContentOut_; }
  // Whether that is more than blocks that go along with the next one (a title): a break
  // before the next block would move them all and leave the page empty.
  // inItsColumn: only what stands in the column of `besides` counts.
  bool holdsContent(const TView* besides = nullptr, bool inItsColumn = false) const;

protected:
  // alone: the blocks that go along with the model stay where they are.
  virtual void _breakModelAndHandleFollowers(TModel* model, FollowNext f, bool alone = false);
  virtual void _handleLastAddedViewIfItsFollowing(TModel* model, FollowNext f);
  virtual bool _isUnbreakable(TModel* model, TView* view);
  virtual void _handleThingsAfterNotFit(SLayout* layout, TModel* model, TView* view);
  virtual void _addAsFit(SLayout* layout, TModel* model, TView* view);
  virtual void _addAsBreakable(SLayout* layout, TModel* model, TView* view);
  virtual void _fitModelToColumnSpace(SLayout* layout, TModel* model, TView* view, SDocParser& parser);
  virtual void _fitFloatingModelToColumnSpace(SLayout* layout, TModel* model, TView* view);
  // Whether the float being placed in the flowing body runs past the body's end.
  bool _floatRunsPastBody(TView* view) const;
  virtual void _iterationMeasure(SDocParser& parser);
  virtual bool _measureDone(SLayout* layout, TModel* model, TView* view);
  // The child at the index as a block model; anything else stands wrongly in a region.
  TModel* blockChild(std::size_t index);
  void countProgress();
  // The repeated children measured into a region view that has none of them yet.
  void _showRepeatedModels(SDocParser& parser, TRegionView* view);
  // The child in progress inside the model (at any depth) whose view is taller than the
  // whole layout and is to be kept whole: such a block stands oversize where it comes.
  bool _holdsOversizedUnbreakable(TModel* model);
  // A child came back at its last place with nothing committed since its last try: the
  // page ends when it holds something, else the document fails naming the child.
  void _endStuckPage(TModel* child);

  bool stopMeasuring_ = false;
  bool leftContentOut_ = false;
  bool hiddenTold_ = false;
  bool flow_ = false;
  bool inIteration_ = false;
  PageRepeat pageRepeat_ = PageRepeat::Ignore;
  // The region view's copies of the repeated children; emptied with every new view.
  std::vector<TView*> repeatViews_;
  // Absolutely placed children that repeat, measured anew into every later view of the
  // region, so that each page owns its copy (and its page numbers).
  std::vector<TModel*> repeatModels_;
  TRegionStyle* regionStyle_ = nullptr;
};

// A region of a frame's page: it gets a new view on every page it applies to.
class TPageRegion : public TRegion {
public:
  using TRegion::TRegion;
  bool isMeasured() const override;
  // Nothing is returned: the frame reads the view through rootView().
  TView* doMeasure(SDocParser& parser) override;
  void initMainLayout() override;
  void doPrepare(SDocParser& parser) override;
  TRegionView* rootView() const override;
  virtual void doPostProcess(SDocParser&) {}

protected:
  virtual TRegionView* makeView(SDocParser& parser) = 0;
};

// The five page regions; the frame makes them.
class TRegionBefore : public TPageRegion {
public:
  TRegionBefore(TObject* parent, TPDFObjectList* container);

protected:
  TRegionView* makeView(SDocParser& parser) override;
};
class TRegionAfter : public TPageRegion {
public:
  TRegionAfter(TObject* parent, TPDFObjectList* container);

protected:
  TRegionView* makeView(SDocParser& parser) override;
};
class TRegionStart : public TPageRegion {
public:
  TRegionStart(TObject* parent, TPDFObjectList* container);

protected:
  TRegionView* makeView(SDocParser& parser) override;
};
class TRegionEnd : public TPageRegion {
public:
  TRegionEnd(TObject* parent, TPDFObjectList* container);

protected:
  TRegionView* makeView(SDocParser& parser) override;
};
class TRegionBody : public TPageRegion {
public:
  TRegionBody(TObject* parent, TPDFObjectList* container);
  // The outline entries of the first topic among the children and the topics after it.
  virtual void makeBookmarksTree(SBookmark* bookmark);

protected:
  TRegionView* makeView(SDocParser& parser) override;
};
