#pragma once
// The procedure the formatting library reports progress and messages through. It runs
// on the worker thread inside the library; calls are serialised.
#include <functional>
#include <string>

using StatusHandlerFn = std::function<void(int value, int kind, const std::string& text)>;

void g_setStatusHandler(StatusHandlerFn handler);

// Never throws: nothing may unwind into the library's frames.
extern "C" void LibStatusCallback(int value, int kind, const char* text) noexcept;
