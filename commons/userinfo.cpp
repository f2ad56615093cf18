/*
 * Asks the password database about the real user id only when USER yields nothing, so the
 * environment can override the account's name.
 */
#include "commons/userinfo.h"

#include <pwd.h>
#include <unistd.h>

#include "commons/platform.h"

std::string loginName() {
  const std::string user = getEnvVar("USER");
  if (!user.empty()) return user;
  struct passwd entry {};
  struct passwd* found = nullptr;
  char buffer[4096];
  if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_name)
    return found->pw_name;
  return "";
}
