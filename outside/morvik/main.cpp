// morvik: formats one XML document into a PDF file through the formatting library.
#include <chrono>
#include <climits>
#include <cstdio>
#include <exception>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "commons/files.h"
#include "commons/libnames.h"
#include "commons/log.h"
#include "commons/outputcapture.h"
#include "commons/platform.h"
#include "commons/settings.h"
#include "outside/morvik/options.h"
#include "outside/morvik/outputfiles.h"
#include "outside/morvik/pdflibrary.h"

namespace {

enum ExitCode { kWritten = 0, kConfiguration = 1, kUsage = 2, kFailed = 3 };

// The library's log as it prints it on standard output: "[time] " + mark + message.
constexpr std::string_view kInfoMark = ": ";
constexpr std::string_view kWarningMark = "! ";
constexpr std::string_view kErrorMark = "\xE2\x97\xBE ";

// Messages and the progress line share standard error (or, in the editor's form,
// standard output); the library's lines arrive on a reader thread.
struct SConsole {
  std::mutex lock;
  std::FILE* to = stderr;
  bool verbose = false;
  std::string document;       // names the document in the library's messages
  bool progressShown = false; // a progress line without a line feed is on the terminal

  void clearProgress() {
    if (!progressShown) return;
    std::fputs("\r                                        \r", to);
    progressShown = false;
  }
  void line(const std::string& text) {
    std::lock_guard<std::mutex> guard(lock);
    clearProgress();
    std::fputs(text.c_str(), to);
    std::fputc('\n', to);
    std::fflush(to);
  }
  void libraryLine(std::string_view text) {
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    if (text.empty()) return;
    std::string_view message = text;
    if (message.front() == '[') {
      std::size_t close = message.find("] ");
      if (close != std::string_view::npos) message.remove_prefix(close + 2);
    }
    std::string kind;
    if (message.substr(0, kInfoMark.size()) == kInfoMark) {
      if (!verbose) return;
      message.remove_prefix(kInfoMark.size());
    } else if (message.substr(0, kWarningMark.size()) == kWarningMark) {
      kind = "warning: ";
      message.remove_prefix(kWarningMark.size());
    } else if (message.substr(0, kErrorMark.size()) == kErrorMark) {
      kind = "error: ";
      message.remove_prefix(kErrorMark.size());
    }
    line(document + ": " + kind + std::string(message));
  }
};

SConsole g_console;

// Progress from the library's status callback: phases of 0..100 each, added up.
struct SProgress {
  bool enabled = false;
  bool terminal = false;
  std::chrono::steady_clock::time_point start;
  int lastShown = -1;
};

SProgress g_progress;

void onStatus(int value, int /*kind*/, const char* /*text*/) {
  if (!g_progress.enabled || value < 0) return;
  const int phase = value / 100 + 1;
  const int percent = value % 100;
  std::lock_guard<std::mutex> guard(g_console.lock);
  if (g_progress.terminal) {
    // Short runs stay silent: the line appears once a run has taken a second.
    if (std::chrono::steady_clock::now() - g_progress.start < std::chrono::seconds(1)) return;
    if (value == g_progress.lastShown) return;
    std::fprintf(g_console.to, "\rmorvik: phase %d, %d%%   ", phase, percent);
    g_console.progressShown = true;
  } else {
    const int bucket = phase * 10 + percent / 10;
    if (bucket == g_progress.lastShown) return;
    g_progress.lastShown = bucket;
    std::fprintf(g_console.to, "morvik: phase %d, %d%%\n", phase, percent);
  }
  if (g_progress.terminal) g_progress.lastShown = value;
  std::fflush(g_console.to);
}

void say(const std::string& text) { g_console.line("morvik: " + text); }

std::string fileNameOf(const std::string& path) {
  std::size_t sep = lastSeparator(path);
  return sep == std::string::npos ? path : path.substr(sep + 1);
}

std::string folderOf(const std::string& path) {
  std::size_t sep = lastSeparator(path);
  return sep == std::string::npos ? std::string("./") : path.substr(0, sep + 1);
}

// The document's bytes; false with the reason.
bool readDocument(const std::string& path, std::string& data, std::string& error) {
  if (folderExists(path)) {
    error = "it is a folder";
    return false;
  }
  if (!pathExists(path)) {
    error = "no such file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "it cannot be opened";
    return false;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) {
    error = "reading it failed";
    return false;
  }
  data = std::move(bytes).str();
  if (data.size() > static_cast<std::size_t>(INT_MAX)) {
    error = "it is larger than 2 GiB";
    return false;
  }
  return true;
}

// The output folder the library writes into, as the package's configuration names it.
std::string outputFolderOf(const std::string& package) {
  try {
    TSettings settings(package, LogOut::Quiet, -1);
    return settings.outputPath();
  } catch (const std::exception&) {
    return "";
  }
}

int run(const SOptions& o) {
  std::string data, error;
  if (!readDocument(o.document, data, error)) {
    say("cannot read the document '" + o.document + "': " + error);
    return kFailed;
  }
  const std::string given = o.package.empty() ? folderOf(o.document) : o.package;
  std::string package = g_validatePackagePath(given);
  if (package.empty()) {
    say("'" + given + "' is not a package folder: it needs the folders resources/, logs/ and output/" +
        (o.package.empty() ? " (name another with --package)" : ""));
    return kFailed;
  }
  package = backSlash(absolutePath(package));

  TPdfLibrary lib;
  const std::string libraryPath = programFolder() + libnames::kPdf;
  if (!lib.load(libraryPath, error)) {
    say(std::string("cannot load library ") + libnames::kPdf + ": " + error);
    return kConfiguration;
  }
  if (!o.tags.empty() || !o.tagsMode.empty() || !o.threads.empty())
    say("hash tags and the thread count are not passed to this library; they were ignored");

  // The library logs to standard output; here its lines are shown on standard error,
  // information lines only on request. The editor reads standard output itself.
  std::unique_ptr<TStdoutLines> capture;
  if (!o.editorForm) capture = std::make_unique<TStdoutLines>([](std::string_view l) { g_console.libraryLine(l); });

  if (!lib.init(package, static_cast<int>(LogOut::Stdout), o.timeLimit)) {
    lib.uninit();
    capture.reset();
    say("the library could not be initialised for the package '" + package + "'");
    return kConfiguration;
  }
  const std::string outputFolder = outputFolderOf(package);
  const TFolderStamps before = stampPdfFiles(outputFolder);

  g_progress.enabled = !o.quiet && (o.progress || standardErrorIsTerminal()) && !o.editorForm;
  g_progress.terminal = !o.progress;
  g_progress.start = std::chrono::steady_clock::now();
  lib.setStatusCallback(&onStatus);
  const bool ok = lib.process(fileNameOf(o.document), data, o.validate);
  lib.uninit();
  capture.reset();
  {
    std::lock_guard<std::mutex> guard(g_console.lock);
    g_console.clearProgress();
  }

  if (!ok) {
    say(o.document + ": formatting failed; no PDF was written");
    return kFailed;
  }
  const std::vector<std::string> written = changedPdfFiles(outputFolder, before);
  if (written.empty()) {
    say(o.document + ": the library answered success, but no new PDF is in '" + outputFolder + "'");
    return kFailed;
  }
  if (written.size() > 1) {
    say(o.document + ": several PDF files in '" + outputFolder +
        "' changed during this run (another run at the same time?); which is this document's cannot be told");
    return kFailed;
  }
  std::string path = written.front();
  if (!o.output.empty()) {
    std::string placed = placeFile(path, o.output, error);
    if (placed.empty()) {
      say("the PDF was written to '" + path + "' but cannot be moved to '" + o.output + "': " + error);
      return kFailed;
    }
    path = placed;
  }
  if (!o.quiet) say("wrote " + path);
  return kWritten;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  SOptions options;
  std::string error;
  if (!parseOptions(args, options, error)) {
    std::fprintf(stderr, "morvik: %s\nTry 'morvik --help' for more information.\n", error.c_str());
    return kUsage;
  }
  if (options.help) {
    std::fputs(usageText().c_str(), stdout);
    return kWritten;
  }
  g_console.verbose = options.verbose;
  g_console.document = options.document;
  if (options.editorForm) g_console.to = stdout;
  try {
    return run(options);
  } catch (const std::exception& e) {
    say(std::string("unexpected error: ") + e.what());
  } catch (...) {
    say("unexpected error");
  }
  return kFailed;
}
