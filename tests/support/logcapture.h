#pragma once
// A log in a temporary folder installed as the library log (g_log) for a scope, to read
// the warnings the code under test wrote.
#include <memory>
#include <string>

#include "commons/log.h"
#include "commons/platform.h"
#include "tests/support/testutil.h"

class TLogCapture {
public:
  TLogCapture() : saved_(g_log) {
    g_log = std::make_shared<TLog>(dir_.path(), dir_ / "test.log", LogOut::File, true, true, false, false, false);
  }
  ~TLogCapture() { g_log = saved_; }
  TLogCapture(const TLogCapture&) = delete;
  TLogCapture& operator=(const TLogCapture&) = delete;
  // Everything written so far; empty before the first line.
  std::string text() const { return fileExists(dir_ / "test.log") ? readFile(dir_ / "test.log") : std::string(); }

private:
  TempDir dir_;
  std::shared_ptr<TLog> saved_;
};
