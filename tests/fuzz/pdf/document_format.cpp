// Whole formatting of a document: loading, layout into pages, drawing and the file's
// assembly in memory. The first byte chooses validation; the rest is the document. A time
// limit of a few seconds ends documents that would lay out for long; what must never
// happen is a crash, or a hang the limit cannot end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "commons/files.h"
#include "commons/libnames.h"
#include "commons/platform.h"
#include "fnt/fontslib.h"
#include "fnt/libfnt.h"
#include "pdf/document.h"
#include "pdf/libmain.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "morvik-fuzz-XXXXXX").string();
  std::string home = std::string(mkdtemp(tmpl.data())) + "/";
  for (const char* sub : {"logs", "output", "resources/fonts"}) std::filesystem::create_directories(home + sub);
  filePutContents(home + ".conf.json", R"({"log": {"out": "quiet"}, "time-limit": 3})");
  filePutContents(home + "resources/fonts/catalog.json", R"({"catalog":{}})");
  filePutContents(home + "resources/morvik.xsd", getFileContents(std::string(MORVIK_OUT_DIR) + "resources/morvik.xsd"));
  setenv("MORVIK_HOME", home.c_str(), 1);
  initInstances(home, LogOut::Quiet, "", 3);
  // The fonts library of the build, handed over as a host would (it stays loaded).
  TDynLib fonts;
  if (fonts.open(std::string(MORVIK_OUT_DIR) + libnames::kFnt)) {
    using TInit = bool (*)(const char*, int);
    auto init = reinterpret_cast<TInit>(fonts.symbol(libfnt::kInit));
    void* handle = fonts.release();
    if (init && init(home.c_str(), static_cast<int>(LogOut::Quiet))) g_fontsLib->initLibrary(handle);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > (1u << 16)) return 0;
  const TCurrentDirGuard inPackage(g_packagePath);
  g_fontsLib->loadFontsFromPackage(false);
  TPDFDocument doc("fuzz.xml", (data[0] & 1) != 0, "");
  doc.setElementLimit(20000);
  try {
    if (doc.load(data + 1, static_cast<std::int32_t>(size - 1)) && doc.generate()) (void)doc.make();
  } catch (const std::exception&) {
    // A document that cannot be formatted ends with its error; the builder logs it.
  }
  return 0;
}
