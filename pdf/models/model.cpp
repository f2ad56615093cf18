#include "pdf/models/model.h"

#include <libxml/tree.h>

#include "commons/log.h"
#include "commons/tags.h"
#include "commons/textutil.h"
#include "commons/xml/xmlfuncs.h"
#include "css/viewstyle.h"
#include "pdf/document.h"
#include "pdf/links.h"
#include "pdf/models/contentstring.h"

namespace {

bool styleBoolean(const std::string& text) {
  std::string lower = asciiLower(text);
  return lower == "true" || lower == "yes" || text == "1";
}

}  // namespace

TModel::TModel(TObject* parent, TPDFObjectList* container) : TPDFObject(parent, container) {}

TModel::~TModel() = default;

TViewStyle* TModel::css(bool useCache) {
  if (useCache && viewStyle_) return viewStyle_;
  TViewStyle* s = dynamic_cast<TViewStyle*>(TPDFObject::css(useCache));
  if (useCache) viewStyle_ = s;
  return s;
}

TLinks* TModel::links() {
  TPDFDocument* d = doc();
  return d ? d->links() : nullptr;
}

void TModel::parseXmlParams(_xmlNode* node) {
  TPDFObject::parseXmlParams(node);
  if (hasAttribute("lang")) lang_ = asciiLower(getAttribute("lang"));
  if (hasAttribute("link")) {
    link_ = getAttribute("link");
    if (link_ != "%%")
      if (TLinks* l = links()) link_ = l->initLink(link_);
  }
  if (hasAttribute("linkref")) linkref_ = getAttribute("linkref");
  if (tag() == Tag::Title && hasAttribute("tagged")) tagged_ = getAttribute("tagged");
}

void TModel::add(_xmlNode* node) {
  TPDFObject::add(node);
  if (link_ == "%%") {
    std::string path;
    if (xpathNode_) {
      path = g_xmlGetXPath(xpathNode_, true);
    } else if (TPDFObject* p = parent(); p && p->getXPathNode()) {
      path = g_xmlGetXPath(p->getXPathNode(), true) + "/{" + std::to_string(childIndex()) + "}" + tagName();
    }
    if (path.empty()) {
      TPDFDocument* d = doc();
      g_logExclamation(d ? d->log() : std::shared_ptr<TLog>(g_log),
                       "Can't define automatic link, because target xPath Xml node is missing");
    } else {
      TLinks* l = links();
      link_ = l ? l->initLink(path) : TLinks::keyOf(path);
    }
  }
  if (linkref_ == "%%" && node) linkref_ = g_xmlGetXPath(node, true);
}

bool TModel::notRepeatableModel() const { return repeat_ || !hasAttribute("select") || getAttribute("select").empty(); }

std::string TModel::targetXPath() const { return notRepeatableModel() ? std::string() : getAttribute("select"); }

void TModel::parseXml(_xmlNode* node, std::uint64_t& count, bool withSiblings) {
  TPDFObject::parseXml(node, count, withSiblings);
  processing_ = child();
}

std::vector<_xmlNode*> TModel::selectedNodes(_xmlNode* node) {
  std::string select = getAttribute("select");
  if (select.empty()) return {};
  if (select[0] != '/') {
    std::vector<_xmlNode*> found;
    TPDFObject* p = parent();
    if (_xmlNode* base = p ? p->getXPathNode() : nullptr) g_xmlFetchNodesXPath(base, found, select);
    return found;
  }
  _xmlNode* root = node && node->doc ? xmlDocGetRootElement(node->doc) : nullptr;
  if (!root) return {};
  if (TPDFDocument* d = doc()) return d->selectFromRoot(root, select);
  std::vector<_xmlNode*> found;
  g_xmlFetchNodesXPath(root, found, select);
  return found;
}

std::vector<TPDFObjectPtr> TModel::createRepeatableModels(_xmlNode* node) {
  std::vector<TPDFObjectPtr> copies;
  if (repeat_ || !hasAttribute("select") || getAttribute("select").empty()) return copies;
  std::vector<_xmlNode*> data = selectedNodes(node);
  if (TPDFDocument* d = doc()) d->countRepeatCopies(data.size());
  std::uint64_t privateCount = 0;
  for (_xmlNode* dataNode : data) {
    TPDFObjectPtr obj = g_xmlCreateObject(node, container_, parent(), privateCount);
    TModel* m = obj ? obj->asModel() : nullptr;
    if (!m) continue;
    m->thisIsRepeatableModel();
    m->parseXmlParams(node);
    m->setXPathNode(dataNode);
    copies.push_back(std::move(obj));
  }
  return copies;
}

TPDFObjectPtr TModel::getXPathModelChild(const std::string& name, std::int32_t levels, TPDFObject* parent) {
  if (levels < 0) return nullptr;
  if (levels > 0) {
    TModel* up = this->parent() ? this->parent()->asModel() : nullptr;
    return up ? up->getXPathModelChild(name, levels - 1, up) : nullptr;
  }
  if (!xpathNode_) return nullptr;
  for (_xmlNode* c = xpathNode_->children; c; c = c->next) {
    if (c->type != XML_ELEMENT_NODE || g_xmlGetText(c->name) != name) continue;
    std::uint64_t privateCount = 0;
    TPDFObjectPtr obj = g_xmlCreateObject(c, parent ? parent->container() : nullptr, parent, privateCount);
    if (!obj) return nullptr;
    obj->parseXmlParams(c);
    obj->parseXml(c, privateCount, false);
    return obj;
  }
  return nullptr;
}

_xmlNode* TModel::selectXmlNodeByXPath(const std::string& name, std::int32_t levels) {
  if (levels < 0) return nullptr;
  if (levels > 0) {
    TModel* up = parent() ? parent()->asModel() : nullptr;
    return up ? up->selectXmlNodeByXPath(name, levels - 1) : nullptr;
  }
  if (!xpathNode_) return nullptr;
  for (_xmlNode* c = xpathNode_->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && g_xmlGetText(c->name) == name) return c;
  return nullptr;
}

bool TModel::isTitleFor(const std::string& ref) {
  if (tag() != Tag::Title) return false;
  if (!tagged_.empty()) return ref == tagged_;
  return !linkref_.empty() && ref == linkref_;
}

bool TModel::isLinkTargetFor(const std::string& link) { return !linkref_.empty() && link == "@" + linkref_; }

std::string TModel::getStops(std::uint32_t n) {
  if (n >= 1 && n <= stops_.size() && !stops_[n - 1].empty()) return stops_[n - 1];
  TPDFObject* p = parent();
  return p ? p->getStops(n) : std::string();
}

std::string TModel::identity() const {
  std::string out = "[" + tagName();
  if (hasAttribute("id")) out += "@id='" + getAttribute("id") + "'";
  if (hasAttribute("class")) out += "@class='" + getAttribute("class") + "'";
  if (hasAttribute("style")) out += "@style='" + getAttribute("style") + "'";
  return out + "]";
}

std::string TModel::getContentStringText() const {
  TPDFObject* c = child();
  return c && c->asContentString() ? c->getNodeText() : std::string();
}

// A title reached through a reference number may have been reset or never measured and
// have no view: its reference stands all the same (a view made later takes it).
std::string TModel::getTitleReferenceAsLink2Gn() {
  if (linkref_.empty()) linkref_ = serial();
  if (TView* v = view()) v->updateLinkInfo(link_, linkref_, "");
  return linkref_;
}

void TModel::addCommitingList(TPDFObject* object) {
  if (!object || object->isCommitted()) return;
  if (!commitingSet_.insert(object).second) return;
  commitingList_.push_back(object);
}

std::uint32_t TModel::deep() const {
  TPDFObject* p = parent();
  TModel* m = p ? p->asModel() : nullptr;
  return m ? m->deep() + 1 : 1;
}

// The view style's own getters for these come with the text properties; until then the
// declarations are read from the store as those getters will read them.
void TModel::_saveTabStops() {
  stops_.clear();
  if (TViewStyle* s = css(true); s && s->hasDProperty("stops")) stops_ = s->getDArrayValues("stops");
}

bool TModel::usesTopicLevels() {
  TViewStyle* s = css(true);
  if (s && s->hasDProperty("use-topic-levels")) return styleBoolean(s->getDValue("use-topic-levels", "", 0, 0));
  return tag() == Tag::Topic;
}

bool TModel::forceACompromise() {
  TViewStyle* s = css(true);
  const std::int32_t b = s ? s->blockBreak() : 0;
  if (b >= 1 && tries_ >= b) {
    TView* v = view_.get();
    return v && v->heightIsAbsoluteOverSized();
  }
  TPDFObject* p = processing_;
  TModel* m = p ? p->asModel() : nullptr;
  return m && m->forceACompromise();
}
