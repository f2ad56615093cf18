#pragma once
// Text written into the manuals' fragments: escaped for XML, laid out as lines of code.
#include <string>
#include <string_view>
#include <vector>

std::string g_xmlEscaped(std::string_view text);

// The lines of a text with the indentation they share removed and blank lines at both
// ends dropped.
std::vector<std::string> g_codeLines(std::string_view text);

// One line of code as a paragraph of the class "code": the blanks that lead it kept as
// no-break spaces of their own elements, so the indentation shows.
std::string g_codeParagraph(const std::string& line);
