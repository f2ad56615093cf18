#pragma once
// The base of every element of the document model: the tree of model objects (parent,
// the list the object belongs to, children in document order), reading from libxml2,
// the computed style, the measuring state shared by all elements and the tree searches.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "commons/obj.h"
#include "pdf/document/xmlfuncs.h"

class TPDFDocument;
class TFrame;
class TRegion;
class TModel;
class TContentString;
class TTextStyle;
class TTypographyView;
class TView;
struct SDocParser;
// The style engine's follow-next keyword (its values come with the style engine).
enum class FollowNext : std::int32_t;

class TPDFObject : public TObject, public std::enable_shared_from_this<TPDFObject> {
public:
  // parent may be null (frames); container is the list the object will join with add().
  TPDFObject(TObject* parent, TPDFObjectList* container);
  ~TPDFObject() override;

  // ---- Overrides of the element base ----
  // With useCache the style is fetched once and kept; without, computed afresh and not kept.
  TBaseStyle* css(bool useCache) override;
  bool pseudoTest(const std::string& pseudo) override;
  bool cssMatchWithPseudoClass(const std::string& pseudo) override;
  // Whether cssMatchWithPseudoClass tests the name (any other is always in force).
  static bool isKnownPseudoClass(std::string_view name);
  TPDFObject* parent() const override { return pdfParent_; }
  bool isFirst() const override;
  bool isLast() const override;
  std::uint64_t childIndex() const override { return index_; }

  // ---- Operations of the model, in their fixed order ----
  virtual const std::string& serial();
  // Copies of this element, one per data node its "select" names (none in the base).
  virtual std::vector<TPDFObjectPtr> createRepeatableModels(_xmlNode* node);
  virtual void thisIsRepeatableModel() {}
  virtual _xmlNode* getXPathNode() const { return nullptr; }
  // Joins the container: index becomes its length, then the object is appended.
  virtual void add(_xmlNode* node);
  virtual bool notRepeatableModel() const { return true; }
  virtual std::string targetXPath() const { return ""; }
  virtual void parseXmlParams(_xmlNode* node);
  // Reads the element's content nodes as children; with withSiblings also the nodes
  // that follow it, into this object's container.
  virtual void parseXml(_xmlNode* node, std::uint64_t& count, bool withSiblings);
  // Reads the content nodes the element holds now as further children: the element's
  // content comes a run at a time as the parser goes, each run freed once read.
  void readMoreContent(_xmlNode* node, std::uint64_t& count);
  virtual TPDFObject* findNumberGeneratorByRef(const std::string& ref);
  virtual TPDFObject* findTitleByRef(const std::string& ref);
  virtual TPDFObject* nextMeasuringObject();
  virtual void restoreMeasuringObject(TPDFObject* object) { processing_ = object; }
  // Puts the object's inline content into the line (view); false when the line is
  // finished, measuring going on at this object on the next line. textStyle: the style
  // text content is split under (null: the line's).
  virtual bool doMeasureContents(SDocParser& parser, TTypographyView* view, TTextStyle* textStyle);
  virtual bool followNext(FollowNext) const { return false; }
  virtual bool isRepeatable() const { return false; }
  virtual bool doRepeatByXPath(std::uint32_t) const { return false; }
  virtual std::uint64_t cycles() const { return cycles_; }
  virtual float checkClearStatus(SDocParser& parser);
  virtual bool isMeasured() const;
  virtual bool isMeasuredSome() const { return cycles_ != 0; }
  virtual bool done();
  virtual bool isGoingToMeasured() const;
  virtual void forceMeasured();
  // Topic numbers of the object, its subtree and (for a first child) its following
  // siblings, walked in a loop.
  virtual void setupTopicLevels(SDocParser& parser, std::uint32_t level);
  // The object and its subtree only.
  virtual void setupOwnTopicLevels(SDocParser& parser, std::uint32_t level);
  // The level the next sibling is numbered from.
  virtual std::uint32_t topicLevelForNext(std::uint32_t level) const { return level; }
  virtual void setupTopicLevelsByRef(SDocParser& parser);
  virtual TPDFObject* searchRefObjectByLink(const std::string& link);
  virtual bool isCommitted() const { return committed_; }
  virtual std::vector<std::string> commit();
  virtual std::uint64_t maxCountMeasurements() { return 1; }
  // One pass: inline content makes the next line of its paragraph in the view being
  // filled and returns it; blocks make (or go on filling) their own view.
  virtual TView* doMeasure(SDocParser& parser);
  virtual bool inlineMode() const { return true; }
  virtual TPDFDocument* doc();
  virtual TPDFObject* getTopicTitle();
  virtual TRegion* mainRegion() const;
  virtual TRegion* region() const;
  virtual std::string getStops(std::uint32_t n);
  virtual TFrame* frame() const;
  virtual TModel* model() const;
  // The nearest list item up the tree; none past a table cell, whose lines are its own.
  virtual TModel* listIndex() const;
  virtual TPDFObject* child() const;
  virtual TPDFObject* lastNotCommittedChild();
  virtual void setProcessingObject(TPDFObject* object) { processing_ = object; }
  virtual TPDFObject* getProcessingObject() const { return processing_; }
  virtual TPDFObject* getLastFollowingObject(FollowNext) { return processing_; }
  virtual bool hasPreparedWords() const { return false; }
  virtual std::string getTextAsChain();
  virtual TPDFObject* lastChild() const;
  virtual TPDFObject* next() const;
  virtual TPDFObject* prev() const;
  virtual bool isBlock() const { return false; }
  virtual std::uint64_t childCount() const;
  virtual void resolveLinks(std::uint32_t, std::uint32_t) {}
  // How many earlier siblings must move with this object to the next column or page.
  virtual std::uint32_t breakModel(FollowNext, std::vector<std::string>&) { return 0; }
  virtual bool isBreakable() const { return true; }
  virtual void reset(bool withNext, bool deep);
  virtual bool revert(std::vector<std::string>& ids);
  virtual std::uint32_t getLineNumber() { return lineNumber_++; }
  virtual TPDFObjectList* container() const { return container_; }

  // ---- Kinds, answered by the classes themselves (no casts on hot paths) ----
  TPDFObject* asPdfObject() override { return this; }
  virtual TFrame* asFrame() { return nullptr; }
  virtual TRegion* asRegion() { return nullptr; }
  virtual TModel* asModel() { return nullptr; }
  virtual TContentString* asContentString() { return nullptr; }
  // A list item (the lists come with their own class).
  virtual bool isListItem() const { return false; }

  // ---- What the searches ask of each object on their way ----
  virtual bool isNumberGeneratorFor(const std::string&) { return false; }
  virtual bool isTitleFor(const std::string&) { return false; }
  virtual bool isLinkTargetFor(const std::string&) { return false; }
  // The text of the object and of its subtree (getTextAsChain adds the following siblings').
  virtual std::string chainText();

  const TPDFObjectList& children() const { return children_; }
  std::uint32_t sourceLine() const { return sourceLine_; }
  void setSourceLine(std::uint32_t line) { sourceLine_ = line; }
  // "Line N: Element 'tag': " for a message about this element ("" when its line is not
  // known), as the schema's messages name their place.
  std::string placeInDocument() const;
  bool progressCounted() const { return progressCounted_; }
  void setProgressCounted() { progressCounted_ = true; }

  // Reads a run of content nodes (document order) into the list under the parent:
  // every node becomes its object (a repeatable one its copies), which joins the list
  // and reads its own content. An element the factory refuses here is left out with a
  // warning, and reading goes on with the node after it.
  static void readNodes(const std::vector<_xmlNode*>& nodes, std::size_t from, TPDFObjectList* list,
                        TPDFObject* parent, std::uint64_t& count);

protected:
  // The first child of a parent carries the serial of all its siblings.
  const std::string& ownSerial();
  void resetChain(TPDFObject* first, bool deep);

  TPDFDocument* document_ = nullptr;
  TPDFObject* pdfParent_ = nullptr;
  TPDFObjectList* container_ = nullptr;
  TPDFObjectList children_;
  TPDFObject* processing_ = nullptr;
  std::string serial_;
  std::uint64_t index_ = 0;
  std::uint32_t lineNumber_ = 0;
  std::uint32_t sourceLine_ = 0;  // the element's line in the document; 0 when not read from one
  std::uint64_t cycles_ = 0;
  std::uint64_t committedCycles_ = 0;  // the passes of a block at its last commit
  bool measured_ = false;
  bool committed_ = false;
  bool progressCounted_ = false;
};
