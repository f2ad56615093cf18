#include "pdf/models/pdfobject.h"

#include <libxml/tree.h>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <charconv>
#include <typeinfo>

#include "commons/errors.h"
#include "commons/log.h"
#include "commons/progress.h"
#include "commons/tags.h"
#include "commons/textutil.h"
#include "commons/xml/xmlfuncs.h"
#include "css/csspath.h"
#include "css/style.h"
#include "css/textstyles.h"
#include "pdf/production/docparser.h"
#include "pdf/production/layout.h"
#include "pdf/views/typographyview.h"
#include "pdf/document/document.h"
#include "pdf/production/frame.h"
#include "pdf/models/measurechain.h"
#include "pdf/models/model.h"
#include "pdf/models/region.h"

namespace {

// An element's serial: a number unique in the process behind a character that no XML
// text can hold, so no name written in a document can meet one. Its digits have a fixed
// width, so serials sort in the order they were made (links keyed by them are written in
// that order), and short enough to be kept inside the string itself: no heap block and no
// table of issued ones per element.
std::string newSerial() {
  static std::atomic<std::uint64_t> next{1};
  constexpr std::size_t kDigits = 14;
  std::string out(1 + kDigits, '0');
  out[0] = '\x1f';
  std::uint64_t n = next.fetch_add(1, std::memory_order_relaxed);
  for (std::size_t i = kDigits; i > 0 && n != 0; --i, n /= 10) out[i] = static_cast<char>('0' + n % 10);
  return out;
}

// The argument of "name(arg)": the text after the opening bracket up to the last
// closing one (or the end), trimmed.
std::string bracketArgument(const std::string& pseudo, std::size_t nameLength) {
  std::size_t open = pseudo.find('(', nameLength);
  if (open == std::string::npos) return "";
  std::size_t close = pseudo.rfind(')');
  std::size_t end = (close == std::string::npos || close < open) ? pseudo.size() : close;
  return trimBoth(std::string_view(pseudo).substr(open + 1, end - open - 1));
}

bool readWhole(const std::string& text, long long& out) {
  if (text.empty()) return false;
  const char* b = text.data();
  const char* e = b + text.size();
  if (*b == '+') ++b;
  auto [p, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && p == e && b != e;
}

bool nthChildMatches(const std::string& arg, std::uint64_t index) {
  long long k = 0;
  if (readWhole(arg, k)) return k >= 1 && index == static_cast<std::uint64_t>(k - 1);
  std::string lower = asciiLower(arg);
  if (lower == "even") return index % 2 == 1;
  if (lower == "odd") return index % 2 == 0;
  if (!lower.empty() && lower.back() == 'n' && readWhole(lower.substr(0, lower.size() - 1), k) && k >= 1)
    return (index + 1) % static_cast<std::uint64_t>(k) == 0;
  return true;
}

std::vector<std::string> splitBlanks(const std::string& text) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && isWhiteSpace(text[i])) ++i;
    std::size_t start = i;
    while (i < text.size() && !isWhiteSpace(text[i])) ++i;
    if (i > start) out.push_back(text.substr(start, i - start));
  }
  return out;
}

}  // namespace

TPDFObject::TPDFObject(TObject* parent, TPDFObjectList* container)
    : TObject(parent), pdfParent_(parent ? parent->asPdfObject() : nullptr), container_(container) {}

TPDFObject::~TPDFObject() = default;

// ---- Element base ----

TBaseStyle* TPDFObject::css(bool useCache) {
  TPDFDocument* d = doc();
  TCSSPath* sheet = d ? d->cssPath() : nullptr;
  if (!sheet) return nullptr;
  if (!useCache) return sheet->fetchStyleForObjectNoCache(this);
  if (!style_) style_ = sheet->fetchStyleForObject(this);
  return style_;
}

bool TPDFObject::pseudoTest(const std::string& pseudo) { return pseudo.empty() || cssMatchWithPseudoClass(pseudo); }

bool TPDFObject::cssMatchWithPseudoClass(const std::string& pseudo) {
  if (pseudo.empty()) return true;
  if (pseudo == "empty") return children_.empty();
  if (pseudo == "first-child") return index_ == 0;
  if (pseudo == "last-child") return next() == nullptr;
  if (pseudo == "only-child") return index_ == 0 && next() == nullptr;
  if (pseudo == "first-of-type") {
    if (!pdfParent_) return true;
    // Each scan stops at the nearest sibling of the same kind.
    for (TPDFObject* p = prev(); p; p = p->prev())
      if (p->tag() == tag()) return false;
    return true;
  }
  if (pseudo == "last-of-type") {
    for (TPDFObject* n = next(); n; n = n->next())
      if (n->tag() == tag()) return false;
    return true;
  }
  if (pseudo == "only-of-type") {
    if (!pdfParent_) return true;
    std::size_t same = 0;
    for (const auto& c : pdfParent_->children())
      if (c->tag() == tag() && ++same > 1) return false;
    return same == 1;
  }
  if (startsWith(pseudo, "nth-child")) return nthChildMatches(bracketArgument(pseudo, 9), index_);
  if (startsWith(pseudo, "has")) {
    std::string selector = bracketArgument(pseudo, 3);
    if (selector.empty()) return false;
    std::string tagName = TObject::getPlainTagName(selector, "*");
    std::vector<std::string> classes = TObject::getClassNames(selector);
    std::string id = TObject::getIDName(selector, false);
    bool found = false;
    for (const auto& c : children_) {
      if (tagName != "*" && c->tagName() != tagName) continue;
      if (!id.empty()) {
        if (c->hasAttribute("id") && "#" + c->getAttribute("id") == id) return true;
        if (classes.empty()) continue;
      } else if (classes.empty()) {
        return true;
      }
      for (const std::string& own : splitBlanks(c->getAttribute("class")))
        if (std::find(classes.begin(), classes.end(), "." + own) != classes.end()) found = true;
    }
    return found;
  }
  return true;
}

bool TPDFObject::isKnownPseudoClass(std::string_view name) {
  static constexpr std::string_view kKnown[] = {"empty",         "first-child",  "last-child", "only-child",
                                                "first-of-type", "last-of-type", "only-of-type", "nth-child",
                                                "has"};
  return std::find(std::begin(kKnown), std::end(kKnown), name) != std::end(kKnown);
}

bool TPDFObject::isFirst() const { return pdfParent_ && pdfParent_->child() == this; }

bool TPDFObject::isLast() const { return !container_ || index_ + 1 >= container_->size(); }

// ---- Tree ----

const std::string& TPDFObject::ownSerial() {
  if (serial_.empty()) serial_ = newSerial();
  return serial_;
}

const std::string& TPDFObject::serial() {
  if (!pdfParent_ || !pdfParent_->asModel()) return ownSerial();
  TPDFObject* first = pdfParent_->child();
  if (!first || first == this) return ownSerial();
  return first->serial();
}

std::vector<TPDFObjectPtr> TPDFObject::createRepeatableModels(_xmlNode*) { return {}; }

void TPDFObject::add(_xmlNode*) {
  if (!container_) return;
  index_ = container_->size();
  container_->push_back(shared_from_this());
}

void TPDFObject::parseXmlParams(_xmlNode* node) {
  copyAttributes(g_xmlGetAttributes(node));
  if (attributes_ && node)
    if (auto style = attributes_->find("style"); style != attributes_->end())
      if (TPDFDocument* d = doc())
        d->checkStyleAttribute(style->second, static_cast<std::uint32_t>(std::max(xmlGetLineNo(node), 1L)));
  if (node && node->name)
    setTag(str2Tag(reinterpret_cast<const char*>(node->name), pdfParent_ ? pdfParent_->tag() : Tag::Unknown));
}

std::string TPDFObject::placeInDocument() const {
  if (sourceLine_ == 0) return {};
  return "Line " + std::to_string(sourceLine_) + ": Element '" + tagName() + "': ";
}

void TPDFObject::readNodes(const std::vector<_xmlNode*>& nodes, std::size_t from, TPDFObjectList* list,
                           TPDFObject* parent, std::uint64_t& count) {
  // The list's room at once (a first reading only: a list that grows by runs keeps its
  // geometric growth).
  if (list && list->empty() && nodes.size() > from) list->reserve(nodes.size() - from);
  for (std::size_t i = from; i < nodes.size(); ++i) {
    _xmlNode* n = nodes[i];
    TPDFObjectPtr obj = g_xmlCreateObject(n, list, parent, count);
    if (!obj) {
      TPDFDocument* d = parent ? parent->doc() : nullptr;
      g_logExclamation(d ? d->log() : std::shared_ptr<TLog>(g_log),
                       "Element <%s> (line %d) cannot stand here and was left out",
                       g_xmlGetText(n->name), static_cast<int>(xmlGetLineNo(n)));
      continue;
    }
    obj->sourceLine_ = g_xmlLineOf(n);
    try {
      obj->parseXmlParams(n);
    } catch (const EConvertError& e) {
      throw EConvertError(obj->placeInDocument() + e.what());
    } catch (const TException& e) {
      if (typeid(e) != typeid(TException)) throw;
      throw TException(obj->placeInDocument() + e.what());
    }
    if (obj->notRepeatableModel()) {
      obj->add(n);
      obj->parseXml(n, count, false);
      // A block of the body is read whole: without copies that read the tree later, its
      // nodes would only take room while the rest of the document is read.
      if (parent && parent->tag() == Tag::RegionBody)
        if (TPDFDocument* d = parent->doc(); d && d->dropsReadText(n)) g_xmlDropChildren(n);
    } else {
      // The object made first only serves to make the copies; it is dropped here.
      for (const TPDFObjectPtr& copy : obj->createRepeatableModels(n)) {
        copy->sourceLine_ = obj->sourceLine_;
        copy->add(n);
        copy->parseXml(n, count, false);
      }
    }
  }
}

namespace {

// Entity references are not expanded (an entity may name a file, or multiply a small
// document without bound); their text is left out with a warning.
void warnEntityReferences(_xmlNode* node, TPDFObject* owner) {
  for (xmlNode* c = node ? node->children : nullptr; c; c = c->next) {
    if (c->type != XML_ENTITY_REF_NODE) continue;
    TPDFDocument* d = owner->doc();
    g_logExclamation(d ? d->log() : std::shared_ptr<TLog>(g_log),
                     "Entity reference '&%s;' (line %d) is not read into the document", g_xmlGetText(c->name),
                     static_cast<int>(xmlGetLineNo(c)));
  }
}

}  // namespace

void TPDFObject::parseXml(_xmlNode* node, std::uint64_t& count, bool withSiblings) {
  warnEntityReferences(node, this);
  readNodes(g_xmlContentNodes(node, tag()), 0, &children_, this, count);
  processing_ = child();
  if (withSiblings && node && node->parent) {
    std::vector<_xmlNode*> siblings = g_xmlContentNodes(node->parent, pdfParent_ ? pdfParent_->tag() : Tag::Unknown);
    auto it = std::find(siblings.begin(), siblings.end(), node);
    if (it != siblings.end())
      readNodes(siblings, static_cast<std::size_t>(it - siblings.begin()) + 1, container_, pdfParent_, count);
  }
}

void TPDFObject::readMoreContent(_xmlNode* node, std::uint64_t& count) {
  readNodes(g_xmlContentNodes(node, tag()), 0, &children_, this, count);
}

TPDFObject* TPDFObject::child() const { return children_.empty() ? nullptr : children_.front().get(); }

TPDFObject* TPDFObject::lastChild() const { return children_.empty() ? nullptr : children_.back().get(); }

TPDFObject* TPDFObject::next() const {
  if (!container_ || index_ + 1 >= container_->size() || (*container_)[index_].get() != this) return nullptr;
  return (*container_)[index_ + 1].get();
}

TPDFObject* TPDFObject::prev() const {
  if (!container_ || index_ == 0 || index_ >= container_->size() || (*container_)[index_].get() != this)
    return nullptr;
  return (*container_)[index_ - 1].get();
}

std::uint64_t TPDFObject::childCount() const { return children_.size(); }

TFrame* TPDFObject::frame() const {
  for (TPDFObject* p = pdfParent_; p; p = p->parent())
    if (TFrame* f = p->asFrame()) return f;
  return nullptr;
}

TRegion* TPDFObject::region() const {
  for (TPDFObject* p = pdfParent_; p; p = p->parent())
    if (TRegion* r = p->asRegion()) return r;
  return nullptr;
}

TRegion* TPDFObject::mainRegion() const {
  for (TPDFObject* p = pdfParent_; p; p = p->parent())
    if (TRegion* r = p->asRegion(); r && isMainRegion(r->tag())) return r;
  return nullptr;
}

TModel* TPDFObject::model() const {
  for (TPDFObject* p = pdfParent_; p; p = p->parent())
    if (TModel* m = p->asModel()) return m;
  return nullptr;
}

TModel* TPDFObject::listIndex() const {
  for (TPDFObject* p = pdfParent_; p; p = p->parent()) {
    if (p->isListItem()) return p->asModel();
    // A cell's or a canvas's text has lines of its own: an item's marker never stands
    // among them.
    if (p->tag() == Tag::Entry || p->tag() == Tag::Canvas) return nullptr;
  }
  return nullptr;
}

TPDFDocument* TPDFObject::doc() {
  if (!document_)
    if (TFrame* f = frame()) document_ = f->doc();
  return document_;
}

TPDFObject* TPDFObject::getTopicTitle() {
  for (TPDFObject* p = pdfParent_; p; p = p->parent()) {
    TModel* m = p->asModel();
    if (!m || !m->usesTopicLevels()) continue;
    for (TPDFObject* c = m->child(); c; c = c->next())
      if (c->tag() == Tag::Title) return c;
  }
  return nullptr;
}

std::string TPDFObject::getStops(std::uint32_t n) { return pdfParent_ ? pdfParent_->getStops(n) : std::string("5mm"); }

std::string TPDFObject::chainText() {
  std::string out = getNodeText();
  if (TPDFObject* c = child()) out += c->getTextAsChain();
  return out;
}

// The text of the object and its subtree, then of each following sibling's subtree.
std::string TPDFObject::getTextAsChain() {
  std::string out = chainText();
  for (TPDFObject* n = next(); n; n = n->next()) out += n->chainText();
  return out;
}

// ---- Searches: the subtree, then the following siblings' subtrees ----

namespace {

template <class Test>
TPDFObject* searchForward(TPDFObject* start, const Test& test) {
  for (TPDFObject* s = start; s; s = s->next()) {
    if (test(s)) return s;
    if (TPDFObject* c = s->child())
      if (TPDFObject* hit = searchForward(c, test)) return hit;
  }
  return nullptr;
}

}  // namespace

TPDFObject* TPDFObject::findNumberGeneratorByRef(const std::string& ref) {
  return searchForward(this, [&](TPDFObject* o) { return o->isNumberGeneratorFor(ref); });
}

TPDFObject* TPDFObject::findTitleByRef(const std::string& ref) {
  return searchForward(this, [&](TPDFObject* o) { return o->isTitleFor(ref); });
}

TPDFObject* TPDFObject::searchRefObjectByLink(const std::string& link) {
  return searchForward(this, [&](TPDFObject* o) { return o->isLinkTargetFor(link); });
}

// Handed on to the child, then to the following siblings; only a first child walks its
// siblings, so the chain is followed in a loop and every object is reached once.
void TPDFObject::setupTopicLevels(SDocParser& parser, std::uint32_t level) {
  setupOwnTopicLevels(parser, level);
  if (!isFirst()) return;
  std::uint32_t l = topicLevelForNext(level);
  for (TPDFObject* n = next(); n; n = n->next()) {
    n->setupOwnTopicLevels(parser, l);
    l = n->topicLevelForNext(l);
  }
}

void TPDFObject::setupOwnTopicLevels(SDocParser& parser, std::uint32_t level) {
  if (TPDFObject* c = child()) c->setupTopicLevels(parser, level);
}

void TPDFObject::setupTopicLevelsByRef(SDocParser& parser) {
  if (TPDFObject* c = child()) c->setupTopicLevelsByRef(parser);
  if (isFirst())
    for (TPDFObject* n = next(); n; n = n->next()) n->setupTopicLevelsByRef(parser);
}

// ---- Measuring state ----

bool TPDFObject::doMeasureContents(SDocParser&, TTypographyView*, TTextStyle*) { return true; }

float TPDFObject::checkClearStatus(SDocParser&) { return 0.0f; }

bool TPDFObject::isMeasured() const { return !processing_ && cycles_ != 0; }

bool TPDFObject::done() {
  if (isMeasured()) return true;
  processing_ = nullptr;
  ++cycles_;
  return isMeasured();
}

bool TPDFObject::isGoingToMeasured() const {
  if (isMeasured()) return true;
  if (cycles_ == 0 || !processing_ || processing_->next()) return false;
  return processing_->isGoingToMeasured();
}

void TPDFObject::forceMeasured() {
  ++cycles_;
  measured_ = true;
  processing_ = nullptr;
}

TPDFObject* TPDFObject::nextMeasuringObject() {
  if (processing_ && processing_->isMeasuredSome()) {
    processing_ = processing_->next();
    return processing_;
  }
  return nullptr;
}

namespace {

TPDFObject* firstNotCommitted(TPDFObject* start) {
  for (TPDFObject* s = start; s; s = s->next()) {
    if (!s->isCommitted()) return s;
    if (TPDFObject* c = s->child())
      if (TPDFObject* hit = firstNotCommitted(c)) return hit;
  }
  return nullptr;
}

}  // namespace

TPDFObject* TPDFObject::lastNotCommittedChild() {
  if (TPDFObject* hit = firstNotCommitted(child())) return hit;
  return firstNotCommitted(next());
}

std::vector<std::string> TPDFObject::commit() {
  if (processing_) {
    processing_->commit();
    if (processing_->isMeasured()) processing_ = processing_->next();
  }
  if (!processing_) committed_ = true;
  return {};
}

void TPDFObject::reset(bool withNext, bool deep) {
  processing_ = child();
  cycles_ = 0;
  committedCycles_ = 0;
  lineNumber_ = 0;
  if (TPDFObject* c = child(); c && c->isMeasuredSome()) c->reset(true, deep);
  // The following siblings measured in part, one after the other (no recursion along
  // the sibling chain: an element may have any number of children).
  if (withNext)
    for (TPDFObject* n = next(); n && n->isMeasuredSome(); n = n->next()) n->reset(false, deep);
  committed_ = false;
}

bool TPDFObject::revert(std::vector<std::string>& ids) {
  // A block's pass committed already stays on its page (a page break after a block inside
  // ends the page once it is placed): only a pass measured since is taken back.
  if (cycles_ == 0 || (cycles_ != committedCycles_ && --cycles_ == 0)) {
    reset(true, true);
    committed_ = false;
    return true;
  }
  // An inline element begun on an earlier line: what it placed on the line taken back
  // comes again, from its first child not committed (the earlier ones stand on committed
  // lines). A block reverts its children itself.
  TPDFObject* open = nullptr;
  if (!asModel())
    for (TPDFObject* c = child(); c && !open; c = c->next())
      if (!c->isCommitted()) open = c;
  if (open && open->isMeasuredSome()) {
    processing_ = open;
    open->revert(ids);
  }
  if (!processing_) processing_ = lastNotCommittedChild();
  if (TPDFObject* n = next(); n && n->isMeasuredSome()) n->reset(true, true);
  committed_ = false;
  return false;
}

// ---- Measuring inline content ----

TView* TPDFObject::doMeasure(SDocParser& parser) {
  ++cycles_;
  if (tag() != Tag::Text && !progressCounted_) {
    g_progressBar.progress();
    progressCounted_ = true;
  }
  TPDFObject* owner = parent();
  const std::uint32_t line = owner ? owner->getLineNumber() : getLineNumber();
  const bool first = line == 0;
  if (first) parser.lineOffset = 0.0f;
  // Style objects are shared per cascade entry: the cast is done once per line.
  auto* style = dynamic_cast<TTypographyStyle*>(css(true));
  TView* current = parser.currentView;
  if (!current) throw TException("There is no view to measure the text into");
  auto* view = TView::create<TTypographyView>(current, tag(), serial(), line, parser.lineOffset, style);
  view->fallbackFontSize(parser.textSpecs.font.size());
  g_layoutResolveViewPosition(view);
  const TBandLimits limits =
      current->isFloatAware() ? TBandLimits{} : g_layoutResolveBandLimitFromTypographyView(view);
  view->setupBandViews(limits, current);
  // Asked of every line beside floats: one whose first word no band takes reaches as far.
  // The floats found beside the line's whole height, as its limits were.
  if (!limits.empty())
    view->clearsFloats(current->floatsClearanceAt(g_layoutTypographyBandTop(view), g_layoutTypographyBandHeight(view)));
  if (first) view->textIndent(style ? style->textIndent() : 0.0f);
  measureChain(this, parser, view, style);
  view->dropBandsForFloats();
  view->stripEmptyBands();
  parser.lineOffset = view->getDescent();
  return view;
}
