// The cascade: which declarations apply to an element and the styles kept by element path.
#include "css/csspath.h"
#include "css/style.h"

TDocumentStyle* TCSSPath::rootStyle() { return nullptr; }
TBaseStyle* TCSSPath::getStyle(const std::string&) { return nullptr; }
std::vector<TStyle*> TCSSPath::getListOfTextStyles() { return {}; }
bool TCSSPath::isStylePathInited(const std::string&) { return false; }
TBaseStyle* TCSSPath::addStyle(std::unique_ptr<TBaseStyle> style, const std::string&) {
  return adopt(std::move(style));
}
TBaseStyle* TCSSPath::findStyleForObject(const std::string&) { return nullptr; }
TBaseStyle* TCSSPath::fetchStyleForObjectNoCache(TObject*) { return nullptr; }
TBaseStyle* TCSSPath::fetchStyleForObject(TObject*) { return nullptr; }
void TCSSPath::_filterProperties(TObject*, const TElementPath&, TPriorityBuckets&, TPseudoMap&,
                                 std::vector<std::string>&) {}
TStyle* TCSSPath::_createStyleByPropertiesList(TObject*, TPriorityBuckets&) { return nullptr; }
TBaseStyle* TCSSPath::_checkPseudoClassStyle(TBaseStyle* style, TObject*, bool) { return style; }
