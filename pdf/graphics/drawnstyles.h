#pragma once
// What the drawing walk asks of its views' styles, kept for the page being drawn: the
// lines of a paragraph share its style, and most blocks share theirs, so an answer is
// read from a style once a page instead of once a view. Each answer is read the first
// time it is asked, where the walk always asked it, so a declaration that a reading drops
// is told of at the same point as before.
#include <array>
#include <cstdint>
#include <string>

#include "css/consts.h"

class TViewStyle;

class TDrawnStyles {
public:
  // The styles may go with the views of the page drawn before.
  void forget() { ++generation_; }

  Display display(TViewStyle* s);
  std::int32_t zIndex(TViewStyle* s);
  Position position(TViewStyle* s);
  bool transforms(TViewStyle* s);
  bool backgroundColour(TViewStyle* s);
  bool backgroundImage(TViewStyle* s);
  std::int32_t borderDecorations(TViewStyle* s);
  bool borderLine(TViewStyle* s);
  // Paddings, margins or stops shown.
  bool guides(TViewStyle* s);
  TextLineGrids lineGrids(TViewStyle* s);
  const std::string& baselineShift(TViewStyle* s);

private:
  enum Answer : std::uint16_t {
    kDisplay = 1 << 0,
    kZIndex = 1 << 1,
    kPosition = 1 << 2,
    kTransforms = 1 << 3,
    kBackgroundColour = 1 << 4,
    kBackgroundImage = 1 << 5,
    kBorderDecorations = 1 << 6,
    kBorderLine = 1 << 7,
    kGuides = 1 << 8,
    kLineGrids = 1 << 9,
    kBaselineShift = 1 << 10,
  };
  struct SEntry {
    const TViewStyle* style = nullptr;
    std::uint32_t generation = 0;
    std::uint16_t known = 0;
    Display display{};
    Position position{};
    TextLineGrids lineGrids{};
    bool transforms = false, backgroundColour = false, backgroundImage = false, borderLine = false, guides = false;
    std::int32_t zIndex = 0;
    std::int32_t borderDecorations = 0;
    std::string baselineShift;
  };
  // The style's entry, emptied when it held another style or an older page; a style
  // that shares its slot with another is simply read again.
  SEntry& entry(const TViewStyle* s);
  // The answer as kept, else read now and kept.
  template <class T, class Read>
  const T& answer(TViewStyle* s, Answer bit, T SEntry::*field, Read read) {
    SEntry& e = entry(s);
    if (!(e.known & bit)) {
      e.*field = read(*s);
      e.known = static_cast<std::uint16_t>(e.known | bit);
    }
    return e.*field;
  }

  static constexpr std::size_t kSlots = 64;
  std::array<SEntry, kSlots> entries_{};
  std::uint32_t generation_ = 1;
};
