#pragma once
// Whole numbers written in property words (counts, indexes, flags given as numbers).
#include <cstdint>
#include <string>

// The word reads as a decimal number: an optional sign, digits with an optional
// fraction, an optional exponent.
bool isNumericWord(const std::string& word);

// The value of a numeric word that is a whole number within 32 bits. A fraction, an
// exponent or a value beyond 32 bits raises EConvertError; a word that is not numeric
// gives def.
std::int32_t wholeNumber(const std::string& word, std::int32_t def);
