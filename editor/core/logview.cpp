/*
 * Loads the log file, cuts it into lines and joins them again in the order asked for; clearing
 * replaces the file with an empty one. The lines are views into the loaded text, which must
 * therefore outlive them.
 */
#include "editor/core/logview.h"

#include <vector>

#include "commons/files.h"
#include "commons/platform.h"

std::string g_logViewText(const std::string& logFile, bool newestFirst) {
  if (!fileExists(logFile)) return {};
  const std::string text = getFileContents(logFile);
  std::vector<std::string_view> lines;
  std::size_t pos = 0;
  // With "<" a final line feed adds no extra line: "a\nb\n" gives two lines.
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    pos = end + 1;
  }
  std::string out;
  out.reserve(text.size());
  auto add = [&out](std::string_view l) {
    if (!out.empty()) out += '\n';
    out += l;
  };
  if (newestFirst)
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) add(*it);
  else
    for (auto l : lines) add(l);
  return out;
}

void g_clearLogFile(const std::string& logFile) {
  if (fileExists(logFile)) writeFileReplacing(logFile, "");
}
