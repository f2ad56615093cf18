#pragma once
// Pieces of the font objects that the embedding kinds share: names taken from fonts,
// descriptor numbers, the ToUnicode CMap text and object references.
#include <cstdint>
#include <string>
#include <string_view>

class TBaseObject;
class TFont;

// A number of the font written as a PDF integer: truncated toward zero or rounded half
// away from zero. A value that is not finite is 0; one beyond the 32-bit range is held at
// its end, so no conversion is undefined.
std::int32_t pdfTruncated(float v);
std::int32_t pdfRounded(float v);

// The entry key with a name taken from a font as its value: "/" and the name, bytes that
// cannot stand in a name escaped. Unlike a run of names it cannot clash with the names
// of the object's other entries.
void setNameEntry(TBaseObject& object, const std::string& key, std::string_view name);

// "%u 0 R".
std::string objRef(std::uint64_t num);

// Ascent, Descent, CapHeight, XHeight and ItalicAngle, truncated; one that the font has
// not set is left out.
void addMetricEntries(TBaseObject& object, const TFont& font);
// "[l b r t]", rounded.
std::string fontBBoxText(const TFont& font);
// The font's flags with Nonsymbolic (bit 6, value 32) cleared and Symbolic (bit 3, value
// 4) set: the embedded program's own character map gives the glyphs.
std::int32_t symbolicFlags(std::int32_t flags);

// The ToUnicode CMap text around a code space range ("<00> <FF>") and the mapping
// section (the "beginbfchar" or "beginbfrange" block with its count line).
std::string toUnicodeCMap(std::string_view codeSpace, std::string_view mapping);

// Appends the decimal digits of v.
void appendInt(std::string& out, std::int64_t v);
