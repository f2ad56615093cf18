#pragma once
// The font interface shared by every library that measures text or embeds fonts.
//
// Font objects are made by the fonts library and used by the others directly, so they
// are reached only through these virtual operations. Their order is part of the
// interface: the libraries are built apart and call them by their place in the table.
// Add nothing in between; a font is destroyed only through its virtual destructor, so
// the library that made it frees it.
//
// Metrics and widths are in thousandths of the em: v at size s measures v * s / 1000.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commons/core/buffer.h"

// One coordinate of a font bounding box: lower-left x and y, upper-right x and y.
enum class Box : std::int32_t { Left = 0, Bottom = 1, Right = 2, Top = 3 };

class TFont {
public:
  TFont() = default;
  TFont& operator=(const TFont&) = delete;
  virtual ~TFont();

  // Keeps the style key (family, weight and style joined by "-").
  virtual void initialize(const std::string& /*text*/) {}
  // Reads a whole font file; throws TException with the reason when it cannot.
  virtual void parse(const TBuffer& /*buffer*/) {}
  // A new, independent font; the caller owns it.
  virtual std::unique_ptr<TFont> copy() const = 0;
  virtual const std::string& postscriptName() const { return emptyText(); }
  virtual const std::string& fontStyleKey() const { return emptyText(); }
  virtual const std::string& familyName() const { return emptyText(); }
  virtual bool isFontBold() const { return false; }
  virtual bool isFontItalic() const { return false; }
  virtual bool isStandard() const { return false; }
  // Advance width of glyph 0: in thousandths of the em, and in font units.
  virtual std::uint16_t defaultWidth() const { return 0; }
  virtual std::uint16_t missingWidth() const { return 0; }
  virtual int getSpaceIWidth() const { return 0; }
  // The highest character code of the last CID subset made.
  virtual int maxSubsetUniChar() const { return 0; }
  // PDF font descriptor flags.
  virtual int flags() const { return 0; }
  // Degrees, counter-clockwise from vertical.
  virtual float italicAngle() const { return 0.0f; }
  virtual int stemV() const { return 0; }
  virtual float underlinePosition() const { return 0.0f; }
  virtual float underlineThickness() const { return 0.0f; }
  virtual bool hasKernData() const { return false; }
  // Kerning of a pair of character codes; 0 when the pair has none.
  virtual int getKernSpace(std::uint32_t /*first*/, std::uint32_t /*second*/) const { return 0; }
  // Advance width of a character code; 0 when the font has none for it.
  virtual int getCharWidth(int /*code*/) const { return 0; }
  virtual float typoAscender() const { return 0.0f; }
  virtual float hheaAscender() const { return 0.0f; }
  virtual float typoDescender() const { return 0.0f; }
  virtual float hheaDescender() const { return 0.0f; }
  virtual float capHeight() const { return 0.0f; }
  virtual float typoLineGap() const { return 0.0f; }
  virtual float hheaLineGap() const { return 0.0f; }
  virtual float xHeight() const { return 0.0f; }
  virtual float hheaAdvancedWidthMax() const { return 0.0f; }
  virtual float strikeoutSize() const { return 0.0f; }
  virtual float strikeoutPos() const { return 0.0f; }
  virtual bool useTypoMetrics() const { return false; }
  virtual float bbox(Box /*box*/) const { return 0.0f; }
  // CIDToGIDMap content: glyph of code n in bytes 2n and 2n + 1, high byte first.
  // full: the whole font's map; else the map of the last CID subset (the whole
  // font's when none was made).
  virtual TBytes getCid2GidMap(bool /*full*/) const { return {}; }
  // The whole font rebuilt from its tables; null when the font has no file.
  virtual std::unique_ptr<TBuffer> repackage() { return nullptr; }
  // A TrueType font of the listed characters addressed through getCid2GidMap(false);
  // null (with a warning logged) when it cannot be made.
  virtual std::unique_ptr<TBuffer> makeSubsetCID(const std::vector<std::uint16_t>& /*codes*/) { return nullptr; }
  // A TrueType font in which one-byte code i selects the glyph of codes[i]; null (with
  // a warning logged) when it cannot be made.
  virtual std::unique_ptr<TBuffer> makeSubset(const std::vector<std::uint16_t>& /*codes*/) { return nullptr; }

  // The operations of fonts read from TrueType files; the others answer the defaults.
  virtual bool isFontEmbedable() const { return false; }
  // getSpaceIWidth() at the size, in points.
  virtual float getSpaceWidth(float /*size*/) const { return 0.0f; }
  // A character map group ends in U+20001..U+2FFFE, or in U+10001..U+1FFFE.
  virtual bool sipset() const { return false; }
  virtual bool smpset() const { return false; }
  // The character map stays in the Basic Multilingual Plane.
  virtual bool isCIDFont() const { return false; }

protected:
  TFont(const TFont&) = default;

  static const std::string& emptyText();
};
