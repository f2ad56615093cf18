#pragma once
// Numbers, dates and times written by the patterns of the CSS format properties.
#include <string>

struct SNumberFormat {
  std::string decimalPoint = ".";
  std::string thousandsSeparator;  // "" for none
  std::string pattern;             // integer places, one ".", decimal places ("0" kept, "#" optional)
  std::string zero = "auto";       // "auto", "empty" or the text shown for 0
  double value = 0.0;
};

// EFormatError for a pattern without exactly one "."; EConvertError for an infinite value or
// an integer part beyond the signed 32-bit range.
std::string numberFormatter(SNumberFormat format);
// date: "Y-M-D" numbers or "NOW()" (any case); an unreadable date is returned unchanged.
std::string dateFormatter(const std::string& date, const std::string& pattern);
// time: "H:M:S" numbers or "NOW()" (any case); an unreadable time is returned unchanged.
std::string timeFormatter(const std::string& time, const std::string& pattern);

// Takes a leading "+" or "-" off the text and returns it ("" when there is none).
std::string checkSign(std::string& text);
// Drops the trailing zeros that stand under a "#" of the decimals pattern (and a bare ".").
std::string checkDecimals(const std::string& text, const std::string& decimals);
// Drops the leading zeros under a "#" of the integer pattern, when text and pattern are as long.
std::string checkDigits(const std::string& text, const std::string& integer);
// Groups of three from the right, joined by the separator.
std::string checkThousandsSeparator(const std::string& text, const std::string& separator);

// The local date and time now (month and day counted from 1).
struct SLocalDateTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};
SLocalDateTime localNow();
