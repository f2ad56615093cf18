#pragma once
// The system's JSON files are read leniently: a "#" starts a comment running to the end
// of its line, and a comma after the last member of an object or array is accepted.
// Both are recognised only outside JSON strings, so a "#" or "," inside a name stays.
// The results are plain JSON texts for a strict parser.
#include <string>
#include <string_view>

// One line with its comment cut off: everything from the first "#" outside a string.
std::string_view cutJsonComment(std::string_view line);
// Every comment of a multi-line text removed; the line ends stay.
std::string stripJsonComments(std::string_view text);
// Commas followed (after white space) by "}" or "]" removed, outside strings.
std::string removeTrailingCommas(std::string_view text);
// Both of the above.
std::string lenientJsonText(std::string_view text);
