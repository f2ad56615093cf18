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
// A decimal number (sign, digits, fraction, exponent); anything else, and a number
// beyond the float range, reads as 0.
float colorNumber(const std::string& part);
// Components are limited to 0..1; unset ones stay unset.
float colorClamp(float v);
// The value of a hexadecimal digit, -1 for any other character.
int colorHexDigit(char c);
// "%.3f"; a value that is not finite (an unset component) is written 0.
std::string colorFloat(float v);
// A PDF colour operand: "%.3f" of the value limited to 0..1, 0 when it is not finite.
std::string colorOperand(float v);
// The factor of dimmer() limited to 0..1.
float colorDimFactor(float f);
// Equal floats, two unset values counting as equal where the rule asks for it.
bool colorSameUnset(float mine, float theirs);
