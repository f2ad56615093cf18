#pragma once
// A copy of the example package's own files (document, style sheet, resources) with empty
// output and logs folders: other tests write into the example's output and logs.
#include <filesystem>
#include <string>

inline void g_copyExamplePackage(const std::string& pkg) {
  namespace fs = std::filesystem;
  const std::string example = std::string(MORVIK_OUT_DIR) + "examples/report/";
  fs::create_directories(pkg + "output");
  fs::create_directories(pkg + "logs");
  for (const char* f : {"report.xml", "report.css"}) fs::copy_file(example + f, pkg + f);
  fs::copy(example + "resources", pkg + "resources", fs::copy_options::recursive);
}
