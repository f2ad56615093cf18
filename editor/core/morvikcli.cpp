#include "editor/core/morvikcli.h"

std::vector<std::string> g_morvikArguments(const std::string& document, const std::string& tags, bool tagModeAnd,
                                           const std::string& threads) {
  std::vector<std::string> args = {"--pdf", "-i", document};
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
    if (stop > start) lines.emplace_back(output, start, stop - start);
    start = end + 1;
  }
  return lines;
}
