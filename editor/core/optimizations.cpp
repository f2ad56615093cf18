#include "editor/core/optimizations.h"

#include <cstdio>

namespace {

constexpr int kTimeLimits[kTimeLimitPositions + 1] = {0, 5, 10, 30, 60, 120, 300, 600, 1000};

std::string formatted(const char* format, int v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

}  // namespace

int g_timeLimitOfPosition(int position) {
  if (position < 0) position = 0;
  if (position > kTimeLimitPositions) position = kTimeLimitPositions;
  return kTimeLimits[position];
}

int g_timeLimitPosition(int seconds) {
  for (int p = 0; p <= kTimeLimitPositions; ++p)
    if (kTimeLimits[p] == seconds) return p;
  return 2;
}

std::string g_timeLimitLabel(int seconds) {
  if (seconds == 0) return "infinite";
  if (seconds == 5 || seconds == 10 || seconds == 30) return formatted("%d s", seconds);
  if (seconds == 60) return "minute";
  return formatted("%d minutes", seconds / 60);
}

int g_memoryOfPosition(int position) {
  if (position < 0) position = 0;
  if (position > kMemoryPositions) position = kMemoryPositions;
  return position * 100;
}

int g_memoryPosition(int pages) {
  if (pages >= 0 && pages <= kMemoryPositions * 100 && pages % 100 == 0 && pages != 200) return pages / 100;
  return 2;
}

std::string g_memoryLabel(int pages) { return pages <= 0 ? "Disabled!" : formatted("Every %d pages", pages); }

std::string g_optimizationAdvice(int memoryPages, int timeLimitSeconds) {
  std::string text;
  if (memoryPages == 0)
    text = "You turned off memory optimization; especially with large documents, memory usage can reach several "
           "gigabytes.";
  if (timeLimitSeconds == 0) {
    if (!text.empty()) text += "\n\n";
    text += "The time limit is a recommendation; a typical document should "
            "complete easily in a few seconds, but for large reports or in the event of a problem, "
            "it\u2019s a good idea to set a time limit for document completion.";
  }
  return text;
}
