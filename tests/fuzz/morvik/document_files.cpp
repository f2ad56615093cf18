// What morvik reads of a document before formatting it: the style sheets it names,
// resolved in a package folder, and whether a target is one of the files it reads.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "outside/morvik/documentfiles.h"

namespace {

// One package folder for the whole run, with a style sheet a document may name.
const std::string& package() {
  static const std::string folder = [] {
    std::string made = (std::filesystem::temp_directory_path() / "morvik-fuzz-document-files-XXXXXX").string();
    if (!mkdtemp(made.data())) std::abort();
    std::filesystem::create_directories(made + "/resources/fonts");
    std::FILE* f = std::fopen((made + "/report.css").c_str(), "wb");
    if (f) std::fclose(f);
    return made + "/";
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& folder = package();
  const std::string text(reinterpret_cast<const char*>(data), size);
  TDocumentFiles files(folder + "report.xml", text, folder, folder);
  for (const SStyleSheet& sheet : files.styleSheets())
    if (!sheet.path.empty() && files.readByThePackage(sheet.path).empty()) std::abort();
  (void)files.readByThePackage(folder + "resources/fonts/x.ttf");
  (void)files.otherStyleSheets();
  return 0;
}
