/*
 * Passes the library's status reports to the installed handler, which runs while gs_statusLock is
 * held and so must not call g_setStatusHandler itself.
 */
#include "editor/core/statuscallback.h"

#include <mutex>

namespace {
std::mutex gs_statusLock;
StatusHandlerFn gs_handler;
}  // namespace

void g_setStatusHandler(StatusHandlerFn handler) {
  std::lock_guard<std::mutex> lock(gs_statusLock);
  gs_handler = std::move(handler);
}

extern "C" void LibStatusCallback(int value, int kind, const char* text) noexcept {
  // Nothing may escape into the library's frames.
  try {
    std::lock_guard<std::mutex> lock(gs_statusLock);
    // A null text becomes "", as a std::string cannot be built from null.
    if (gs_handler) gs_handler(value, kind, text ? text : "");
  } catch (...) {
  }
}
