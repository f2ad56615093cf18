// Unpacking hostile archives into a fresh folder under small limits: every input ends in
// members written inside the folder, refusals or an unreadable archive, never in a crash,
// a hang, unbounded memory or a file outside the folder.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "pac/zip/tree.h"
#include "pac/zip/unzip.h"
#include "commons/platform.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string root = [] {
    std::string dir = (fs::temp_directory_path() / ("fuzz-unpacking-" + std::to_string(::getpid()))).string();
    fs::create_directories(dir);
    return dir + "/";
  }();
  const std::string zip = root + "in.zip";
  const std::string dest = root + "dest/";
  removeTree(dest);
  createFolders(dest);
  if (!writeFileReplacing(zip, std::string_view(reinterpret_cast<const char*>(data), size))) std::abort();
  try {
    extractZipSafely(zip, dest, SUnzipLimits{64, 1u << 20, {}});
  } catch (const EZipUnreadable&) {
  } catch (const EUnzipFileSystem&) {
  }
  // Nothing but the archive and the destination may stand in the root.
  for (const auto& entry : fs::directory_iterator(root)) {
    const std::string name = entry.path().filename().string();
    if (name != "in.zip" && name != "dest") std::abort();
  }
  return 0;
}
