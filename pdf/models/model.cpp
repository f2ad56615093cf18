/*
 * Takes a block element through its life: attributes are read, a block with a select is copied for
 * its data nodes, heading numbers are built from the levels of its ancestors, and doMeasure lays
 * the content out into a view. Measuring works at the child in processing_, which revert moves
 * back when placed content has to be taken off. commitingList_ remembers what was placed since the
 * last commit; commit empties it and revert resumes at its first entry. view_ is the piece now
 * being measured: reset and a split clear it, so the next prepareView starts another piece.
 */
#include "pdf/models/model.h"

#include <libxml/tree.h>

#include <algorithm>

#include "commons/errors.h"
#include "commons/log.h"
#include "commons/tags.h"
#include "commons/textutil.h"
#include "commons/xml/xmlfuncs.h"
#include "css/viewstyle.h"
#include "pdf/document/bookmark.h"
#include "pdf/document/document.h"
#include "pdf/document/links.h"
#include "pdf/production/docparser.h"
#include "pdf/hyphenation/hyphenator.h"
#include "pdf/production/layout.h"
#include "pdf/models/contentstring.h"
#include "pdf/models/region.h"
#include "pdf/views/regionview.h"
#include "pdf/words/wordcollection.h"
#include "pdf/words/wordspace.h"
#include "pdf/words/wordtab.h"
#include "pdf/words/wordtext.h"
#include "commons/progress.h"
#include "pdf/views/viewlength.h"

namespace {

// Raised while a TFollowersStay lives on this thread. In revert it makes a view that merely has
// child views count as content, so such a view is cut and kept instead of being reset.
thread_local bool t_followersStay = false;

bool styleBoolean(const std::string& text) {
  std::string lower = asciiLower(text);
  return lower == "true" || lower == "yes" || text == "1";
}

}  // namespace

// The former value is kept, not assumed false, so that guards can nest: the end of an inner guard
// leaves the flag raised for the outer one.
TFollowersStay::TFollowersStay() : before_(t_followersStay) { t_followersStay = true; }

TFollowersStay::~TFollowersStay() { t_followersStay = before_; }

bool TFollowersStay::held() { return t_followersStay; }

TModel::TModel(TObject* parent, TPDFObjectList* container) : TPDFObject(parent, container) {}

TModel::~TModel() = default;

// Reading never allocates: an element without extras answers with one shared empty set. Writers
// must go through extrasToSet, which gives the element a set of its own.
const TModel::SExtras& TModel::extras() const {
  static const SExtras none;
  return extras_ ? *extras_ : none;
}

TModel::SExtras& TModel::extrasToSet() {
  if (!extras_) extras_ = std::make_unique<SExtras>();
  return *extras_;
}

// A null or failed cast is not remembered as an answer, since viewStyle_ is tested before use: the
// next cached call asks the base again. With useCache false the field is neither read nor written,
// so a fresh style does not replace the cached one.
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
  if (hasAttribute("lang")) extrasToSet().lang = asciiLower(getAttribute("lang"));
  if (hasAttribute("link")) {
    std::string& link = extrasToSet().link;
    link = getAttribute("link");
    // The mark %% asks for a link made from the XPath of the data node. That node may not be set
    // yet while attributes are read, so the mark is left standing here and add() replaces it.
    if (link != "%%")
      if (TLinks* l = links()) link = l->initLink(link);
  }
  if (hasAttribute("linkref")) extrasToSet().linkref = getAttribute("linkref");
  if (tag() == Tag::Title && hasAttribute("tagged")) extrasToSet().tagged = getAttribute("tagged");
}

void TModel::add(_xmlNode* node) {
  TPDFObject::add(node);
  if (extras().link == "%%") {
    std::string path;
    if (xpathNode_) {
      path = g_xmlGetXPath(xpathNode_, true);
    } else if (TPDFObject* p = parent(); p && p->getXPathNode()) {
      // Without a data node of its own the element is addressed through its parent's. With the
      // parent at /a/b, a child index of 2 and the tag p, the path becomes /a/b/{2}p.
      path = g_xmlGetXPath(p->getXPathNode(), true) + "/{" + std::to_string(childIndex()) + "}" + tagName();
    }
    if (path.empty()) {
      TPDFDocument* d = doc();
      g_logExclamation(d ? d->log() : std::shared_ptr<TLog>(g_log),
                       "Can't define automatic link, because target xPath Xml node is missing");
    } else {
      TLinks* l = links();
      extrasToSet().link = l ? l->initLink(path) : TLinks::keyOf(path);
    }
  }
  // Unlike the link above, which prefers the data node in xpathNode_, an automatic linkref is the
  // path of the element's own node as handed to add().
  if (extras().linkref == "%%" && node) extrasToSet().linkref = g_xmlGetXPath(node, true);
}

// A copy made from a select still carries that attribute, so repeat_ is tested first; otherwise
// the copy would count as a pattern to be repeated again.
bool TModel::notRepeatableModel() const { return repeat_ || !hasAttribute("select") || getAttribute("select").empty(); }

std::string TModel::targetXPath() const { return notRepeatableModel() ? std::string() : getAttribute("select"); }

void TModel::parseXml(_xmlNode* node, std::uint64_t& count, bool withSiblings) {
  TPDFObject::parseXml(node, count, withSiblings);
  // Measuring starts at the first child. With no children this is null, which doMeasure uses to
  // recognise an empty text block.
  processing_ = child();
}

// A select that starts with a slash is looked up from the root of the document that node belongs
// to; a relative one starts at the parent's data node. Without such a base or root the result is
// empty, and so no copies are made.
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
  // Objects made for the copies are counted here and not in a caller's count, as the same XML node
  // is gone through once per data node.
  std::uint64_t privateCount = 0;
  for (_xmlNode* dataNode : data) {
    TPDFObjectPtr obj = g_xmlCreateObject(node, container_, parent(), privateCount);
    TModel* m = obj ? obj->asModel() : nullptr;
    if (!m) continue;
    // The order matters for what follows: the data node is set on the copy before it is handed
    // back, so that a later add() can build an automatic link from it and relative selects of its
    // children have a base.
    m->thisIsRepeatableModel();
    m->parseXmlParams(node);
    m->setXPathNode(dataNode);
    copies.push_back(std::move(obj));
  }
  return copies;
}

// Climbs the given number of model ancestors, then looks among the element children of that
// ancestor's data node. With levels 2 the grandparent does the search and also becomes the parent
// of the new object, replacing the one passed in. The first element of that name decides: if no
// object can be made from it, later ones are not tried. The object is handed to the caller and not
// added to children_ here.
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

// An empty tagged or linkref is ruled out before comparing; otherwise an empty ref would match any
// title that has neither.
bool TModel::isTitleFor(const std::string& ref) {
  if (tag() != Tag::Title) return false;
  const SExtras& e = extras();
  return (!e.tagged.empty() && ref == e.tagged) || (!e.linkref.empty() && ref == e.linkref);
}

bool TModel::isLinkTargetFor(const std::string& link) {
  const std::string& linkref = extras().linkref;
  return !linkref.empty() && link == "@" + linkref;
}

// Stops are numbered from 1. A number beyond the list, or an empty entry, is passed on to the
// parent: with the stops 20pt and an empty second one, stop 1 is 20pt here and stop 2 is whatever
// the ancestors give.
std::string TModel::getStops(std::uint32_t n) {
  const std::vector<std::string>& stops = extras().stops;
  if (n >= 1 && n <= stops.size() && !stops[n - 1].empty()) return stops[n - 1];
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
  // The serial is stored as the linkref, not just returned, so that isTitleFor recognises the
  // title by it and prepareView passes it to a view made afterwards.
  if (extras().linkref.empty()) extrasToSet().linkref = serial();
  if (TView* v = view()) v->updateLinkInfo(extras().link, extras().linkref, "");
  return extras().linkref;
}

// Order counts as much as uniqueness: revert resumes at the first entry and commit goes through
// them in turn, so the vector stays the real list and the set merely answers whether an object is
// in it. The set is built when a new object meets a list of 16 entries and must be dropped along
// with the list, or it would refuse objects that are no longer listed.
void TModel::addCommitingList(TPDFObject* object) {
  if (!object || object->isCommitted()) return;
  // Most lists hold a few objects: a look along them beats a set, which would keep its
  // buckets for every paragraph of the document.
  constexpr std::size_t kLookedAlong = 16;
  if (commitingList_.size() < kLookedAlong) {
    if (std::find(commitingList_.begin(), commitingList_.end(), object) != commitingList_.end()) return;
  } else {
    auto& set = extrasToSet().commitingSet;
    if (!set) set = std::make_unique<std::unordered_set<TPDFObject*>>(commitingList_.begin(), commitingList_.end());
    if (!set->insert(object).second) return;
  }
  commitingList_.push_back(object);
}

// A model without a model above it has depth 1, its child 2, and so on. Topic numbering relies on
// this: depth 2 is counted across the document, and heading number level n belongs to the ancestor
// of depth n + 1.
std::uint32_t TModel::deep() const {
  TPDFObject* p = parent();
  TModel* m = p ? p->asModel() : nullptr;
  // A template stands for its content, which is as deep as the template.
  if (m && m->tag() == Tag::Template) return m->deep();
  return m ? m->deep() + 1 : 1;
}

// The view style's own getters for these come with the text properties; until then the
// declarations are read from the store as those getters will read them.
void TModel::_saveTabStops() {
  // Stops from an earlier measuring go first, so a style without stops leaves none behind. The
  // test on extras_ avoids allocating a set just to clear it.
  if (extras_) extras_->stops.clear();
  if (TViewStyle* s = css(true); s && s->hasDProperty("stops")) extrasToSet().stops = s->getDArrayValues("stops");
}

bool TModel::usesTopicLevels() {
  TViewStyle* s = css(true);
  if (s && s->hasDProperty("use-topic-levels")) return styleBoolean(s->getDValue("use-topic-levels", "", 0, 0));
  return tag() == Tag::Topic;
}

// Once the allowed tries are used up, the element's own view decides and the content is not asked.
// Before that, or with a block-break below 1, the question goes down to the child being measured,
// and the answer is no when there is none.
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

// ---- Topic and heading numbers ----

void TModel::setupOwnTopicLevels(SDocParser& parser, std::uint32_t level) {
  // Zero means no level yet, so calling this again neither renumbers the element nor advances the
  // counter.
  if (topicLevel_ == 0) {
    // Without pseudo-class rules the cached style is the fresh one, and the heading number
    // below asks for it anyway: only pseudo-classes need a style made for this element.
    TPDFDocument* d = doc();
    TCSSPath* sheet = d ? d->cssPath() : nullptr;
    const bool uncached = !sheet || sheet->hasPseudoClassRules();
    TViewStyle* fresh = css(!uncached);
    // With parser.topicCounter at 2, the next element of depth 2 becomes topic 3. Deeper ones do
    // not touch the counter and take the level handed in plus one.
    if (fresh && fresh->useTopicLevels()) topicLevel_ = deep() == 2 ? ++parser.topicCounter : level + 1;
    // Kept for every element, the fresh style would cost a style per element till the end.
    if (uncached && fresh && sheet) sheet->forgetUncached(this);
  }
  generateHeadingNumberingWords2Title(parser);
  if (TPDFObject* c = child()) c->setupTopicLevels(parser, 0);
}

void TModel::setupTopicLevelsByRef(SDocParser& parser) {
  if (topicLevel_ == 0 && !extras().link.empty())
    if (TPDFDocument* d = doc())
      if (TPDFObject* found = d->searchRefObjectByLink(extras().link)) {
        // The level sits on the topics, not on their titles, so it is copied from parent to
        // parent. A title has to build its number again afterwards, because
        // generateHeadingNumberingWords2Title reads the levels of the ancestors.
        TPDFObject* fp = found->parent();
        TModel* foundParent = fp ? fp->asModel() : nullptr;
        TPDFObject* op = parent();
        TModel* ownParent = op ? op->asModel() : nullptr;
        if (foundParent && ownParent) {
          ownParent->topicLevel(foundParent->topicLevel());
          if (tag() == Tag::Title) generateHeadingNumberingWords2Title(parser);
        }
      }
  TPDFObject::setupTopicLevelsByRef(parser);
}

namespace {

bool isNumberingChar(char c) { return (c >= '1' && c <= '9') || c == 'N' || c == 'Z' || c == 'n' || c == 'z'; }

}  // namespace

// Each run of numbering characters in the format stands for one topic level, and the single
// character after it is its separator. For N.n the tokens are N at level 1 with a dot and n at
// level 2 with nothing. A title in a topic with level 3 and a subtopic with level 2 gets 3. from
// the first and 2 from the second, so 3.2. The format hide leaves the stored number untouched.
void TModel::generateHeadingNumberingWords2Title(SDocParser&) {
  TViewStyle* s = css(true);
  if (!s) return;
  const std::string format = s->headingNumberFormat();
  if (format == "hide") return;
  std::string number;
  struct SToken {
    std::string text;
    std::int32_t level = 0;
    std::string separator;
  };
  std::vector<SToken> tokens;
  std::int32_t looked = 0;
  for (std::size_t i = 0; i < format.size();) {
    if (!isNumberingChar(format[i])) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < format.size() && isNumberingChar(format[j])) ++j;
    const std::string t = format.substr(i, j - i);
    ++looked;
    auto it = std::find_if(tokens.begin(), tokens.end(), [&](const SToken& k) { return k.text == t; });
    if (it == tokens.end()) {
      const std::size_t at = format.find(t);
      const std::size_t after = at + t.size();
      tokens.push_back({t, looked, after < format.size() ? format.substr(after, 1) : std::string()});
    } else {
      it->level = looked;
    }
    i = j;
  }
  for (SToken& t : tokens) {
    for (TPDFObject* a = parent(); a && t.level != 0; a = a->parent()) {
      TModel* m = a->asModel();
      if (!m || m->tag() == Tag::Template) continue;
      // The outermost model has depth 1 and takes no part in the number, hence the minus one: a
      // topic right below it, of depth 2, answers to level 1.
      if (static_cast<std::int64_t>(m->deep()) - 1 == t.level) {
        number += std::to_string(m->topicLevel()) + t.separator;
      } else if (t.text[0] == 'z') {
        number += "0" + t.separator;
        t.level = 0;
      }
    }
  }
  // An empty number is written when extras exist, to clear an earlier one, but it is no reason to
  // allocate them.
  if (extras_ || !number.empty()) extrasToSet().headingNumber = std::move(number);
}

// ---- Measuring ----

THyphenator* TModel::_getHyphenator() {
  TViewStyle* s = css(true);
  if (!s || s->hyphens() == Hyphens::None) return nullptr;
  TPDFDocument* d = doc();
  if (!d) return nullptr;
  THyphenator* h = nullptr;
  const std::string& lang = extras().lang;
  if (!lang.empty()) h = d->hyphenator(lang);
  // The document's language steps in when the element names none. An element in another language
  // without patterns gets no hyphenator, so its words are not split by the rules of the document's
  // language.
  if (!h && (lang.empty() || lang == d->lang())) h = d->hyphenator(d->lang());
  if (!h || !h->isInitialized()) {
    const std::string& asked = lang.empty() ? d->lang() : lang;
    if (s->hyphens() == Hyphens::Auto && !asked.empty() && d->firstNotice("hyphenation\n" + asked))
      g_logExclamation(d->log(),
                       "No hyphenation patterns for the language '%s' (%s.json in resources/hyphenation/ of the "
                       "package or the home, or those that come with morvik): words are not hyphenated",
                       asked, asciiLower(asked));
    return nullptr;
  }
  // The hyphenator comes from the document while the method comes from this element's style, so
  // the method is set at each request.
  h->method(s->hyphenatorMethod());
  return h;
}

void TModel::adoptView(TView* v) {
  view_ = v;
  g_layoutResolveViewPosition(v);
  // doMeasure raises cycles_ before it asks for a view, so a view made in the second cycle or
  // later belongs to a block already begun. breakModel and revert look at this placement to avoid
  // starting such a block over.
  if (cycles_ >= 2) v->placement(Placement::Middle);
  v->initLayout();
  v->updateWidth();
  v->updateHeight();
  g_layoutCheckViewDimensionsForSpace(v);
}

TView* TModel::_beginView(SDocParser& parser) {
  // Set even when null, so that the hyphenator of the block measured before does not stay in force
  // for this one.
  parser.hyphenator = _getHyphenator();
  _saveTabStops();
  TView* parentView = parser.currentView;
  if (!parentView) throw TException("There is no view to measure the block <" + tagName() + "> into");
  return parentView;
}

// Makes a view just when there is none, so a block that is measured on in the same view keeps it.
// For a title with a number, the number and the gap after it are laid ready as words for the
// content to take up; this is skipped when the first child already has prepared words, which would
// otherwise be numbered a second time.
bool TModel::prepareView(SDocParser& parser) {
  if (view_) return false;
  TView* parentView = _beginView(parser);
  TViewStyle* style = css(true);
  TView* v = TView::create<TView>(parentView, tag(), serial(), style, 0.0f, 0.0f);
  adoptView(v);
  v->updateLinkInfo(extras().link, extras().linkref, extras().tagged);
  TPDFObject* first = child();
  if (tag() == Tag::Title && style && !extras().headingNumber.empty() && !(first && first->hasPreparedWords())) {
    auto& headingWords = extrasToSet().headingWords;
    headingWords = std::make_unique<TWordCollection>(style->fontKerning() != FontKerning::None);
    // The parser gets a bare pointer; the collection stays owned by the extras and has to outlive
    // its use there.
    parser.pendingWords = headingWords.get();
    parser.pushTextSpecByCSS(style, false);
    TPDFDocument* d = doc();
    auto number = std::make_shared<TWordText>(d, extras().headingNumber, parser.textSpecs, parser.link, parser.linkRef, true);
    headingWords->add(number);
    const SUnit gap = style->headingSpace();
    const Unit unit = viewlength::unitOf(gap);
    if (asciiLower(gap.text) == "auto" || gap.text.empty()) {
      headingWords->add(std::make_shared<TWordSpace>(d, parser.textSpecs, kNoNumber, false));
    } else if (unit == Unit::None) {
      // A gap without a unit is the number of a tab stop: 2 with a second stop of 40pt gives a tab
      // at 40. Comparing a value with itself is false for NaN, so an unreadable number or a stop
      // that is not set ends up as 0. A gap with a unit, such as 12pt, becomes a space of that
      // fixed width.
      const float n = viewlength::number(gap);
      const std::string stop = n == n && n >= 1.0f ? getStops(static_cast<std::uint32_t>(n)) : std::string();
      const float step = viewlength::pt(SUnit(stop));
      headingWords->add(std::make_shared<TWordTab>(d, step == step ? step : 0.0f, parser.textSpecs));
    } else {
      const float w = viewlength::pt(gap);
      headingWords->add(std::make_shared<TWordSpace>(d, parser.textSpecs, w == w ? w : 0.0f, true));
    }
    parser.popTextSpec();
  }
  return true;
}

// Moves the column below the children that the clear value names and that overlap the column. With
// left floats ending at 80 and 120, clear left gives 120. All of them are looked at, as the last
// one added need not reach lowest. The result is 0 when there is nothing to clear.
float TModel::checkClearStatus(SDocParser& parser) {
  TViewStyle* s = css(true);
  const Clear clear = s ? s->clear() : Clear::None;
  if (clear == Clear::None) return 0.0f;
  TView* current = parser.currentView;
  SLayout* l = current ? current->ptrLayout() : nullptr;
  SColumn* col = l ? l->column() : nullptr;
  if (!col) return 0.0f;
  float bottom = 0.0f;
  const std::vector<TView*>& children = current->childViews();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    TView* v = *it;
    if (!v->isOverlap(col->left, 0.0f, col->width, l->height)) continue;
    TViewStyle* vs = v->css();
    const Float f = vs ? vs->blockFloat() : Float::None;
    const bool counts = clear == Clear::All || (clear == Clear::Left && f == Float::Left) ||
                        (clear == Clear::Right && f == Float::Right) || (clear == Clear::Center && f == Float::Center);
    if (counts) bottom = std::max(bottom, v->dispTop() + v->dispHeight());
  }
  if (bottom > 0.0f) {
    col->resetTop(bottom);
    // The float lists of the cleared sides must follow the new top; otherwise text below would
    // still be narrowed by floats it has already passed.
    if (clear == Clear::Left || clear == Clear::All) col->leftFloats.reset(bottom);
    if (clear == Clear::Right || clear == Clear::All) col->rightFloats.reset(bottom);
    if (clear == Clear::Center || clear == Clear::All) col->centerFloats.reset(bottom);
  }
  return bottom;
}

TView* TModel::doMeasure(SDocParser& parser) {
  // Must come before prepareView, since adoptView tells a first piece from a later one by this
  // count.
  ++cycles_;
  if (!progressCounted_) {
    g_progressBar.progress();
    _saveTabStops();
    progressCounted_ = true;
  }
  // This and prepareView need the parent's view in parser.currentView, which is replaced by the
  // block's own view further down.
  checkClearStatus(parser);
  prepareView(parser);
  TView* own = view_.get();
  TViewStyle* style = css(true);
  if (!processing_ && cycles_ == 1 && isTextModel(tag()) && children_.empty()) {
    // An empty text block still shows one (empty) line.
    auto text = std::make_shared<TContentString>(this, &children_, std::string());
    text->add(nullptr);
    processing_ = text.get();
  }
  if (processing_ && own) {
    parser.beginWords();
    if (style) parser.pushTextSpecByCSS(style, false);
    parser.currentView = own;
    TView* v = processing_->doMeasure(parser);
    if (style) parser.popTextSpec();
    own->commitingView(v);
    // A floating child that does not fit the rest of the column is withdrawn completely: the view
    // is no longer offered for commit, the child is reset and its layout is taken off, so that it
    // can be measured afresh where there is room.
    if (v && v->viewMode() == ViewMode::Floating && !g_layoutIsFloatingViewFitInColumnSpace(v)) {
      own->commitingView(nullptr);
      processing_->reset(false, true);
      own->popLayout();
    }
  }
  checkPageBreak(parser);
  if (own && isGoingToMeasured()) {
    own->setDone();
    _markBookmark(own);
  }
  return own;
}

void TModel::_breakBeforeIfOverSized(TView* v, SDocParser& parser) {
  if (!v || !v->heightIsAbsoluteOverSized()) return;
  // At the very top of a column a break would gain nothing, as the view would be just as oversized
  // in the next one. It is asked for only when something already stands above.
  if (SLayout* l = v->ptrWorkingLayout(false))
    if (const SColumn* c = l->column(); c && c->position > 0.0f) parser.pageBreak = PageBreak::Before;
}

// Only a topic's title has an outline entry. Every view of the title that is done is
// marked: the one that stays on a page gives the entry its page and position (a title
// moved on to the next page with its text is measured again there).
void TModel::_markBookmark(TView* own) {
  if (tag() != Tag::Title) return;
  TPDFObject* p = parent();
  if (!p || p->tag() != Tag::Topic || p->child() != this) return;
  TPDFDocument* d = doc();
  SBookmark* tree = d ? d->bookmarksTree() : nullptr;
  if (!tree) return;
  const std::string key = serial();
  SBookmark* entry = tree->findWithSerial(key);
  if (!entry) {
    // The serial is random: the title and its line are what the author can find.
    g_logExclamation(d->log(), "%sBookmark not found for the topic's title '%s'", placeInDocument(),
                     getContentStringText());
    return;
  }
  const std::string text = getContentStringText();
  const std::string& number = extras().headingNumber;
  // Number and text are joined by a space, as in 3.2 Scope; if one of them is empty, the other
  // stands alone without a stray space.
  entry->title = number.empty() ? text : text.empty() ? number : number + " " + text;
  entry->position = own->paperTop();
  own->setInBookmarks();
}

// Answers a break once. A break before is given at the first call, a break after is held until the
// measuring of the block is coming to its end; pageBreakDone_ then silences further calls.
PageBreak TModel::pageBreak() {
  if (pageBreakDone_) return PageBreak::No;
  TViewStyle* s = css(true);
  const PageBreak pb = s ? s->pageBreak() : PageBreak::No;
  if (pb == PageBreak::Before) {
    pageBreakDone_ = true;
    return pb;
  }
  if (pb == PageBreak::After && isGoingToMeasured()) {
    pageBreakDone_ = true;
    return pb;
  }
  return PageBreak::No;
}

void TModel::_breakAfterAgain() {
  // Just the break after is armed again when a block is undone, because its end will be reached
  // once more. A break before stays done: armed again, it would send the block on from the new
  // page it was just moved to.
  if (!pageBreakDone_) return;
  TViewStyle* s = css(true);
  if (s && s->pageBreak() == PageBreak::After) pageBreakDone_ = false;
}

void TModel::checkPageBreak(SDocParser& parser) {
  const PageBreak pb = pageBreak();
  // No break leaves the parser's request alone, so one made by the content measured before is not
  // wiped out.
  if (pb != PageBreak::No) parser.pageBreak = pb;
}

// ---- Keeping together and breaking ----

TPDFObject* TModel::getLastFollowingObject(FollowNext followNext) {
  // Searched from the end, because the children measured last are the ones standing next to what
  // follows. Children not measured at all are passed over, as they have nothing placed.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    TPDFObject* c = it->get();
    TModel* m = c->asModel();
    if (!m || !(c->isMeasuredSome() || c->isMeasured())) continue;
    TViewStyle* s = m->css(true);
    const FollowNext f = s ? s->followNext() : FollowNext::No;
    if (f == FollowNext::Always || f == followNext) return c;
  }
  return nullptr;
}

namespace {

// The entry is removed as it is matched, so callers can end their walk back through the siblings
// once the list is empty.
bool takeSerial(std::vector<std::string>& ids, const std::string& serial) {
  auto it = std::find(ids.begin(), ids.end(), serial);
  if (it == ids.end()) return false;
  ids.erase(it);
  return true;
}

}  // namespace

// A negative block-break means keep whole and allows one try. Zero allows none and a positive
// value is itself the number of tries.
std::int32_t TModel::keepTogetherTries() {
  TViewStyle* s = css(true);
  const std::int32_t b = s ? s->blockBreak() : 0;
  return b < 0 ? 1 : b;
}

void TModel::noteBrokenThoughKept() {
  TViewStyle* s = css(true);
  if (!s || s->blockBreak() >= 0 || brokenThoughKept_) return;
  brokenThoughKept_ = true;
  TPDFDocument* d = doc();
  g_logInfo(d ? d->log() : std::shared_ptr<TLog>(g_log),
            "%sThe element %s cannot be kept whole (block-break: no): it does not fit an empty page part",
            placeInDocument(), identity());
}

// Decides whether the block splits or moves on whole. With block-break no the limit is 1: at try 1
// the block is reset to be measured elsewhere, at try 2 a placed block goes to revert, and if a
// piece of it stays the answer is 0. After a full reset, earlier siblings named in ids are reset
// too, so they move along with it; the result is how many.
std::uint32_t TModel::breakModel(FollowNext, std::vector<std::string>& ids) {
  const std::int32_t t = tryAgain();
  const std::int32_t b = keepTogetherTries();
  const std::string own = serial();
  TView* v = view_.get();
  TView* holder = v ? v->parentView() : nullptr;
  bool placed = holder && holder->countChildViewsWithSerialRecursively(own) > 0;
  // Without its view (taken back after a split) the page's main region still knows it.
  if (!placed)
    if (TRegion* main = mainRegion())
      if (TView* pageRoot = main->rootView()) placed = pageRoot->countChildViewsWithSerialRecursively(own) > 0;
  // A piece after the first: the model's beginning stands on an earlier page or column,
  // which a reset would measure and draw again.
  if (!placed && v && !isFirstPlace(v->placement())) placed = true;
  if (placed && t > b && !revert(ids)) return 0;
  reset(false, true);
  if (ids.empty()) return 0;
  std::uint32_t n = 0;
  for (TPDFObject* p = prev(); p && !ids.empty(); p = p->prev()) {
    TModel* m = p->asModel();
    if (!m) break;
    if (takeSerial(ids, m->serial())) {
      m->reset(false, true);
      ++n;
    }
  }
  return n;
}

// ---- Committing and undoing ----

namespace {

// Content that nothing looks up once drawn: no titles (the outline, quotes of them),
// numbers, variables, templates, images or canvases.
bool plainTag(Tag t) {
  switch (t) {
    case Tag::Table: case Tag::Columns: case Tag::Column: case Tag::Theader: case Tag::Tbody:
    case Tag::Tfooter: case Tag::Trow: case Tag::Entry: case Tag::Ul: case Tag::Ol: case Tag::Li:
    case Tag::P: case Tag::B: case Tag::I: case Tag::U: case Tag::H: case Tag::Sup: case Tag::Sub:
    case Tag::Inline: case Tag::Br: case Tag::Text:
      return true;
    default:
      return false;
  }
}

// The object and its subtree are plain: plain tags, no copy of a repeated block, and no
// attribute but a class or a style (an id or a link is a target found later).
bool plainSubtree(TPDFObject* top) {
  // A list of objects still to visit replaces recursion, so deeply nested content does not use up
  // the call stack.
  std::vector<TPDFObject*> todo{top};
  while (!todo.empty()) {
    TPDFObject* o = todo.back();
    todo.pop_back();
    if (!o || !plainTag(o->tag())) return false;
    if (TModel* m = o->asModel(); m && m->isRepeatCopy()) return false;
    for (const auto& [name, value] : o->attributes())
      if (name != "class" && name != "style") return false;
    for (const TPDFObjectPtr& c : o->children()) todo.push_back(c.get());
  }
  return true;
}

}  // namespace

// Frees the content of blocks that are completely measured and that nothing will look up later:
// paragraphs of bare text, plain lists and the rows of plain tables. A topic keeps its children
// and passes the request on to them. The answer tells whether anything was freed. Copies of a
// repeated block are left whole.
bool TModel::releasePlacedText() {
  if (repeat_ || children_.empty() || !isMeasured()) return false;
  switch (tag()) {
    case Tag::P:
      // A title's text is read again (quotes of it, the outline): only paragraphs here.
      for (const TPDFObjectPtr& c : children_)
        if (!c || !c->asContentString()) return false;
      break;
    case Tag::Topic: {
      bool released = false;
      // The call stands before the or: the other way round, the first success would keep the
      // remaining children from being asked.
      for (const TPDFObjectPtr& c : children_)
        if (TModel* m = c ? c->asModel() : nullptr) released = m->releasePlacedText() || released;
      return released;
    }
    case Tag::Ul: case Tag::Ol:
      if (!plainSubtree(this)) return false;
      break;
    case Tag::Table: {
      if (!plainSubtree(this)) return false;
      // The table keeps its columns and row groups, which it points to; the rows go.
      bool released = false;
      for (const TPDFObjectPtr& c : children_) {
        TModel* group = c ? c->asModel() : nullptr;
        if (!group || group->tag() == Tag::Columns || group->children_.empty()) continue;
        // processing_ and the group's commiting list hold bare pointers to the rows, so both are
        // cleared along with them.
        group->processing_ = nullptr;
        TPDFObjectList().swap(group->children_);
        group->clearCommitingList();
        released = true;
      }
      clearCommitingList();
      return released;
    }
    default:
      return false;
  }
  // Swapping with an empty temporary also gives back the storage of the list itself, which clear()
  // need not do.
  TPDFObjectList().swap(children_);
  clearCommitingList();
  return true;
}

void TModel::clearCommitingList() {
  commitingList_.clear();
  if (extras_) extras_->commitingSet.reset();
}


bool TModel::noVarMatch() {
  TViewStyle* s = css(true);
  const std::int32_t n = s ? s->hideNoVarMatch() : 0;
  return n >= 1 && noVarMatchCount_ == n;
}

// Collects the serials of finished blocks for which noVarMatch holds, this one first and then
// those reported by the objects placed since the last commit. Emptying the list afterwards sets
// the point that revert can go back to: what was committed is no longer its starting place.
std::vector<std::string> TModel::commit() {
  std::vector<std::string> out;
  if (isMeasured() && noVarMatch()) out.push_back(serial());
  for (TPDFObject* o : commitingList_) {
    std::vector<std::string> more = o->commit();
    out.insert(out.end(), more.begin(), more.end());
  }
  clearCommitingList();
  TPDFObject::commit();
  committedCycles_ = cycles_;
  return out;
}

// A deep reset takes the view out of the view tree as well; a shallow one just lets go of it, and
// what is drawn stays. In both cases the next prepareView makes a new view.
void TModel::reset(bool withNext, bool deep) {
  TPDFObject::reset(withNext, deep);
  clearCommitingList();
  if (deep) {
    if (TView* v = view_.get()) v->dropSelf();
    _breakAfterAgain();
  }
  view_ = nullptr;
}

// Takes back what was placed since the last commit. True means that the block can be taken up
// again as a whole, false that a piece stays or that it goes on from where it stopped. While tries
// are left the child views are flushed to keep the block together; after that, the base and the
// child in progress revert and the rest is cut.
bool TModel::revert(std::vector<std::string>& ids) {
  _breakAfterAgain();
  if (!commitingList_.empty()) {
    // Measuring goes on at the child that holds the first object placed since the last
    // commit: an object inside an inline element is no child of the block.
    TPDFObject* first = commitingList_.front();
    while (first->parent() && first->parent() != this) first = first->parent();
    processing_ = first->parent() == this ? first : commitingList_.front();
    clearCommitingList();
  }
  bool result = true;
  const std::int32_t t = tryAgain();
  const std::int32_t b = keepTogetherTries();
  TView* v = view_.get();
  if (b < t) {
    noteBrokenThoughKept();
    TPDFObject::revert(ids);
    result = false;
  } else if (v) {
    v->flushChildViews();
  }
  if (!v) return result;
  bool matched = false;
  if (processing_ && processing_->isMeasuredSome()) {
    if (processing_->revert(ids)) result = true;
    if (!processing_->isMeasuredSome()) {
      // Earlier siblings named in ids must not stay behind. If ids names a heading before the
      // paragraph just emptied, the heading's views are dropped, it is reset and processing_ moves
      // back to it, so both are measured again together. Siblings not named are passed over, and
      // one that is no model ends the walk.
      for (TPDFObject* p = processing_->prev(); p && p->asModel() && !ids.empty(); p = p->prev()) {
        const std::string ps = p->serial();
        if (!takeSerial(ids, ps)) continue;
        v->dropChildViewsWithSerial(ps, false);
        p->reset(false, true);
        processing_ = p;
        matched = true;
      }
    }
  }
  const bool content = v->hasContentsToBeRender() || (TFollowersStay::held() && v->hasChildViews());
  // A piece after the first that keeps nothing here goes on where it stopped: reset, the
  // model would measure and draw again the beginning that stands on an earlier page.
  const bool later = !isFirstPlace(v->placement());
  if (!content && !later && (matched || result)) {
    reset(false, true);
    return true;
  }
  if (!content && later) result = false;
  if (content) {
    v->cut();
    result = false;
  }
  // The finished piece stays in the view tree while the block lets go of it. That is why
  // breakModel has to search by serial to learn whether something of the block is already placed.
  v->finalize(isMeasured());
  view_ = nullptr;
  return result;
}
