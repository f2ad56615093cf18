#pragma once
// The symbols a built shared library defines for the dynamic linker, as nm lists them.
#include <cstdint>
#include <map>
#include <set>
#include <string>

struct SDynSymbol {
  char kind = '?';         // nm's letter: 'T' code, 'B' zero-filled data, 'D' data, ...
  std::uint64_t size = 0;  // 0 when nm gives none
};

// nm -D --defined-only -S of the library, by name; empty, with err set, when nm fails.
std::map<std::string, SDynSymbol> definedDynamicSymbols(const std::string& library, std::string* err = nullptr);
// The names alone.
std::set<std::string> namesOf(const std::map<std::string, SDynSymbol>& symbols);
