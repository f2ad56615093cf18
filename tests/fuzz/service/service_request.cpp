// The service's reading of a request body: recognised as a ZIP or not, unpacked into a
// fresh folder under small limits, its session names taken out and its documents listed.
// Never a crash, a hang, unbounded memory or a file outside the request's folder.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "pac/zip/tree.h"
#include "pac/zip/unzip.h"
#include "commons/platform.h"
#include "outside/service/request.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string root = [] {
    std::string dir = (fs::temp_directory_path() / ("fuzz-service-request-" + std::to_string(::getpid()))).string();
    fs::create_directories(dir);
    return dir + "/";
  }();
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  if (!looksLikeZip(body)) return 0;
  const std::string zip = root + "request.zip";
  const std::string package = root + "package/";
  removeTree(package);
  createFolders(package);
  if (!writeFileReplacing(zip, body)) std::abort();
  try {
    extractZipSafely(zip, package, SUnzipLimits{64, 1u << 20, {}});
  } catch (const EZipUnreadable&) {
    return 0;
  } catch (const EUnzipFileSystem&) {
    return 0;
  }
  for (const std::string& document : prepareRequestFolder(package))
    if (!isSafeFileName(document) || !fileExists(package + document)) std::abort();
  for (const auto& entry : fs::directory_iterator(root)) {
    const std::string name = entry.path().filename().string();
    if (name != "request.zip" && name != "package") std::abort();
  }
  return 0;
}
