/*
 * Builds the formatter's argument list and prepares its output for the log. g_outputLines cuts the
 * output into lines, and g_withoutTimeStamp takes a leading stamp off a single line.
 */
#include "editor/core/morvikcli.h"

std::vector<std::string> g_morvikArguments(const std::string& document, const std::string& tags, bool tagModeAnd,
                                           const std::string& threads) {
  std::vector<std::string> args = {"--pdf", "-i", document};
  // The tags stay one argument, even when the text holds blanks.
  if (!tags.empty()) args.insert(args.end(), {"-tags-mode", tagModeAnd ? "and" : "or", "--tags", tags});
  if (!threads.empty()) args.insert(args.end(), {"--threads", threads});
  return args;
}

std::vector<std::string> g_outputLines(const std::string& output) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < output.size()) {
    std::size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    std::size_t stop = end;
    if (stop > start && output[stop - 1] == '\r') --stop;
    // Compared after the carriage return is dropped, so a line holding only "\r" counts as empty.
    if (stop > start) lines.emplace_back(output, start, stop - start);
    start = end + 1;
  }
  return lines;
}

std::string g_withoutTimeStamp(const std::string& line) {
  if (line.size() < 3 || line[0] != '[') return line;
  const std::size_t close = line.find(']');
  if (close == std::string::npos || close < 2 || close > 40) return line;
  // Only a date and time stand between the brackets.
  for (std::size_t i = 1; i < close; ++i) {
    const char c = line[i];
    // "[Error] x" comes back unchanged because of its "E".
    if (!((c >= '0' && c <= '9') || c == '-' || c == ':' || c == ' ' || c == '.' || c == 'T')) return line;
  }
  std::size_t from = close + 1;
  // "[2026-01-02] : a" and "[2026-01-02] a" both give "a". When the bracket ends the line, from
  // equals size(), which compare and substr allow, and the result is empty.
  if (line.compare(from, 3, " : ") == 0)
    from += 3;
  else if (from < line.size() && line[from] == ' ')
    ++from;
  return line.substr(from);
}
