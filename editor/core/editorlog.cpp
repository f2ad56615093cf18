/*
 * Builds and appends stamped log lines; the stamp pads with zeros, as in "[2024-03-05 09:07:02] :
 * text", so lines of four-digit years sort by time.
 */
#include "editor/core/editorlog.h"

#include <cstdio>

#include "commons/platform.h"

std::string g_logLineText(const SLocalTime& at, const std::string& text) {
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "[%04d-%.2d-%.2d %.2d:%.2d:%.2d] : ", at.year, at.month, at.day, at.hour,
                at.minute, at.second);
  return stamp + text + "\r\n";
}

void g_writeLogLine(const std::string& file, const std::string& text) {
  if (file.empty()) return;
  appendToFile(file, g_logLineText(g_localNow(), text));
}
