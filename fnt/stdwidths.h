#pragma once
// Advance widths of the standard fonts by one-byte code, in thousandths of the em,
// generated from the fonts' metrics by stdwidths_gen.
#include <array>
#include <cstdint>

using TStdWidths = std::array<std::uint16_t, 256>;

extern const TStdWidths kTimesRomanWidths;
extern const TStdWidths kTimesBoldWidths;
extern const TStdWidths kTimesItalicWidths;
extern const TStdWidths kTimesBoldItalicWidths;
extern const TStdWidths kHelveticaWidths;
extern const TStdWidths kHelveticaBoldWidths;
extern const TStdWidths kSymbolWidths;
extern const TStdWidths kZapfDingbatsWidths;
