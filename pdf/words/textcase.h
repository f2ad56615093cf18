#pragma once
// Unicode case mapping of UTF-8 text (one character to one character), for the text
// transforms and small capitals. ASCII text takes a fast path; text that is not valid
// UTF-8 has only its ASCII letters mapped.
#include <string>
#include <string_view>

std::string g_upperCase(std::string_view text);
std::string g_lowerCase(std::string_view text);
// Every run of word characters (letters, digits, underscore) with its first character
// in upper case and the rest in lower case.
std::string g_capitalize(std::string_view text);
// Unicode white space (the White_Space property).
bool g_isUnicodeSpace(char32_t c);
