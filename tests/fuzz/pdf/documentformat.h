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
#include "outside/img/interface/libimg.h"
#include "pdf/bindings/imagelib.h"
#include "pdf/document/document.h"
#include "pdf/library/libmain.h"

namespace fuzzdoc {

inline int timeLimit() {
  const char* t = std::getenv("MORVIK_FUZZ_TIME_LIMIT");
  return t && *t ? std::atoi(t) : 3;
}

// Small images in the package home that documents can name: "i.png" (1 x 1 with alpha),
// "i.gif" (1 x 1), "i.svg" and "i.jpg" (no JPEG at all: its reading fails).
inline void writeImages(const std::string& home) {
  static const unsigned char png[] = {
      0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00,
      0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00,
      0x00, 0x00, 0x0A, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0x00, 0x01, 0x00, 0x00, 0x05, 0x00, 0x01,
      0x0D, 0x0A, 0x2D, 0xB4, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
  static const unsigned char gif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00,
                                      0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00,
                                      0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
  filePutContents(home + "i.png", std::string(reinterpret_cast<const char*>(png), sizeof png));
  filePutContents(home + "i.gif", std::string(reinterpret_cast<const char*>(gif), sizeof gif));
  filePutContents(home + "i.svg",
                  "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='4'><rect width='8' height='4' "
                  "fill='red'/></svg>");
  filePutContents(home + "i.jpg", "not a picture");
}

// A package home with the catalogue given (JSON text) and the files it names copied into
// its fonts folder, and the small images; the fonts and image libraries of the build are
// handed over as a host would.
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
  writeImages(home);
  initInstances(home, LogOut::Quiet, "", limit);
  TDynLib images;
  if (images.open(std::string(MORVIK_OUT_DIR) + libnames::kImg)) {
    auto init = reinterpret_cast<libimg::InitFn>(images.symbol(libimg::kInit));
    void* handle = images.release();
    if (init && init(home.c_str(), static_cast<int>(LogOut::Quiet)) && g_imageLib) g_imageLib->initLibrary(handle);
  }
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
