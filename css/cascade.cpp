// The cascade: which declarations apply to an element and the styles kept by element path.
#include <utility>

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

TStyle* TCSSPath::_createStyleByPropertiesList(TObject* obj, TPriorityBuckets& buckets) {
  std::unique_ptr<TStyle> made = createStyle(obj ? obj->tag() : Tag::Document);
  if (!made) return nullptr;
  TStyle* style = made.get();
  adopt(std::move(made));
  if (obj && obj->parent()) style->parent(obj->parent()->css(true));
  if (!buckets.empty()) {
    std::vector<std::string> all;
    // Highest priority first: the store keeps the first value of a property.
    for (auto it = buckets.rbegin(); it != buckets.rend(); ++it) append(all, it->second);
    style->addProperties(std::move(all));
  }
  return style;
}

namespace {
bool isVariant(TBaseStyle* style) {
  const TStyle* s = dynamic_cast<const TStyle*>(style);
  return s && s->isPseudoVariant();
}
}  // namespace

TBaseStyle* TCSSPath::_checkPseudoClassStyle(TBaseStyle* style, TObject* obj, bool store) {
  if (!style || !obj) return style;
  std::vector<std::string> names = style->pseudoTest(obj);
  if (names.empty()) return style;
  obj->setPseudoClasses(names);
  const std::string key = obj->endPath(true);
  if (store) {
    // One path with the same pseudo-classes always rebuilds to the same variant: reuse it
    // instead of making a copy per element.
    auto found = styles_.find(key);
    if (found != styles_.end() && isVariant(found->second)) return found->second;
  }
  std::unique_ptr<TBaseStyle> made = style->copy();
  if (!made) return style;
  made->rebuild(obj);
  if (TStyle* s = dynamic_cast<TStyle*>(made.get())) s->markPseudoVariant();
  TBaseStyle* variant = adopt(std::move(made));
  if (store) styles_[key] = variant;
  return variant;
}

TStyle* TCSSPath::_computeStyle(TObject* obj) {
  TElementPath path(obj->endPath(false));
  TPriorityBuckets buckets;
  TPseudoMap pseudo;
  std::vector<std::string> pseudoList;
  _filterProperties(obj, path, buckets, pseudo, pseudoList);
  std::vector<std::string> inlineDecls = obj->getInlineStyleProperties();
  if (!inlineDecls.empty()) append(buckets[kInlinePriority], inlineDecls);
  TStyle* style = _createStyleByPropertiesList(obj, buckets);
  if (style && !pseudoList.empty()) style->setPseudoProperties(std::move(pseudo), std::move(pseudoList));
  return style;
}

TBaseStyle* TCSSPath::fetchStyleForObject(TObject* obj) {
  if (!obj) return nullptr;
  const std::string key = obj->endPath(true);
  auto found = styles_.find(key);
  if (found != styles_.end()) return _checkPseudoClassStyle(found->second, obj, true);
  TStyle* style = _computeStyle(obj);
  if (!style) return nullptr;
  styles_[key] = style;
  return _checkPseudoClassStyle(style, obj, true);
}

TBaseStyle* TCSSPath::fetchStyleForObjectNoCache(TObject* obj) {
  if (!obj) return nullptr;
  TStyle* style = _computeStyle(obj);
  if (!style) return nullptr;
  return _checkPseudoClassStyle(style, obj, false);
}

TDocumentStyle* TCSSPath::rootStyle() {
  std::unique_ptr<TStyle> made = createStyle(Tag::Document);
  TDocumentStyle* doc = dynamic_cast<TDocumentStyle*>(made.get());
  if (!doc) return nullptr;
  adopt(std::move(made));
  const TElementPath path("/document/");
  std::vector<std::string> all;
  for (const auto& rule : rules_)
    if (rule->pathMatch(nullptr, path) != 0) append(all, rule->list());
  doc->addProperties(all, true);
  return doc;
}

TBaseStyle* TCSSPath::addStyle(std::unique_ptr<TBaseStyle> style, const std::string& name) {
  if (!style) return name.empty() ? nullptr : getStyle(name);
  TBaseStyle* given = adopt(std::move(style));
  if (name.empty()) return given;
  auto found = styles_.find(name);
  if (found != styles_.end()) return found->second;
  styles_[name] = given;
  given->setPath(name);
  return given;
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
