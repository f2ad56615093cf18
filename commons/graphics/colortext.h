#pragma once
// Reading colour texts: shared by the colour classes, not meant for other modules.
#include <functional>
#include <string>
#include <vector>

enum class ColorFunction { Rgb, Cmyk, Gray };

// Calls fn(name, argument text) for every match of "(name)\((.*?)\)", in text order.
void forEachColorFunction(ColorFunction which, const std::string& text,
                          const std::function<void(const std::string&, const std::string&)>& fn);
// The argument text split at runs of blanks and commas. Separators at either end
// make no empty part there, so "rgb( 1, 0, 0 )" reads as "rgb(1, 0, 0)".
std::vector<std::string> colorParts(const std::string& args);
// A decimal number (sign, digits, fraction, exponent); anything else reads as 0.
float colorNumber(const std::string& part);
// Components above 1 are 1; below 0 and unset ones are kept.
float colorClamp(float v);
// The value of a hexadecimal digit, -1 for any other character.
int colorHexDigit(char c);
// "%.3f".
std::string colorFloat(float v);
// The factor of dimmer() limited to 0..1.
float colorDimFactor(float f);
// Equal floats, two unset values counting as equal where the rule asks for it.
bool colorSameUnset(float mine, float theirs);
