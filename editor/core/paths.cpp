/*
 * Splits a path after its last separator, so that the folder part followed by the file name gives
 * the path back.
 */
#include "editor/core/paths.h"

#include "commons/platform.h"

std::string g_folderOf(const std::string& path) {
  const std::size_t slash = lastSeparator(path);
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string g_fileNameOf(const std::string& path) {
  const std::size_t slash = lastSeparator(path);
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
