#include "outside/morvik/packagefolders.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <system_error>

#include "commons/files.h"
#include "commons/platform.h"
#include "commons/settings.h"

namespace fs = std::filesystem;

std::string packageHomeFolder() {
  const std::string given = getEnvVar("MORVIK_HOME");
  if (!given.empty()) return backSlash(given);
  return backSlash(profileFolder()) + "Morvik/";
}

bool makeHomeWhole(const std::string& home, bool& made, std::string& error) {
  made = false;
  if (folderExists(home)) return true;
  std::error_code ec;
  fs::create_directories(fs::path(home), ec);
  if (ec || !folderExists(home)) {
    error = "cannot create the package home '" + home + "': " + (ec ? ec.message() : std::string("it is no folder"));
    return false;
  }
  made = true;
  try {
    TSettings::testPackageFolder(home);
  } catch (const std::exception& e) {
    error = "cannot lay out the package home '" + home + "': " + e.what();
    return false;
  }
  if (!fileExists(home + ".conf.json") && !TSettings::createDefaultConfigFile(home)) {
    error = "cannot write the default configuration '" + home + ".conf.json'";
    return false;
  }
  return true;
}

bool makePackageLayout(const std::string& folder, std::string& error) {
  const std::string base = backSlash(folder);
  if (!folderExists(base)) {
    error = "the package folder '" + base + "' does not exist";
    return false;
  }
  for (const char* sub : {"logs/", "output/", "resources/"}) {
    if (folderExists(base + sub)) continue;
    std::error_code ec;
    fs::create_directory(fs::path(base + sub), ec);
    if (ec || !folderExists(base + sub)) {
      error = "cannot create the folder '" + base + sub + "': " +
              (ec ? ec.message() : std::string("a file of that name is in the way"));
      return false;
    }
  }
  return true;
}

std::string folderWriteRefusal(const std::string& folder) {
  if (!folderExists(folder)) return std::strerror(ENOENT);
  // Trying is the one answer that holds for every file system and every kind of access.
  const std::string probe = backSlash(folder) + ".morvik-probe-" +
                            std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
  std::FILE* f = std::fopen(probe.c_str(), "wx");
  if (!f) return std::strerror(errno);
  std::fclose(f);
  removeFile(probe);
  return "";
}
