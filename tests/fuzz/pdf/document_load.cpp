// Document loading: parsing, validation against the schema and reading into the model.
// The first byte chooses validation; the rest is the document.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "commons/platform.h"
#include "pdf/document/document.h"
#include "pdf/library/libmain.h"

namespace {

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "morvik-fuzz-XXXXXX").string();
  std::string home = std::string(mkdtemp(tmpl.data())) + "/";
  for (const char* sub : {"logs", "output", "resources/xml"}) std::filesystem::create_directories(home + sub);
  std::ofstream(home + ".conf.json") << R"({"log": {"out": "quiet"}})";
  std::ofstream(home + "resources/morvik.xsd", std::ios::binary)
      << readAll(std::string(MORVIK_OUT_DIR) + "resources/morvik.xsd");
  std::ofstream(home + "resources/xml/v.xml") << "<variables><variable id=\"a\" value=\"$date\"/></variables>";
  setenv("MORVIK_HOME", home.c_str(), 1);
  initInstances(home, LogOut::Quiet, "", -1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > (1u << 20)) return 0;
  // In the package for the document, back in the fuzzer's folder for its corpus.
  const TCurrentDirGuard inPackage(g_packagePath);
  TPDFDocument doc("fuzz.xml", (data[0] & 1) != 0, "");
  doc.setElementLimit(20000);
  try {
    doc.load(data + 1, static_cast<std::int32_t>(size - 1));
  } catch (const std::exception&) {
    // Structural errors end the document; the builder logs them.
  }
  return 0;
}
