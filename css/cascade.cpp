// The cascade: which declarations apply to an element and the styles kept by element path.
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "commons/obj.h"
#include "commons/tags.h"
#include "commons/textutil.h"
#include "css/cssproperties.h"
#include "css/csspath.h"
#include "css/documentstyle.h"
#include "css/style.h"

namespace {

constexpr int kInlinePriority = 99999;
constexpr int kIdPriority = 89000;
constexpr int kClassPriority = 88000;
constexpr int kAttributePriority = 80000;
// Distinct element steps a sheet keeps taken apart (a few hundred bytes each).
constexpr std::size_t kMaxCachedSteps = 1u << 16;

void append(std::vector<std::string>& to, const std::vector<std::string>& from) {
  to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

void TCSSPath::_filterProperties(TObject* obj, const TElementPath& path, TPriorityBuckets& buckets,
                                 TPseudoMap& pseudo, std::vector<std::string>& pseudoList) {
  for (const auto& rule : rules_) {
    const int score = rule->pathMatch(obj, path);
    if (score <= 0) continue;
    const std::string pc = trimRight(rule->pseudoClass());
    if (!pc.empty()) {
      auto it = pseudo.find(pc);
      if (it == pseudo.end()) {
        pseudoList.push_back(pc);
        it = pseudo.emplace(pc, std::vector<std::string>{}).first;
      }
      append(it->second, rule->list());
      continue;
    }
    // The flags are those the match just left on the rule.
    int priority = score;
    if (rule->hasIDValue())
      priority = kIdPriority;
    else if (rule->classesIncluded())
      priority = kClassPriority;
    else if (rule->hasAttributes())
      priority = kAttributePriority;
    append(buckets[priority], rule->list());
  }
}

std::unique_ptr<TStyle> TCSSPath::_makeStyle(TObject* obj, TPriorityBuckets& buckets) {
  std::unique_ptr<TStyle> style = createStyle(obj ? obj->tag() : Tag::Document);
  if (!style) return nullptr;
  if (obj && obj->parent()) style->parent(obj->parent()->css(true));
  if (!buckets.empty()) {
    std::vector<std::string> all;
    // Highest priority first: the store keeps the first value of a property.
    for (auto it = buckets.rbegin(); it != buckets.rend(); ++it) append(all, it->second);
    style->addProperties(std::move(all));
  }
  return style;
}

TStyle* TCSSPath::_createStyleByPropertiesList(TObject* obj, TPriorityBuckets& buckets) {
  std::unique_ptr<TStyle> made = _makeStyle(obj, buckets);
  TStyle* style = made.get();
  adopt(std::move(made));
  return style;
}

namespace {
bool isVariant(TBaseStyle* style) {
  const TStyle* s = dynamic_cast<const TStyle*>(style);
  return s && s->isPseudoVariant();
}

// A copy of the style rebuilt for the pseudo-classes the element stands in.
std::unique_ptr<TBaseStyle> rebuiltCopy(const TBaseStyle& style, TObject* obj) {
  std::unique_ptr<TBaseStyle> made = style.copy();
  if (!made) return nullptr;
  made->rebuild(obj);
  if (TStyle* s = dynamic_cast<TStyle*>(made.get())) s->markPseudoVariant();
  return made;
}

// Style lookups running on this thread: only the outermost one walks the ancestors.
thread_local int t_lookups = 0;

struct SLookupGuard {
  SLookupGuard() { ++t_lookups; }
  ~SLookupGuard() { --t_lookups; }
  SLookupGuard(const SLookupGuard&) = delete;
  SLookupGuard& operator=(const SLookupGuard&) = delete;
  bool outermost() const { return t_lookups == 1; }
};

// Asks the ancestors' cached styles from the top down. Each of them then finds its own
// parent's style kept already, so a deep element asked first never stacks one lookup per
// level (with its matching state) on the way up.
bool fetchAncestors(TObject* obj) {
  if (!obj->parent()) return false;
  std::vector<TObject*> chain;
  for (TObject* up = obj->parent(); up; up = up->parent()) chain.push_back(up);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->css(true);
  return true;
}
}  // namespace

TBaseStyle* TCSSPath::_checkPseudoClassStyle(TBaseStyle* style, TObject* obj, bool store) {
  if (!style || !obj) return style;
  std::vector<std::string> names = style->pseudoTest(obj);
  if (names.empty()) return style;
  obj->setPseudoClasses(names);
  ++pseudoChanges_;
  const std::string key = obj->endPath(true);
  if (store) {
    // One path with the same pseudo-classes always rebuilds to the same variant: reuse it
    // instead of making a copy per element.
    auto found = styles_.find(key);
    if (found != styles_.end() && isVariant(found->second)) return found->second;
  }
  std::unique_ptr<TBaseStyle> made = rebuiltCopy(*style, obj);
  if (!made) return style;
  TBaseStyle* variant = adopt(std::move(made));
  if (store) styles_[key] = variant;
  return variant;
}

std::unique_ptr<TStyle> TCSSPath::_computeStyle(TObject* obj, const std::string& key) {
  // The parent's style first: nothing of this element's matching is held meanwhile.
  if (TObject* up = obj->parent()) up->css(true);
  TPriorityBuckets buckets;
  TPseudoMap pseudo;
  std::vector<std::string> pseudoList;
  {
    // A path with pseudo-classes that names none is the path without them as well.
    const bool plain = !key.empty() && key.find(':', 1) == std::string::npos;
    const std::string withoutPseudo = plain ? std::string() : obj->endPath(false);
    // Only the outermost lookup may empty the cache: no path of this sheet is in use then.
    if (!elementSteps_) elementSteps_ = std::make_unique<SElementSteps>();
    else if (t_lookups == 1 && elementSteps_->steps.size() > kMaxCachedSteps) elementSteps_->steps.clear();
    const TElementPath path(plain ? key : withoutPseudo, TElementPath::Borrow::Text, elementSteps_->steps);
    _filterProperties(obj, path, buckets, pseudo, pseudoList);
  }
  std::vector<std::string> inlineDecls = obj->getInlineStyleProperties();
  if (!inlineDecls.empty()) append(buckets[kInlinePriority], inlineDecls);
  std::unique_ptr<TStyle> style = _makeStyle(obj, buckets);
  if (style && !pseudoList.empty()) style->setPseudoProperties(std::move(pseudo), std::move(pseudoList));
  return style;
}

TBaseStyle* TCSSPath::fetchStyleForObject(TObject* obj) {
  if (!obj) return nullptr;
  const SLookupGuard guard;
  std::string key = obj->endPath(true);
  auto found = styles_.find(key);
  if (found != styles_.end()) return _checkPseudoClassStyle(found->second, obj, true);
  const std::uint64_t changes = pseudoChanges_;
  if (guard.outermost() && fetchAncestors(obj) && changes != pseudoChanges_) {
    // An ancestor took on pseudo-classes on the way, which its step in the path shows.
    key = obj->endPath(true);
    found = styles_.find(key);
    if (found != styles_.end()) return _checkPseudoClassStyle(found->second, obj, true);
  }
  std::unique_ptr<TStyle> made = _computeStyle(obj, key);
  if (!made) return nullptr;
  TStyle* style = made.get();
  adopt(std::move(made));
  styles_[key] = style;
  return _checkPseudoClassStyle(style, obj, true);
}

TBaseStyle* TCSSPath::fetchStyleForObjectNoCache(TObject* obj) {
  if (!obj) return nullptr;
  const SLookupGuard guard;
  if (guard.outermost()) fetchAncestors(obj);
  std::unique_ptr<TBaseStyle> style = _computeStyle(obj, std::string());
  if (!style) return nullptr;
  std::vector<std::string> names = style->pseudoTest(obj);
  if (!names.empty()) {
    obj->setPseudoClasses(names);
    ++pseudoChanges_;
    if (std::unique_ptr<TBaseStyle> variant = rebuiltCopy(*style, obj)) style = std::move(variant);
  }
  // The sheet keeps the last two answers for each element: one may be compared with the
  // next, and repeated lookups of one element do not pile up.
  SUncachedStyles& kept = uncached_[obj];
  kept.styles[kept.next] = std::move(style);
  TBaseStyle* answer = kept.styles[kept.next].get();
  kept.next ^= 1;
  return answer;
}

void TCSSPath::forgetUncached(const TObject* obj) { uncached_.erase(obj); }

bool TCSSPath::hasPseudoClassRules() const {
  // Rules are only ever added: each is looked at once.
  for (; !pseudoRules_ && rulesSeenForPseudo_ < rules_.size(); ++rulesSeenForPseudo_) {
    const TCSSProperties& rule = *rules_[rulesSeenForPseudo_];
    pseudoRules_ = !rule.pseudoClass().empty() || rule.path().find(':') != std::string::npos;
  }
  return pseudoRules_;
}

namespace {
bool sameStyle(const TStyle& a, const TStyle& b) {
  return typeid(a) == typeid(b) && a.tag() == b.tag() && a.parent() == b.parent() && a.path() == b.path() &&
         a.text() == b.text() && a.rawProperties() == b.rawProperties() && a.getProperties() == b.getProperties() &&
         a.pseudoNames() == b.pseudoNames() && a.pseudoProperties() == b.pseudoProperties() &&
         a.docChild() == b.docChild() && a.docNext() == b.docNext();
}
}  // namespace

TDocumentStyle* TCSSPath::rootStyle() {
  std::unique_ptr<TStyle> made = createStyle(Tag::Document);
  TDocumentStyle* doc = dynamic_cast<TDocumentStyle*>(made.get());
  if (!doc) return nullptr;
  const TElementPath path("/document/");
  std::vector<std::string> all;
  for (const auto& rule : rules_)
    if (rule->pathMatch(nullptr, path) != 0) append(all, rule->list());
  doc->addProperties(all, true);
  // Asked again while neither the rules nor the style it gave changed, the sheet answers
  // the same style instead of keeping one more.
  if (root_ && sameStyle(*root_, *doc)) return root_;
  adopt(std::move(made));
  root_ = doc;
  return doc;
}

TBaseStyle* TCSSPath::addStyle(std::unique_ptr<TBaseStyle> style, const std::string& name) {
  if (!style) return name.empty() ? nullptr : getStyle(name);
  if (name.empty()) return adopt(std::move(style));
  auto found = styles_.find(name);
  if (found != styles_.end()) return found->second;  // the given style is not used: it goes
  TBaseStyle* given = adopt(std::move(style));
  styles_[name] = given;
  given->setPath(name);
  return given;
}

std::size_t TCSSPath::keptStyleCount() const {
  std::size_t n = owned_.size();
  for (const auto& [obj, kept] : uncached_) {
    (void)obj;
    n += (kept.styles[0] ? 1 : 0) + (kept.styles[1] ? 1 : 0);
  }
  return n;
}

TBaseStyle* TCSSPath::getStyle(const std::string& name) {
  if (name.empty()) return nullptr;
  auto found = styles_.find(name);
  return found == styles_.end() ? nullptr : found->second;
}

TBaseStyle* TCSSPath::findStyleForObject(const std::string& text) {
  auto found = styles_.find(text);
  return found == styles_.end() ? nullptr : found->second;
}

bool TCSSPath::isStylePathInited(const std::string& text) { return styles_.count(text) != 0; }

std::vector<TStyle*> TCSSPath::getListOfTextStyles() {
  std::vector<TStyle*> out;
  for (const auto& [key, style] : styles_) {
    (void)key;
    if (TStyle* s = dynamic_cast<TStyle*>(style)) out.push_back(s);
  }
  return out;
}
