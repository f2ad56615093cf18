#pragma once
// Whole numbers of style words. A word is numeric when it is an optional sign, digits, and
// an optional point with digits and an optional exponent. A numeric word that is not a
// whole 32-bit number is an error of the style sheet, raised for the caller to report.
#include <cstdint>
#include <string>
#include <string_view>

bool isNumericWord(std::string_view word);

// The value of a word made of an optional sign and digits within the signed 32-bit range;
// EConvertError naming the word for any other text.
std::int32_t wholeNumber(const std::string& word);

// False, leaving value alone, when the word is not numeric (the getter keeps its default);
// true with the value for a whole number; EConvertError for any other numeric word.
bool numericWordToInt(const std::string& word, std::int32_t& value);
