#pragma once
// Colour values: one immutable colour object per value, shared between copies.
#include "commons/consts.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The colour objects use one value beyond the ColorSpace list for the absent colour.
inline constexpr ColorSpace kColorSpaceNone = static_cast<ColorSpace>(5);

class TSpace;
using TSpacePtr = std::shared_ptr<const TSpace>;

// A colour object. Never changed after construction: every operation that gives
// another colour returns a new object.
class TSpace {
public:
  TSpace(ColorSpace cs, std::string text) : text_(std::move(text)), cs_(cs) {}
  virtual ~TSpace() = default;
  TSpace(const TSpace&) = default;
  TSpace& operator=(const TSpace&) = delete;

  // Fill operands and operator ("1.000 0.000 0.000 rg"); strokes are the upper case.
  virtual std::string toPDF() const = 0;
  // The operands alone.
  virtual std::string toOUT() const = 0;
  virtual std::string toStr() const = 0;
  virtual float alpha() const { return 1.0f; }
  virtual bool enabled() const = 0;
  virtual TSpacePtr copy() const = 0;
  // The colour darkened by a factor limited to 0..1; computed colours have no text.
  virtual TSpacePtr dimmer(float factor) const = 0;
  virtual TSpacePtr copyWithAlpha(float alpha) const = 0;
  // Only colours of the same class can be equal.
  virtual bool equals(const TSpace& other) const = 0;
  // The colour in another space; a copy when there is nothing to convert.
  virtual TSpacePtr convert(ColorSpace cs) const = 0;
  virtual ColorSpace cs() const { return cs_; }
  // The text at every match of the expression (flags: PCRE2 compile options); empty parts kept.
  static std::vector<std::string> _regSplit(const std::string& pattern, const std::string& text,
                                            std::uint32_t flags = 0);

  // The colour text the object was made from; empty for computed colours.
  const std::string& text() const { return text_; }

protected:
  std::string text_;
  ColorSpace cs_;
};

// A colour value. Cheap to copy: copies share the immutable colour object.
struct SColor {
  TSpacePtr space;

  // Not drawn: the shared RGB object "none" with every component unset.
  SColor();
  // Reads a CSS colour text (names, "#", "@", rgb(), rgba(), cmyk(), gray(), spot(),
  // percentages). Texts it cannot read give the absent colour; a text shorter than
  // two characters gives the initial value. A malformed "@" text raises EConvertError.
  explicit SColor(const std::string& text);
  explicit SColor(const char* text) : SColor(std::string(text ? text : "")) {}
  explicit SColor(TSpacePtr object);

  std::string toStr() const { return space->toStr(); }
  std::string toPDF() const { return space->toPDF(); }
  std::string toOUT() const { return space->toOUT(); }
  float alpha() const { return space->alpha(); }
  bool enabled() const { return space->enabled(); }
  ColorSpace cs() const { return space->cs(); }
  // Replaces the colour object by a copy with this alpha.
  void alpha(float a) { space = space->copyWithAlpha(a); }
  std::size_t toHash() const;
  // Converts into the given space when the colour is in another one.
  void transform(ColorSpace cs);
  SColor dimmer(float factor) const { return SColor(space->dimmer(factor)); }

  bool operator==(const SColor& o) const { return space->equals(*o.space); }
  bool operator!=(const SColor& o) const { return !(*this == o); }

  // The colour of "none" (class TNone), one shared object.
  static const SColor& absent();
};

// 0xRRGGBB for one of the 140 lower-case CSS names; -1 for any other text (exact match).
std::int32_t getColorByName(const std::string& name);
