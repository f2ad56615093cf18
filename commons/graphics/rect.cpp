#include "commons/graphics/rect.h"

#include <utility>

SRectangle::SRectangle() = default;

SRectangle::SRectangle(const SRectangle& o)
    : rect(o.rect),
      clipping(o.clipping),
      background(o.background),
      sides_(o.sides_ ? std::make_shared<TSideMap>(*o.sides_) : nullptr),
      corners_(o.corners_ ? std::make_shared<TCornerMap>(*o.corners_) : nullptr) {}

SRectangle& SRectangle::operator=(const SRectangle& o) {
  if (this != &o) assign(o);
  return *this;
}

SRectangle::SRectangle(SRectangle&& o)
    : rect(o.rect),
      clipping(o.clipping),
      background(std::move(o.background)),
      sides_(std::move(o.sides_)),
      sharedSides_(o.sharedSides_),
      corners_(std::move(o.corners_)) {
  o.background = SColor();
  o.sharedSides_ = false;
}

SRectangle& SRectangle::operator=(SRectangle&& o) {
  if (this != &o) {
    rect = o.rect;
    clipping = o.clipping;
    background = std::move(o.background);
    o.background = SColor();
    sides_ = std::move(o.sides_);
    sharedSides_ = o.sharedSides_;
    o.sharedSides_ = false;
    corners_ = std::move(o.corners_);
  }
  return *this;
}

TSideMap& SRectangle::ownSides() const {
  if (!sides_) sides_ = std::make_shared<TSideMap>();
  return *sides_;
}

TCornerMap& SRectangle::ownCorners() const {
  if (!corners_) corners_ = std::make_shared<TCornerMap>();
  return *corners_;
}

void SRectangle::assign(const SRectangle& o) {
  rect = o.rect;
  clipping = o.clipping;
  background = o.background;
  // Shared from now on: the source's maps are made if it has none yet.
  o.ownSides();
  o.ownCorners();
  sides_ = o.sides_;
  sharedSides_ = o.sharedSides_;
  corners_ = o.corners_;
}

void SRectangle::shareSides(std::shared_ptr<const TSideMap> sides) {
  sides_ = std::const_pointer_cast<TSideMap>(std::move(sides));
  sharedSides_ = sides_ != nullptr;
}

void SRectangle::unshareSides() {
  sides_ = std::make_shared<TSideMap>(*sides_);
  sharedSides_ = false;
}

bool SRectangle::hasBackgrounds() const { return background.enabled() || clipping; }

namespace {

int equalSides(const TSideMap& s) {
  if (s.empty()) return 0;
  // The first side always counts, even one that equals nothing (a width without a number).
  auto it = s.begin();
  const SLine& first = it->second;
  int n = 1;
  for (++it; it != s.end(); ++it)
    if (it->second == first) ++n;
  return n;
}

}  // namespace

int SRectangle::borders() const {
  if (!sides_) return 0;
  if (!sharedSides_) return equalSides(*sides_);
  // A shared map never changes, and the cells of a table show one: its count is kept
  // with it (held, so that no other map takes its address) for the boxes that come next.
  thread_local std::shared_ptr<const TSideMap> lastShared;
  thread_local int lastCount = 0;
  if (lastShared != sides_) {
    lastCount = equalSides(*sides_);
    lastShared = sides_;
  }
  return lastCount;
}

int SRectangle::arcs() const {
  int n = 0;
  if (!corners_) return n;
  for (const auto& [key, corner] : *corners_)
    if (corner.type == CornerType::Arc) ++n;
  return n;
}

int SRectangle::sharps() const {
  int n = 0;
  if (!corners_) return n;
  for (const auto& [key, corner] : *corners_)
    if (corner.type == CornerType::Sharp) ++n;
  return n;
}

bool SRectangle::isVisible() const {
  return background.enabled() || (sides_ && !sides_->empty()) || hasCorners() || clipping;
}
