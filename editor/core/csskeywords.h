#pragma once
// The words the CSS editor highlights as the system's keywords.

// Blank-separated and in lower case: the CSS lexer compares lowered words.
const char* g_cssKeywordList();
