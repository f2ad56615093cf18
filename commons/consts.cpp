#include "commons/consts.h"

#include <string_view>

namespace {

// Lower case for keyword comparison. Besides ASCII, the two characters whose lower case is
// an ASCII letter (KELVIN SIGN -> "k", LATIN CAPITAL LETTER I WITH DOT ABOVE -> "i") are mapped;
// every other character cannot match a keyword and is kept as it is.
std::string lowerKey(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 'A' && c <= 'Z') {
      out.push_back(static_cast<char>(c - 'A' + 'a'));
    } else if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x84 &&
               static_cast<unsigned char>(text[i + 2]) == 0xAA) {
      out.push_back('k');
      i += 2;
    } else if (c == 0xC4 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xB0) {
      out.push_back('i');
      i += 1;
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return out;
}

template <class E>
constexpr std::int32_t num(E v) {
  return static_cast<std::int32_t>(v);
}

}  // namespace

std::string keywordLower(std::string_view text) { return lowerKey(text); }

// ---- ColorSpace ---------------------------------------------------------------

ColorSpace str2ColorSpace(const std::string& text) {
  const std::string s = lowerKey(text);
  if (s == "rgb" || s == "rgba" || s == "rgbdevice") return ColorSpace::Rgb;
  if (s == "cmyk" || s == "cmyka" || s == "devicecmyk") return ColorSpace::Cmyk;
  if (s == "gray" || s == "grayscale" || s == "devicegray") return ColorSpace::Gray;
  if (s == "spot" || s == "spotdevice") return ColorSpace::Spot;
  return ColorSpace::Auto;
}

std::string colorSpace2Str(ColorSpace v) {
  switch (v) {
    case ColorSpace::Cmyk: return "CMYK";
    case ColorSpace::Gray: return "GRAY";
    case ColorSpace::Spot: return "SPOT";
    default: return "RGB";
  }
}

std::vector<std::string> colorSpace2Arr() { return {"[auto]", "rgb", "cmyk", "gray", "spot"}; }

std::string colorSpace2Device(ColorSpace v) {
  switch (v) {
    case ColorSpace::Cmyk:
    case ColorSpace::Spot: return "DeviceCMYK";  // spot colours are drawn as CMYK
    case ColorSpace::Gray: return "DeviceGray";
    default: return "DeviceRGB";
  }
}

// ---- Decoration ---------------------------------------------------------------

Decoration str2Decoration(const std::string& text, Decoration def) {
  const std::string s = lowerKey(text);
  if (s == "none") return Decoration::None;
  if (s == "underline") return Decoration::Underline;
  if (s == "overline") return Decoration::Overline;
  if (s == "line-through") return Decoration::LineThrough;
  if (s == "wavy") return Decoration::Wavy;
  return def;
}

std::string decoration2Str(Decoration v) {
  switch (v) {
    case Decoration::Underline: return "underline";
    case Decoration::Overline: return "overline";
    case Decoration::LineThrough: return "line-through";
    case Decoration::Wavy: return "wavy";
    default: return "none";
  }
}

std::vector<std::string> decoration2Arr() { return {"[none]", "underline", "overline", "line-through"}; }

// ---- TextTransform ------------------------------------------------------------

TextTransform str2TextTransform(const std::string& text) {
  const std::string s = lowerKey(text);
  if (s == "uppercase") return TextTransform::Uppercase;
  if (s == "lowercase") return TextTransform::Lowercase;
  if (s == "capitalize") return TextTransform::Capitalize;
  return TextTransform::None;
}

std::string textTransform2Str(TextTransform v) {
  switch (v) {
    case TextTransform::Uppercase: return "uppercase";
    case TextTransform::Lowercase: return "lowercase";
    case TextTransform::Capitalize: return "capitalize";
    default: return "none";
  }
}

std::vector<std::string> textTransform2Arr() { return {"[none]", "uppercase", "lowercase", "capitalize"}; }

// ---- BackgroundRepeat ---------------------------------------------------------

BackgroundRepeat str2BackgroundRepeat(const std::string& text) {
  const std::string s = lowerKey(text);
  if (s == "repeat") return BackgroundRepeat::Repeat;
  if (s == "repeat-x") return BackgroundRepeat::RepeatX;
  if (s == "repeat-y") return BackgroundRepeat::RepeatY;
  return BackgroundRepeat::NoRepeat;
}

std::string backgroundRepeat2Str(BackgroundRepeat v) {
  switch (v) {
    case BackgroundRepeat::Repeat: return "repeat";
    case BackgroundRepeat::RepeatX: return "repeat-x";
    case BackgroundRepeat::RepeatY: return "repeat-y";
    default: return "no-repeat";
  }
}

std::vector<std::string> backgroundRepeat2Arr() { return {"[no-repeat]", "repeat", "repeat-x", "repeat-y"}; }

// ---- BackgroundPosition -------------------------------------------------------

BackgroundPosition str2BackgroundPosition(const std::string& text) {
  const std::string s = lowerKey(text);
  if (s == "start" || s == "left" || s == "top") return BackgroundPosition::Start;
  if (s == "center" || s == "middle") return BackgroundPosition::Center;
  if (s == "end" || s == "right" || s == "bottom") return BackgroundPosition::End;
  return BackgroundPosition::Auto;
}

std::string backgroundPosition2Str(BackgroundPosition v) {
  switch (v) {
    case BackgroundPosition::Start: return "start";
    case BackgroundPosition::Center: return "center";
    case BackgroundPosition::End: return "end";
    default: return "auto";
  }
}

std::vector<std::string> backgroundPosition2Arr() { return {"[auto]", "start", "center", "end"}; }

// ---- ConvertImages ------------------------------------------------------------

ConvertImages str2ConvertImages(const std::string& text) {
  const std::string s = lowerKey(text);
  if (s == "no") return ConvertImages::No;
  if (s == "byprofile") return ConvertImages::ByProfile;
  return ConvertImages::Transform;
}

std::string convertImagesStr(ConvertImages v) {
  switch (v) {
    case ConvertImages::No: return "no";
    case ConvertImages::ByProfile: return "byprofile";
    default: return "transform";
  }
}

std::vector<std::string> convertImages2Arr() { return {"[no]", "transform", "byprofile"}; }

// ---- FontSubset ---------------------------------------------------------------

bool isStandardFontFamily(const std::string& family) {
  const std::string f = lowerKey(family);
  return f == "times" || f == "arial" || f == "helvetica" || f == "courier" || f == "symbol" || f == "zapfdingbats";
}

FontSubset str2FontSubset(const std::string& text, const std::string& family) {
  const std::string s = lowerKey(text);
  if (s == "ttf") return FontSubset::Ttf;
  if (s == "full") return FontSubset::Full;
  if (s == "none" || s == "standard") {
    if (family.empty() || isStandardFontFamily(family)) return FontSubset::Standard;
    return FontSubset::Cid;
  }
  return FontSubset::Cid;
}

std::string fontSubset2Str(FontSubset v) {
  switch (v) {
    case FontSubset::Ttf: return "ttf";
    case FontSubset::Full: return "full";
    case FontSubset::Standard: return "standard";
    default: return "cid";
  }
}

std::vector<std::string> fontSubset2Arr() { return {"[cid]", "full", "ttf", "standard"}; }

// ---- Weight, Style, FontVariant -------------------------------------------------

Weight str2Weight(const std::string& text) { return lowerKey(text) == "bold" ? Weight::Bold : Weight::Normal; }

std::string weight2Str(Weight v) { return v == Weight::Bold ? "bold" : "normal"; }

std::vector<std::string> weight2Arr() { return {"[normal]", "bold"}; }

Style str2Style(const std::string& text) {
  const std::string s = lowerKey(text);
  if (s == "italic") return Style::Italic;
  if (s == "oblique") return Style::Oblique;
  return Style::Normal;
}

std::string style2Str(Style v) {
  switch (v) {
    case Style::Italic: return "italic";
    case Style::Oblique: return "oblique";
    default: return "normal";
  }
}

std::vector<std::string> style2Arr() { return {"[normal]", "italic", "oblique"}; }

FontVariant str2FontVariant(const std::string& text) {
  return lowerKey(text) == "small-caps" ? FontVariant::SmallCaps : FontVariant::Normal;
}

std::string fontVariant2Str(FontVariant v) { return v == FontVariant::SmallCaps ? "small-caps" : "normal"; }

std::vector<std::string> fontVariant2Arr() { return {"[normal]", "small-caps"}; }

// ---- Clipping -----------------------------------------------------------------

Clipping str2Clipping(const std::string& text) {
  const std::string s = lowerKey(text);
  if (s == "yes" || s == "true") return Clipping::Yes;
  if (s == "false" || s == "no") return Clipping::No;
  return Clipping::Auto;
}

std::string clipping2Str(Clipping v) {
  switch (v) {
    case Clipping::Yes: return "yes";
    case Clipping::No: return "false";
    default: return "auto";
  }
}

std::vector<std::string> clipping2Arr() { return {"[auto]", "yes", "no"}; }

// ---- PageRepeat ---------------------------------------------------------------

PageRepeat str2PageRepeat(const std::string& text) {
  const std::string s = lowerKey(text);
  if (s == "auto") return PageRepeat::Auto;
  if (s == "odd") return PageRepeat::Odd;
  if (s == "even") return PageRepeat::Even;
  return PageRepeat::Ignore;
}

std::string pageRepeat2Str(PageRepeat v) {
  switch (v) {
    case PageRepeat::Auto: return "auto";
    case PageRepeat::Odd: return "odd";
    case PageRepeat::Even: return "even";
    default: return "ignore";
  }
}

std::vector<std::string> pageRepeat2Arr() { return {"[ignore]", "auto", "odd", "even"}; }

// ---- QuoteCopy, BreakMode, Placement ----------------------------------------------

QuoteCopy str2QuoteCopy(const std::string& text) {
  return lowerKey(text) == "title" ? QuoteCopy::Title : QuoteCopy::Number;
}

std::string quoteCopy2Str(QuoteCopy v) { return v == QuoteCopy::Number ? "number" : "title"; }

std::string breakMode2Str(BreakMode v) {
  switch (v) {
    case BreakMode::Revert: return "REVERT";
    case BreakMode::Reset: return "RESET";
    case BreakMode::CanNot: return "CAN-NOT";
    default: return "";
  }
}

