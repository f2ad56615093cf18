/*
 * Prepares the folders a run depends on and words any trouble as text for the user.
 * packageHomeFolder settles a path of the kind makeHomeWhole creates when it is missing,
 * makePackageLayout completes a package folder that already exists, and folderWriteRefusal finds
 * out by trial whether a folder accepts new files.
 */
#include "outside/morvik/packagefolders.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#include "commons/files.h"
#include "commons/platform.h"
#include "commons/settings.h"

namespace fs = std::filesystem;

std::string packageHomeFolder() {
  const std::string given = getEnvVar("MORVIK_HOME");
  // An empty MORVIK_HOME counts as not set.
  if (!given.empty()) return backSlash(given);
  return backSlash(profileFolder()) + "Morvik/";
}

bool makeHomeWhole(const std::string& home, bool& made, std::string& error) {
  made = false;
  if (folderExists(home)) return true;
  // The home is laid out under a name of this process's own and then renamed into place
  // whole: another morvik started at the same moment sees either no home or all of it.
  std::string name = home;
  while (!name.empty() && isPathSeparator(name.back())) name.pop_back();
  // With the closing separators stripped, the new name is a sibling of the home: "/srv/Morvik/"
  // gives "/srv/Morvik.making-4711/" for process 4711. Sharing the parent folder lets a plain
  // rename put it in place.
  const std::string making = name + ".making-" + std::to_string(getpid()) + "/";
  std::error_code ec;
  // Clears what an earlier process with the same number may have left. An error here is dropped,
  // as the next call sets ec anew.
  fs::remove_all(fs::path(making), ec);
  fs::create_directories(fs::path(making), ec);
  if (ec || !folderExists(making)) {
    error = "cannot create the package home '" + home + "': " + (ec ? ec.message() : std::string("it is no folder"));
    return false;
  }
  try {
    TSettings::testPackageFolder(making);
    if (!TSettings::createDefaultConfigFile(making)) {
      fs::remove_all(fs::path(making), ec);
      error = "cannot write the default configuration '" + home + ".conf.json'";
      return false;
    }
  } catch (const std::exception& e) {
    fs::remove_all(fs::path(making), ec);
    error = "cannot lay out the package home '" + home + "': " + e.what();
    return false;
  }
  if (std::rename(making.c_str(), name.c_str()) != 0) {
    // Kept at once, since the cleanup that follows may change errno.
    const int why = errno;
    fs::remove_all(fs::path(making), ec);
    if (folderExists(home)) return true;  // another run made it first
    error = "cannot create the package home '" + home + "': " + std::strerror(why);
    return false;
  }
  made = true;
  return true;
}

bool makePackageLayout(const std::string& folder, std::string& error) {
  const std::string base = backSlash(folder);
  if (!folderExists(base)) {
    error = "the package folder '" + base + "' does not exist";
    return false;
  }
  for (const char* sub : {"logs/", "output/", "resources/"}) {
    // Folders already there are passed over, so a call after a partial failure makes just those
    // still missing.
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
  // The x makes the open fail when the name exists, so a file already there is neither emptied nor
  // removed afterwards.
  std::FILE* f = std::fopen(probe.c_str(), "wx");
  if (!f) return std::strerror(errno);
  std::fclose(f);
  removeFile(probe);
  return "";
}
