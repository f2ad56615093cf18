// A stand-in for the formatting library with its C interface, so the command's paths
// after a successful run can be tried before layout exists. The document's text says
// what it does: "WRITE name" writes output/name, "ANSWER-TRUE" answers true,
// "WARN text" logs a warning line (the text runs to the line's end), "PROGRESS" reports
// progress values, "PAUSE ms" waits before writing, "CRASH" aborts the process,
// "SHARE" logs the processor share the process was given ("none" without one).
#include <cstdio>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
std::string g_package;
void (*g_status)(int, int, const char*) = nullptr;

std::string wordAfter(const std::string& text, const std::string& key) {
  std::size_t at = text.find(key + " ");
  if (at == std::string::npos) return "";
  at += key.size() + 1;
  std::size_t end = text.find_first_of(" \n<", at);
  return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
}
// Every "WARN text" of the document, each text up to its line's end.
void printWarnings(const std::string& text) {
  const std::string key = "WARN ";
  for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
    const std::size_t from = at + key.size();
    const std::size_t end = text.find_first_of("\n<", from);
    std::printf("[2026-01-01 00:00:00] ! %s\n", text.substr(from, end == std::string::npos ? end : end - from).c_str());
  }
}
}  // namespace

FAKE_EXPORT bool libpdf_init(const char* packagePath, void*, void*, int logOut, int timeLimit) {
  g_package = packagePath ? packagePath : "";
  std::printf("[2026-01-01 00:00:00] : init %d %d\n", logOut, timeLimit);
  std::fflush(stdout);
  return std::getenv("FAKE_INIT_FAILS") == nullptr;
}

FAKE_EXPORT bool libpdf_processXMLData(const char* name, const char* data, int size, bool validate) {
  const std::string text(data, static_cast<std::size_t>(size));
  std::printf("[2026-01-01 00:00:00] : process %s validate=%d\n", name, validate ? 1 : 0);
  printWarnings(text);
  if (text.find("SHARE") != std::string::npos) {
    const char* share = std::getenv("MORVIK_PROCESSORS");
    std::printf("[2026-01-01 00:00:00] ! share %s\n", share ? share : "none");
  }
  std::fflush(stdout);
  if (g_status && text.find("PROGRESS") != std::string::npos)
    for (int v : {0, 50, 100, 150, 200}) g_status(v, 0, nullptr);
  if (const std::string ms = wordAfter(text, "PAUSE"); !ms.empty())
    std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(ms.c_str())));
  const std::string file = wordAfter(text, "WRITE");
  if (!file.empty()) {
    if (std::FILE* f = std::fopen((g_package + "output/" + file).c_str(), "wb")) {
      std::fputs("%PDF-1.5 new\n", f);
      std::fclose(f);
    }
  }
  if (text.find("CRASH") != std::string::npos) std::abort();
  return text.find("ANSWER-TRUE") != std::string::npos;
}

FAKE_EXPORT void lib_setCallbackOnStatusProc(void (*proc)(int, int, const char*)) { g_status = proc; }
FAKE_EXPORT void libpdf_resetResources() {}
FAKE_EXPORT void lib_uninit() { g_package.clear(); }
