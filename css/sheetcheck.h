#pragma once
// Faults of a style sheet as its author wrote it, with their lines: a declaration
// without ":", a rule without its closing "}" (the rules after it become nested rules
// that match nothing), a "}" without its "{", a property the engine does not know, a
// keyword a keyword-only property does not take, a family name with a blank left
// unquoted, a pseudo-class the model does not know, a line cut short by a single quote,
// a comment never closed. The check only reports: the sheet is read as before.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct SSheetFault {
  std::uint32_t line = 0;  // from 1
  std::string text;
};

struct SSheetCheck {
  std::vector<SSheetFault> faults;
  // The line of each declaration by its name and value (blanks squeezed), for the
  // warnings that come once a value is converted.
  std::map<std::string, std::uint32_t> declarationLines;
};

// Whether the document model tests a pseudo-class of that name («first-child»,
// «nth-child» without its argument).
using TKnownPseudoClass = bool (*)(std::string_view name);

// Reads the text as the reader does (comments, a "'" outside one ending its line's text).
// firstLine: the line of the text's first line in its file. With knownPseudo, a
// pseudo-class of a selector that it does not know is a fault too.
SSheetCheck checkStyleSheet(std::string_view text, std::uint32_t firstLine = 1,
                            TKnownPseudoClass knownPseudo = nullptr);

// The key of declarationLines for a property and its value as the store keeps it
// (words joined by blanks, groups by ", ").
std::string declarationKey(std::string_view name, std::string_view value);

// Whether the style engine reads a property of that (lower-case) name.
bool isKnownStyleProperty(std::string_view name);

// The names isKnownStyleProperty accepts, sorted; "border" and "corner" stand for their
// families, whose members are composed from parts.
std::vector<std::string_view> knownStyleProperties();
