/*
 * Turns lenient JSON text into strict text in two passes, one for comments and one for commas.
 * Both feed characters in order to the same small state machine, which tells them whether a mark
 * is syntax or part of a string.
 */
#include "commons/lenientjson.h"

namespace {

// Walks a JSON text keeping track of whether position i lies inside a string.
struct SStringState {
  bool inString = false;
  bool escaped = false;
  // Feeds one character; answers whether it lies outside any string (quotes of a
  // string count as inside).
  bool outside(char c) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      return false;
    }
    if (c == '"') {
      inString = true;
      return false;
    }
    return true;
  }
};

bool isJsonBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string_view cutJsonComment(std::string_view line) {
  // The state starts afresh with each call, so in stripJsonComments a quote left open on one line
  // cannot hide a "#" on the next.
  SStringState st;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (st.outside(line[i]) && line[i] == '#') return line.substr(0, i);
  }
  return line;
}

std::string stripJsonComments(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    bool last = end == std::string_view::npos;
    std::string_view line = text.substr(start, last ? std::string_view::npos : end - start);
    out.append(cutJsonComment(line));
    if (last) break;
    out += '\n';
    start = end + 1;
  }
  return out;
}

std::string removeTrailingCommas(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  SStringState st;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (st.outside(c) && c == ',') {
      std::size_t j = i + 1;
      while (j < text.size() && isJsonBlank(text[j])) ++j;
      // Only the comma is dropped; the blanks after it are copied by later rounds, so "[1, ]"
      // becomes "[1 ]".
      if (j < text.size() && (text[j] == '}' || text[j] == ']')) continue;
    }
    out += c;
  }
  return out;
}

// Comments must go first: in "[1, # x" followed by "]" on the next line, the comma is seen as
// trailing only once the comment is cut.
std::string lenientJsonText(std::string_view text) { return removeTrailingCommas(stripJsonComments(text)); }
