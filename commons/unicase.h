#pragma once
// Upper case of UTF-8 text by the simple one-to-one Unicode mappings of the Latin,
// Greek, Cyrillic and Armenian scripts (ß and other characters without a single
// upper-case form stay as they are). Invalid bytes are kept unchanged.
#include <cstdint>
#include <string>
#include <string_view>

std::uint32_t upperCodePoint(std::uint32_t cp);
std::string utf8Upper(std::string_view text);
