#pragma once
// Error lines of the fonts code; logging never throws out of a failure path.
#include "commons/log.h"

#include <string>

inline void fntLogError(const std::string& message) noexcept {
  try {
    std::shared_ptr<TLog> log = g_log;
    if (log) log->emit(kLogMarkError, message);
  } catch (...) {
  }
}
