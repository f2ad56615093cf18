/*
 * Joins link sources and targets through a common key, in two maps filled independently. A source
 * needs initLink first, whose returned key goes to setupLink; setupLinkRef takes the bare name and
 * adds the prefix itself. So "intro" becomes "@intro" on both sides, while a key passed as a name
 * would be filed under "@@intro".
 */
#include "pdf/document/links.h"

#include "commons/nonumber.h"

namespace {

// Mixing in the shifted seed makes the result depend on field order, which a plain xor would not.
void combine(std::size_t& seed, std::size_t v) { seed ^= v + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2); }

}  // namespace

// A NaN position equals nothing, itself included, so two default destinations compare unequal; an
// unknown target is told by page 0.
SLinkDestination::SLinkDestination() : position(kNoNumber) {}

std::size_t std::hash<SLinkObject>::operator()(const SLinkObject& o) const noexcept {
  std::size_t seed = std::hash<std::uint32_t>()(o.page);
  combine(seed, std::hash<SBoundsBox>()(o.box));
  combine(seed, std::hash<std::string>()(o.reference));
  return seed;
}

std::size_t std::hash<SLinkDestination>::operator()(const SLinkDestination& d) const noexcept {
  std::size_t seed = std::hash<std::uint32_t>()(d.page);
  combine(seed, std::hash<float>()(d.position));
  return seed;
}

std::string TLinks::initLink(const std::string& name) {
  std::string key = keyOf(name);
  sources_.try_emplace(key);
  return key;
}

std::uint32_t TLinks::getPageNumByLinkReference(const std::string& key) const {
  auto it = destinations_.find(key);
  return it == destinations_.end() ? 0 : it->second.page;
}

bool TLinks::setupLink(const std::string& key, std::uint32_t page, const SBoundsBox& box, float shift) {
  auto it = sources_.find(key);
  if (it == sources_.end()) return false;
  SBoundsBox shifted = box;
  // Only the top edge moves, and only in the stored copy: 100 with a shift of 20 becomes 120.
  shifted.top += shift;
  it->second.push_back(SLinkObject{page, shifted, key});
  return true;
}

bool TLinks::setupLinkRef(const std::string& name, std::uint32_t page, float position) {
  return destinations_.try_emplace(keyOf(name), page, position).second;
}

SLinkDestination TLinks::getDestination(const std::string& key) const {
  auto it = destinations_.find(key);
  return it == destinations_.end() ? SLinkDestination() : it->second;
}

std::vector<SLinkObject> TLinks::getLinksAt(std::uint32_t page) const {
  std::vector<SLinkObject> out;
  for (const auto& [key, list] : sources_)
    for (const auto& link : list)
      if (link.page == page) out.push_back(link);
  return out;
}
