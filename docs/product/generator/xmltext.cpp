/*
 * Turns source text into XML paragraphs that keep its layout. g_codeLines splits and trims the
 * text, and g_codeParagraph then writes one of its lines at a time, passing the part after the
 * indentation through g_xmlEscaped.
 */
#include "docs/product/generator/xmltext.h"

#include <algorithm>

std::string g_xmlEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::vector<std::string> g_codeLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // With <=, text ending in a newline gives one more, empty line ("a\n" gives "a" and ""), which
  // the trimming below drops.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(start, end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A tab counts as one blank, whatever its width on screen.
    std::replace(line.begin(), line.end(), '\t', ' ');
    lines.push_back(line);
    start = end + 1;
  }
  auto blank = [](const std::string& l) { return l.find_first_not_of(' ') == std::string::npos; };
  while (!lines.empty() && blank(lines.back())) lines.pop_back();
  while (!lines.empty() && blank(lines.front())) lines.erase(lines.begin());
  // The smallest indentation of the lines that aren't blank: with 4 and 6 blanks, 4 are cut and 0
  // and 2 remain. Blank lines don't count, or an empty line would make it 0.
  std::size_t shared = std::string::npos;
  for (const std::string& l : lines)
    if (!blank(l)) shared = std::min(shared, l.find_first_not_of(' '));
  if (shared == std::string::npos) shared = 0;
  for (std::string& l : lines) l = blank(l) ? std::string() : l.substr(shared);
  return lines;
}

std::string g_codeParagraph(const std::string& line) {
  const std::size_t lead = line.find_first_not_of(' ');
  std::string out = "<p class=\"code\">";
  // A blank line holds a no-break space in UTF-8, so its paragraph isn't empty.
  if (lead == std::string::npos) return out + "\xC2\xA0</p>";
  // Blanks at the start of a line are dropped: each is written as a character element.
  for (std::size_t i = 0; i < lead; ++i) out += "<uni c=\"A0\"/>";
  return out + g_xmlEscaped(line.substr(lead)) + "</p>";
}
