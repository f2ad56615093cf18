#pragma once
// NUL-terminated copies of texts for C interfaces. The library keeps each copy alive
// (per thread, for the next several calls); callers copy at once and never free.
#include <string>
#include <string_view>

const char* cStr(std::string_view text);
const char* c_str(const std::string& text);
// Lets the calling thread's kept copies go: every text cStr gave it before is invalid.
void cStrRelease();
