#pragma once
// The command line of the outside formatter in its editor form, and how its output
// becomes log lines.
#include <string>
#include <vector>

// "--pdf", "-i", document; then "-tags-mode", "and"|"or", "--tags", tags when tags are
// given; then "--threads", threads when a count is given.
std::vector<std::string> g_morvikArguments(const std::string& document, const std::string& tags, bool tagModeAnd,
                                           const std::string& threads);

// The lines of the formatter's output: split at line feeds, a carriage return at a line's
// end dropped, empty lines left out.
std::vector<std::string> g_outputLines(const std::string& output);

// A relayed line without the time stamp the library wrote at its start ("[2026-01-02
// 03:04:05] " or "[…] : "): the editor's log line gets a stamp of its own.
std::string g_withoutTimeStamp(const std::string& line);
