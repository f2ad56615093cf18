#pragma once
// A library's settings in a temporary package home for a scope: g_settings and g_log are
// set from a configuration text and put back as they were afterwards.
#include <memory>
#include <string>

#include "tests/support/testutil.h"

class TSettings;
class TLog;

class TTestSettings {
public:
  explicit TTestSettings(const std::string& configuration = "{}");
  ~TTestSettings();
  TTestSettings(const TTestSettings&) = delete;
  TTestSettings& operator=(const TTestSettings&) = delete;

private:
  TempDir home_;
  TempDir profile_;
  EnvGuard morvikHome_;
  EnvGuard userProfile_;
  EnvGuard homeVar_;
  std::shared_ptr<TSettings> savedSettings_;
  std::shared_ptr<TLog> savedLog_;
};
