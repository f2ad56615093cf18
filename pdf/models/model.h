#pragma once
// The model of every block element (title, p, fig, collection) and the base of the
// other block kinds: its parameters, children, repetition per data node of its
// "select" path and the search for data children of its element.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "css/viewstyle.h"
#include "pdf/models/pdfobject.h"
#include "pdf/views/view.h"

class THyphenator;
class TLinks;
class TWordCollection;

// Held while a block is broken on a page that holds nothing but blocks going along with
// it: moved on with it, they would start every page the same way. What of them the broken
// blocks hold stays on the page, and only the rest moves on.
class TFollowersStay {
public:
  TFollowersStay();
  ~TFollowersStay();
  TFollowersStay(const TFollowersStay&) = delete;
  TFollowersStay& operator=(const TFollowersStay&) = delete;
  static bool held();

private:
  bool before_;
};

class TModel : public TPDFObject {
public:
  TModel(TObject* parent, TPDFObjectList* container);
  ~TModel() override;

  TModel* asModel() override { return this; }

  // ---- Overrides ----
  // The element's style as a view style (null without a style sheet or for other kinds).
  TViewStyle* css(bool useCache) override;
  // Every block has a serial of its own.
  const std::string& serial() override { return ownSerial(); }
  std::vector<TPDFObjectPtr> createRepeatableModels(_xmlNode* node) override;
  void thisIsRepeatableModel() override { repeat_ = true; }
  _xmlNode* getXPathNode() const override { return xpathNode_; }
  void add(_xmlNode* node) override;
  bool notRepeatableModel() const override;
  std::string targetXPath() const override;
  void parseXmlParams(_xmlNode* node) override;
  void parseXml(_xmlNode* node, std::uint64_t& count, bool withSiblings) override;
  bool isTitleFor(const std::string& ref) override;
  bool isLinkTargetFor(const std::string& link) override;
  bool inlineMode() const override { return false; }
  std::string getStops(std::uint32_t n) override;
  float checkClearStatus(SDocParser& parser) override;
  void setupOwnTopicLevels(SDocParser& parser, std::uint32_t level) override;
  std::uint32_t topicLevelForNext(std::uint32_t) const override { return topicLevel_; }
  void setupTopicLevelsByRef(SDocParser& parser) override;
  // The serials of views to take off the page (a block whose variables were all
  // missing hides itself), then the commits of what was placed since the last one.
  std::vector<std::string> commit() override;
  // One pass: the block's view (made on the first call of the pass) with one more line
  // or child placed in it.
  TView* doMeasure(SDocParser& parser) override;
  TPDFObject* getLastFollowingObject(FollowNext followNext) override;
  std::uint32_t breakModel(FollowNext followNext, std::vector<std::string>& ids) override;
  void reset(bool withNext, bool deep) override;
  bool revert(std::vector<std::string>& ids) override;

  // ---- Operations added by the block model ----
  // "[" tag "@id='..'" "@class='..'" "@style='..'" "]", the parts present only.
  virtual std::string identity() const;
  virtual std::string getContentStringText() const;
  virtual const std::string& link() const { return extras().link; }
  virtual const std::string& linkref() const { return extras().linkref; }
  // The name under which the block is a link target (its linkref; the serial when it has
  // none, kept from then on). A block without view (reset, or never measured) still
  // answers it.
  virtual std::string getTitleReferenceAsLink2Gn();
  virtual const std::string& tagged() const { return extras().tagged; }
  virtual const std::string& lang() const { return extras().lang; }
  // 1 under a parent that is no block model, else the parent's depth + 1.
  virtual std::uint32_t deep() const;
  virtual std::uint32_t topicLevel() const { return topicLevel_; }
  virtual void topicLevel(std::uint32_t level) { topicLevel_ = level; }
  virtual const std::string& getHeadingNumber() const { return extras().headingNumber; }
  virtual TView* view() const { return view_.get(); }
  virtual void generateHeadingNumberingWords2Title(SDocParser& parser);
  // Makes the view of the pass; false when it already exists.
  virtual bool prepareView(SDocParser& parser);
  virtual bool isReMeasurable() { return true; }
  virtual PageBreak pageBreak();
  virtual void checkPageBreak(SDocParser& parser);
  virtual bool noVarMatch();
  virtual THyphenator* _getHyphenator();
  virtual std::int32_t tryAgain() { return ++tries_; }
  virtual std::int32_t tried() const { return tries_; }
  // The break attempts during which the block is kept together. "no" keeps it whole when it
  // moves on once; one that does not fit even an empty page is broken all the same, or
  // what lies past the page's end would be lost.
  std::int32_t keepTogetherTries();
  // Tells once that a block meant never to break is broken after all.
  void noteBrokenThoughKept();
  // After enough break attempts a block taller than the whole layout is split after all.
  virtual bool forceACompromise();
  // Records an inline object for the block's next commit: once, and not when committed.
  virtual void addCommitingList(TPDFObject* object);
  // A block placed whole whose pages are all drawn lets go of what nothing reads again:
  // a paragraph of plain text (text runs only, no copy of a repeated block) its runs, their
  // text and words; a list or table of plain content (no ids, links, numbers or variables)
  // its items or its rows; a topic does so for its blocks but its title. The block itself
  // stays (its serial, its links, its place among its siblings). False when nothing went.
  bool releasePlacedText();
  // The model of the first element named `name` among the data node's children, `levels`
  // block levels up (0: this model's own data node), built with its content; null when none.
  virtual TPDFObjectPtr getXPathModelChild(const std::string& name, std::int32_t levels, TPDFObject* parent);
  virtual _xmlNode* selectXmlNodeByXPath(const std::string& name, std::int32_t levels);
  virtual void setXPathNode(_xmlNode* node) { xpathNode_ = node; }
  virtual void incNoVarMatch() { ++noVarMatchCount_; }
  virtual std::uint64_t objectIterator() const { return objectIterator_; }
  virtual void _saveTabStops();

  bool isRepeatCopy() const { return repeat_; }
  const std::vector<TPDFObject*>& commitingList() const { return commitingList_; }
  std::int32_t noVarMatchCount() const { return noVarMatchCount_; }
  const std::vector<std::string>& stops() const { return extras().stops; }
  // Whether the element's style numbers its topics ("use-topic-levels"; on for topics).
  bool usesTopicLevels();

protected:
  TLinks* links();
  void clearCommitingList();
  // Takes a newly made view as this pass's view: position, layout and size.
  void adoptView(TView* v);
  // The start every block's view shares: the block's hyphenator and tab stops are taken,
  // and the view it is measured into is answered (an error when there is none).
  TView* _beginView(SDocParser& parser);
  // A view taller than the whole layout, below other content, would stand over the
  // page's end: it starts a page instead.
  void _breakBeforeIfOverSized(TView* v, SDocParser& parser);
  // A break after the block is done once its last part stands on a page: when that part
  // is taken back, the break is asked for again.
  void _breakAfterAgain();
  // A topic's title points its outline entry at the view (done on this pass).
  void _markBookmark(TView* own);
  // The data nodes that "select" names for this element.
  std::vector<_xmlNode*> selectedNodes(_xmlNode* node);

  // What few blocks have, kept apart so that a plain paragraph does not carry it.
  struct SExtras {
    std::string link;
    std::string linkref;
    std::string tagged;
    std::string lang;
    std::string headingNumber;
    std::vector<std::string> stops;
    std::unique_ptr<std::unordered_set<TPDFObject*>> commitingSet;
    // The heading number words of a title, handed to its text through the parser.
    std::unique_ptr<TWordCollection> headingWords;
  };
  // Empty ones where the block has none.
  const SExtras& extras() const;
  SExtras& extrasToSet();

  TViewStyle* viewStyle_ = nullptr;
  TViewRef view_;
  std::uint64_t objectIterator_ = 0;
  _xmlNode* xpathNode_ = nullptr;
  // In the order recorded; the set (in the extras), made once the list is long, keeps a
  // paragraph of many inline objects linear.
  std::vector<TPDFObject*> commitingList_;
  std::int32_t tries_ = 0;
  std::uint32_t topicLevel_ = 0;
  std::int32_t noVarMatchCount_ = 0;
  bool repeat_ = false;
  bool pageBreakDone_ = false;
  bool brokenThoughKept_ = false;
  std::unique_ptr<SExtras> extras_;
};
