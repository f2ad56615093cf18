// The style sheet's factory: one style class per element kind.
#include "commons/tags.h"
#include "css/csspath.h"
#include "css/style.h"

std::unique_ptr<TStyle> TCSSPath::createStyle(Tag tag) {
  return std::make_unique<TStyle>(this, tag);
}

std::vector<std::unique_ptr<TStyle>> TCSSPath::createDocStyles() {
  return {};
}
