#pragma once
// The editor's own log lines: "[date time] : text", CR LF, appended one line at a time.
#include <string>

#include "editor/core/clock.h"

std::string g_logLineText(const SLocalTime& at, const std::string& text);
// Appends one line stamped with the clock's time; nothing when the file cannot be
// written or no file is named.
void g_writeLogLine(const std::string& file, const std::string& text);
