#pragma once
// What the 14 standard PDF fonts have in common: fixed metrics and a width table of
// the one-byte codes. No font file: the viewer supplies the font.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "fnt/font.h"
#include "fnt/stdwidths.h"

struct SStandardFace {
  const char* styleKey;
  const char* familyName;  // the PDF base font name
  bool bold;
  bool italic;
  float italicAngle;
  int stemV;
  float ascender;
  float descender;
  float capHeight;
  float xHeight;
  const TStdWidths* widths;  // null: 600 for every code (Courier)
};

class TFontStandard : public TFont {
public:
  const std::string& fontStyleKey() const override { return styleKey_; }
  const std::string& familyName() const override { return familyName_; }
  bool isFontBold() const override { return face_.bold; }
  bool isFontItalic() const override { return face_.italic; }
  bool isStandard() const override { return true; }
  float italicAngle() const override { return face_.italicAngle; }
  int stemV() const override { return face_.stemV; }
  int getCharWidth(int code) const override {
    if (!face_.widths) return 600;
    return code >= 0 && code < 256 ? widths_[static_cast<std::size_t>(code)] : 0;
  }
  float typoAscender() const override { return face_.ascender; }
  float typoDescender() const override { return face_.descender; }
  float capHeight() const override { return face_.capHeight; }
  float xHeight() const override { return face_.xHeight; }

protected:
  explicit TFontStandard(const SStandardFace& face);

  // A new font of the same class: its own table, initialised with the empty text.
  template <class T>
  static std::unique_ptr<TFont> copyOf() {
    auto f = std::make_unique<T>();
    f->initialize("");
    return f;
  }

private:
  void _initWidths();

  const SStandardFace& face_;
  std::string styleKey_;
  std::string familyName_;
  std::array<std::int32_t, 256> widths_{};
};
