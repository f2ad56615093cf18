// The editor's reading of a service's reply: an error in JSON or a ZIP unpacked into the
// output folder under small limits. Never a crash, a hang, unbounded memory or a file
// outside the output folder.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "pac/zip/tree.h"
#include "editor/core/remoteservice.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string root = [] {
    std::string dir = (fs::temp_directory_path() / ("fuzz-remote-reply-" + std::to_string(::getpid()))).string();
    fs::create_directories(dir);
    return dir + "/";
  }();
  const std::string output = root + "output/";
  removeTree(output);
  createFolders(output);
  const std::string body(reinterpret_cast<const char*>(data), size);
  const SRemoteOutcome out = g_readRemoteReply("http://127.0.0.1:1", body, output + "response.zip", output, 1u << 20);
  // A failure says why, but for an empty body.
  if (!out.success && !body.empty() && out.message.empty()) std::abort();
  for (const auto& entry : fs::directory_iterator(root))
    if (entry.path().filename() != "output") std::abort();
  return 0;
}
