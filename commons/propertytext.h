#pragma once
// Helpers that take CSS declaration texts apart, expand file-name variables and guard floats.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// parts[1] is the declaration value (parts[0] the property name). Groups by number.
std::map<int, std::vector<std::string>> getPropertyAndKeyValues(const std::vector<std::string>& parts);
std::string parsePropertyName(const std::string& text);
bool hasFunc(const std::string& text);
// Decodes "%XY" escapes; EConvertError when an escape does not begin with a hex digit.
std::string convertHexas(const std::string& text);
bool isInheritableProperty(const std::string& name);
bool hasColorSpaceModification(const std::string& ref);
// Replaces %Y %y %M %m %D %d with today's local date.
std::string replaceDateVars(const std::string& text);
// The same with a given date (month and day counted from 1).
std::string replaceDateVars(const std::string& text, int year, int month, int day);
std::string replaceNumberVar(const std::string& text, std::uint64_t number);
std::int64_t index(const std::vector<std::string>& list, const std::string& text);
// The no-number value reads as 0; other values (other NaNs too) pass unchanged.
float aN(float v);
float zeon(float v);
float mins(float a, float b, float c);
