#include "tests/support/librarysettings.h"

#include "commons/log.h"
#include "commons/settings.h"

TTestSettings::TTestSettings(const std::string& configuration)
    : morvikHome_("MORVIK_HOME", home_.path().c_str()),
      userProfile_("USERPROFILE", profile_.path().c_str()),
      homeVar_("HOME", profile_.path().c_str()),
      savedSettings_(g_settings),
      savedLog_(g_log) {
  home_.write(".conf.json", configuration);
  g_settings = std::make_shared<TSettings>("", LogOut::Quiet, -1);
}

TTestSettings::~TTestSettings() {
  g_settings = savedSettings_;
  g_log = savedLog_;
}
