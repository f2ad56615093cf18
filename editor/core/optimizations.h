#pragma once
// The optimisation dialog's scales: time limits and memory clean-up intervals on track-bar
// positions, their labels and the advice given when one is switched off.
#include <string>

inline constexpr int kTimeLimitPositions = 8;   // 0..8
inline constexpr int kMemoryPositions = 10;     // 0..10

int g_timeLimitOfPosition(int position);       // seconds
int g_timeLimitPosition(int seconds);          // a value not on the scale: position 2
std::string g_timeLimitLabel(int seconds);
int g_memoryOfPosition(int position);          // pages
int g_memoryPosition(int pages);               // a value not on the scale (200 too): position 2
std::string g_memoryLabel(int pages);
// "" when neither is switched off.
std::string g_optimizationAdvice(int memoryPages, int timeLimitSeconds);
