#pragma once
// The last part of a path, "/" and "\" both separating.
#include <string>

#include "commons/platform.h"

namespace pac {

inline std::string baseName(const std::string& path) {
  const std::size_t sep = lastSeparator(path);
  return sep == std::string::npos ? path : path.substr(sep + 1);
}

}  // namespace pac
