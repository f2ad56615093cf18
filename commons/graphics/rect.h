#pragma once
// A box rectangle and the decoration of a box: background, sides and corners.
#include "commons/graphics/color.h"
#include "commons/graphics/line.h"
#include "commons/nonumber.h"

#include <map>
#include <memory>
#include <string>

struct SRect {
  float left = kNoNumber;
  float top = kNoNumber;
  float width = kNoNumber;
  float height = kNoNumber;
};

// Found by the key as written ("T"), with no text made for each look-up.
using TSideMap = std::map<std::string, SLine, std::less<>>;      // keys "T", "R", "B", "L"
using TCornerMap = std::map<std::string, SCorner, std::less<>>;  // keys "LT", "RT", "RB", "LB"

// Copy construction copies the maps too; assignment ("=") is assign(): both rectangles
// share the same maps afterwards (from a temporary the maps are taken over).
struct SRectangle {
  SRect rect;
  bool clipping = false;  // drawing inside the box is clipped to it
  SColor background;

  SRectangle();
  SRectangle(const SRectangle& o);
  SRectangle& operator=(const SRectangle& o);
  // The source of a move is left with empty maps of its own.
  SRectangle(SRectangle&& o);
  SRectangle& operator=(SRectangle&& o);

  // A side map taken with shareSides() is copied before its first change here.
  TSideMap& sides() {
    if (sharedSides_) unshareSides();
    return ownSides();
  }
  const TSideMap& sides() const { return ownSides(); }
  TCornerMap& corners() { return ownCorners(); }
  const TCornerMap& corners() const { return ownCorners(); }

  // Rectangle, clipping and background copied; the side and corner maps shared.
  void assign(const SRectangle& o);
  // Shows a side map that other boxes show too and that nobody changes.
  void shareSides(std::shared_ptr<const TSideMap> sides);
  // The side map shown through shareSides(); null for a map of the rectangle's own.
  const TSideMap* sharedSides() const { return sharedSides_ ? sides_.get() : nullptr; }
  std::shared_ptr<const TSideMap> holdSharedSides() const { return sharedSides_ ? sides_ : nullptr; }

  bool hasBackgrounds() const;
  // 0 without sides; otherwise how many sides equal the first one the map visits, itself included.
  int borders() const;
  bool hasBorders() const { return borders() > 0; }
  int arcs() const;
  int sharps() const;
  bool hasCorners() const { return arcs() > 0 || sharps() > 0; }
  bool isVisible() const;

private:
  // The maps are made when first reached (most boxes of a page never have sides or
  // corners); until then the rectangle's own maps are empty.
  TSideMap& ownSides() const;
  TCornerMap& ownCorners() const;

  void unshareSides();

  mutable std::shared_ptr<TSideMap> sides_;
  bool sharedSides_ = false;  // sides_ is a map of shareSides()
  mutable std::shared_ptr<TCornerMap> corners_;
};
