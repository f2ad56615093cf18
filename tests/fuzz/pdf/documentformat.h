#pragma once
// Whole formatting of a document for the fuzz targets: loading, layout into pages, drawing
// and the file's assembly in memory. The first byte chooses validation; the rest is the
// document.
//
// MORVIK_FUZZ_TIME_LIMIT (seconds, default 3) is the library's time limit; 0 turns it off,
// so that only libFuzzer's -timeout and -rss_limit_mb end a document, and one that hangs
// or grows without end is reported as a finding instead of being cut short.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "commons/files.h"
#include "commons/libnames.h"
#include "commons/platform.h"
#include "fnt/fontslib.h"
#include "fnt/libfnt.h"
#include "pdf/document.h"
#include "pdf/libmain.h"

namespace fuzzdoc {

inline int timeLimit() {
  const char* t = std::getenv("MORVIK_FUZZ_TIME_LIMIT");
  return t && *t ? std::atoi(t) : 3;
}

// A package home with the catalogue given (JSON text) and the files it names copied into
// its fonts folder; the fonts library of the build is handed over as a host would.
inline void initialize(const std::string& catalog, const std::vector<std::string>& fontFiles) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "morvik-fuzz-XXXXXX").string();
  std::string home = std::string(mkdtemp(tmpl.data())) + "/";
  for (const char* sub : {"logs", "output", "resources/fonts"}) std::filesystem::create_directories(home + sub);
  const int limit = timeLimit();
  filePutContents(home + ".conf.json",
                  R"({"log": {"out": "quiet"}, "time-limit": )" + std::to_string(limit) + "}");
  filePutContents(home + "resources/fonts/catalog.json", catalog);
  for (const std::string& f : fontFiles)
    std::filesystem::copy_file(f, home + "resources/fonts/" + std::filesystem::path(f).filename().string(),
                               std::filesystem::copy_options::overwrite_existing);
  filePutContents(home + "resources/morvik.xsd", getFileContents(std::string(MORVIK_OUT_DIR) + "resources/morvik.xsd"));
  setenv("MORVIK_HOME", home.c_str(), 1);
  initInstances(home, LogOut::Quiet, "", limit);
  TDynLib fonts;
  if (fonts.open(std::string(MORVIK_OUT_DIR) + libnames::kFnt)) {
    using TInit = bool (*)(const char*, int);
    auto init = reinterpret_cast<TInit>(fonts.symbol(libfnt::kInit));
    void* handle = fonts.release();
    if (init && init(home.c_str(), static_cast<int>(LogOut::Quiet))) g_fontsLib->initLibrary(handle);
  }
}

inline void format(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > (1u << 16)) return;
  const TCurrentDirGuard inPackage(g_packagePath);
  g_fontsLib->loadFontsFromPackage(false);
  TPDFDocument doc("fuzz.xml", (data[0] & 1) != 0, "");
  doc.setElementLimit(20000);
  try {
    if (doc.load(data + 1, static_cast<std::int32_t>(size - 1)) && doc.generate()) (void)doc.make();
  } catch (const std::exception&) {
    // A document that cannot be formatted ends with its error; the builder logs it.
  }
}

}  // namespace fuzzdoc
