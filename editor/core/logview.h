#pragma once
// The log window's content: the editor's log file, oldest or newest line first.
#include <string>

// The file's lines joined by "\n", in reverse order when newestFirst; "" for a missing file.
std::string g_logViewText(const std::string& logFile, bool newestFirst);
// Empties an existing log file; a missing one is left missing.
void g_clearLogFile(const std::string& logFile);
