#pragma once
// The scanner's per-family description files (".rip"): lines of key=value naming a
// family ("familyName") and the file of each style found ("normal", "bold",
// "italic", "bold-italic").
#include "commons/fontitem.h"

#include <map>
#include <string>
#include <string_view>

// Families by name (case-sensitive), in the order the table keeps them.
using TRipTable = std::map<std::string, SFontItem>;

// Adds one rip file's families to the table. A style line replaces the file that an
// earlier line (of this or an earlier file) gave; lines before the file's first
// "familyName" line and unknown keys are ignored.
void addRipText(std::string_view text, TRipTable& table);
