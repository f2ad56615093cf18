// morvik: formats XML documents into PDF files through the formatting library.
#include <chrono>
#include <climits>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "commons/files.h"
#include "commons/libnames.h"
#include "commons/log.h"
#include "commons/outputcapture.h"
#include "commons/platform.h"
#include "commons/settings.h"
#include "outside/morvik/documentfiles.h"
#include "outside/morvik/documenthead.h"
#include "outside/morvik/exitcodes.h"
#include "outside/morvik/librarylines.h"
#include "outside/morvik/options.h"
#include "outside/morvik/outputfiles.h"
#include "outside/morvik/packagedocuments.h"
#include "outside/morvik/packagefolders.h"
#include "outside/morvik/packagerun.h"
#include "outside/morvik/pdflibrary.h"
#include "outside/morvik/systemfonts.h"

namespace {

// Several documents end with the worst of their codes: an installation problem over a
// failed document over an incomplete PDF over a written one.
int worse(int a, int b) {
  auto rank = [](int code) {
    switch (code) {
      case kWritten: return 0;
      case kIncomplete: return 1;
      case kFailed: return 2;
      default: return 3;
    }
  };
  return rank(b) > rank(a) ? b : a;
}

// Messages and the progress line share standard error (or, in the editor's form,
// standard output); the library's lines arrive on a reader thread.
struct SConsole {
  std::mutex lock;
  std::FILE* to = stderr;
  bool verbose = false;
  std::string document;       // names the document in the library's messages
  bool progressShown = false; // a progress line without a line feed is on the terminal
  TLibraryLines library;

  void clearProgress() {
    if (!progressShown) return;
    std::fputs("\r                                                            \r", to);
    progressShown = false;
  }
  void lineLocked(const std::string& text) {
    clearProgress();
    std::fputs(text.c_str(), to);
    std::fputc('\n', to);
    std::fflush(to);
  }
  void line(const std::string& text) {
    std::lock_guard<std::mutex> guard(lock);
    lineLocked(text);
  }
  void showLocked(const std::vector<SShownLine>& lines) {
    for (const SShownLine& l : lines) {
      if (l.kind == SShownLine::Info && !verbose) continue;
      const char* kind = l.kind == SShownLine::Warning ? "warning: " : l.kind == SShownLine::Error ? "error: " : "";
      lineLocked(document + ": " + kind + l.text);
    }
  }
  void libraryLine(std::string_view text) {
    std::lock_guard<std::mutex> guard(lock);
    showLocked(library.take(text));
  }
  void libraryAnswered(bool ok) {
    std::lock_guard<std::mutex> guard(lock);
    showLocked(library.finish(ok));
  }
};

SConsole g_console;

std::string fileNameOf(const std::string& path) {
  std::size_t sep = lastSeparator(path);
  return sep == std::string::npos ? path : path.substr(sep + 1);
}

// The libraries live beside the program in the build's output folder, and in
// PREFIX/lib/morvik/ for the program installed in PREFIX/bin/.
std::string findLibrary(const char* name) {
  const std::string beside = programFolder() + name;
  const std::string installed = programFolder() + "../lib/morvik/" + name;
  return !fileExists(beside) && fileExists(installed) ? installed : beside;
}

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
  const std::string name = fileNameOf(g_console.document);
  if (g_progress.terminal) {
    // Short runs stay silent: the line appears once a run has taken a second.
    if (std::chrono::steady_clock::now() - g_progress.start < std::chrono::seconds(1)) return;
    if (value == g_progress.lastShown) return;
    std::fprintf(g_console.to, "\rmorvik: %s: phase %d, %d%%   ", name.c_str(), phase, percent);
    g_console.progressShown = true;
  } else {
    const int bucket = phase * 10 + percent / 10;
    if (bucket == g_progress.lastShown) return;
    g_progress.lastShown = bucket;
    std::fprintf(g_console.to, "morvik: %s: phase %d, %d%%\n", name.c_str(), phase, percent);
  }
  if (g_progress.terminal) g_progress.lastShown = value;
  std::fflush(g_console.to);
}

void say(const std::string& text) { g_console.line("morvik: " + text); }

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
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) {
    error = std::strerror(errno);
    return false;
  }
  data.clear();
  // Sized once: grown by doubling, a long document's copy would take up to twice its size.
  std::error_code sizeError;
  const std::uintmax_t size = std::filesystem::file_size(path, sizeError);
  if (!sizeError && size < static_cast<std::uintmax_t>(INT_MAX)) data.reserve(static_cast<std::size_t>(size) + 1);
  char block[65536];
  bool failed = false;
  for (;;) {
    std::size_t n = std::fread(block, 1, sizeof block, in);
    data.append(block, n);
    if (data.size() > static_cast<std::size_t>(INT_MAX)) break;
    if (n < sizeof block) {
      failed = std::ferror(in) != 0;
      break;
    }
  }
  const int readErrno = errno;
  std::fclose(in);
  if (failed) {
    error = std::string("reading it failed: ") + std::strerror(readErrno);
    return false;
  }
  if (data.size() > static_cast<std::size_t>(INT_MAX)) {
    error = "it is larger than 2 GiB";
    return false;
  }
  return true;
}

// The output folder the library writes into, as the package's configuration names it.
// "" with the reason in error when the configuration cannot be read.
std::string outputFolderOf(const std::string& package, std::string& error) {
  try {
    TSettings settings(package, LogOut::Quiet, -1);
    return settings.outputPath();
  } catch (const std::exception& e) {
    error = e.what();
    return "";
  }
}

// Where -o puts the PDF is checked before formatting: a folder that exists, or a file
// in one, which is none of the files the package reads.
bool checkTarget(const std::string& target, const TDocumentFiles& files, std::string& error) {
  const std::string folder = folderExists(target) ? target : folderOf(target);
  if (!folderExists(folder)) {
    error = "cannot write the PDF to '" + target + "': the folder '" + folder + "' does not exist";
    return false;
  }
  if (std::string refusal = folderWriteRefusal(folder); !refusal.empty()) {
    error = "cannot write the PDF to '" + target + "': " + refusal;
    return false;
  }
  if (!folderExists(target)) {
    const std::string what = files.readByThePackage(target);
    if (!what.empty()) {
      error = "the PDF must not replace '" + target + "': it is " + what + "; name another output";
      return false;
    }
  }
  return true;
}

// Fills the home's fonts catalogue from the system's font folders. Without its fonts
// library the formatting library reports the installation problem.
void catalogueSystemFonts(const std::string& home, bool quiet) {
  const std::string library = findLibrary(libnames::kFnt);
  if (!fileExists(library)) return;
  std::size_t families = 0;
  std::string error;
  if (!fillHomeFontsCatalogue(library, home, families, error))
    say("the system's fonts could not be catalogued in '" + homeFontsCatalogue(home) + "': " + error);
  else if (!quiet)
    say("catalogued " + std::to_string(families) + " font families of the system's font folders in '" +
        homeFontsCatalogue(home) + "'");
}

// A package without a catalogue of its own uses the home's, made the first time it is missing.
void catalogueWhenMissing(const std::string& package, const std::string& home, bool quiet) {
  if (!fileExists(backSlash(package) + TSettings::fontsCatalogFileName()) && !fileExists(homeFontsCatalogue(home)))
    catalogueSystemFonts(home, quiet);
}

struct SRun {
  const SOptions& o;
  std::string home;
  TPdfLibrary lib;
  bool loaded = false;
};

int formatOne(SRun& run, const std::string& document) {
  const SOptions& o = run.o;
  std::string data, error;
  if (!readDocument(document, data, error)) {
    say("cannot read the document '" + document + "': " + error);
    return kFailed;
  }
  const std::string given = o.package.empty() ? folderOf(document) : o.package;
  if (!makePackageLayout(given, error)) {
    say(document + ": " + error);
    return kFailed;
  }
  std::string package = g_validatePackagePath(backSlash(given));
  if (package.empty()) {
    say("'" + given + "' is not a package folder: it needs the folders resources/, logs/ and output/");
    return kFailed;
  }
  package = backSlash(absolutePath(package));

  const TDocumentFiles files(document, data, package, run.home);
  for (const SStyleSheet& sheet : files.styleSheets()) {
    if (!sheet.path.empty()) continue;
    say(document + ": the style sheet '" + sheet.location + "' does not exist (looked for in '" + package + "')");
    return kFailed;
  }
  const std::string outputFolder = outputFolderOf(package, error);
  if (!error.empty()) {
    say(document + ": the configuration cannot be read: " + error);
    return kConfiguration;
  }
  if (std::string refusal = folderWriteRefusal(outputFolder); !refusal.empty()) {
    say(document + ": cannot write into the output folder '" + outputFolder + "': " + refusal);
    return kFailed;
  }
  if (!o.output.empty() && !checkTarget(o.output, files, error)) {
    say(document + ": " + error);
    return kFailed;
  }

  catalogueWhenMissing(package, run.home, o.quiet);
  if (!run.loaded) {
    const std::string libraryPath = findLibrary(libnames::kPdf);
    if (!run.lib.load(libraryPath, error)) {
      say(std::string("cannot load library ") + libnames::kPdf + ": " + error);
      return kConfiguration;
    }
    run.loaded = true;
    if (!o.tags.empty() || !o.tagsMode.empty() || !o.threads.empty())
      say("hash tags and the thread count choose among a package folder's documents; for one document they were "
          "ignored");
  }

  // The library logs to standard output; here its lines are shown on standard error,
  // information lines only on request. The editor reads standard output itself.
  g_console.library.startDocument(files.otherStyleSheets());
  std::unique_ptr<TStdoutLines> capture;
  if (!o.editorForm) capture = std::make_unique<TStdoutLines>([](std::string_view l) { g_console.libraryLine(l); });

  if (!run.lib.init(package, static_cast<int>(LogOut::Stdout), o.timeLimit)) {
    run.lib.uninit();
    capture.reset();
    g_console.libraryAnswered(false);
    say("the library could not be initialised for the package '" + package + "'");
    return kConfiguration;
  }
  const TFolderStamps before = stampPdfFiles(outputFolder);

  g_progress.enabled = !o.quiet && (o.progress || standardErrorIsTerminal()) && !o.editorForm;
  g_progress.terminal = !o.progress;
  g_progress.start = std::chrono::steady_clock::now();
  g_progress.lastShown = -1;
  run.lib.setStatusCallback(&onStatus);
  const bool ok = run.lib.process(fileNameOf(document), data, o.validate);
  run.lib.uninit();
  capture.reset();
  g_console.libraryAnswered(ok);
  {
    std::lock_guard<std::mutex> guard(g_console.lock);
    g_console.clearProgress();
  }

  if (!ok) {
    say(document + ": formatting failed; no PDF was written");
    return kFailed;
  }
  std::vector<std::string> written = changedPdfFiles(outputFolder, before);
  if (written.empty()) {
    say(document + ": the library answered success, but no new PDF is in '" + outputFolder + "'");
    return kFailed;
  }
  // Another run in the same output folder (a package's documents formatted at once):
  // the document's own PDF name tells which is this one's.
  if (written.size() > 1) {
    const std::string expected = readDocumentHead(data, fileNameOf(document)).pdfName;
    std::vector<std::string> own;
    for (const std::string& w : written)
      if (!expected.empty() && fileNameOf(w) == expected) own.push_back(w);
    if (own.size() == 1) written = own;
  }
  if (written.size() > 1) {
    say(document + ": several PDF files in '" + outputFolder +
        "' changed during this run (another run at the same time?); which is this document's cannot be told");
    return kFailed;
  }
  std::string path = written.front();
  if (!o.output.empty()) {
    const std::string target =
        folderExists(o.output) ? backSlash(o.output) + fileNameOf(path) : o.output;
    if (const std::string what = files.readByThePackage(target); !what.empty()) {
      say(document + ": the PDF was written to '" + path + "' and not moved to '" + target + "': it is " + what);
      return kFailed;
    }
    std::string placed = placeFile(path, o.output, error);
    if (placed.empty()) {
      say("the PDF was written to '" + path + "' but cannot be moved to '" + o.output + "': " + error);
      return kFailed;
    }
    path = placed;
  }
  if (g_console.library.drawingOutOfTime()) {
    say("wrote " + path + ", incomplete: the time limit ran out while drawing and the late pages are blank");
    return kIncomplete;
  }
  if (g_console.library.convertingOutOfTime()) {
    say("wrote " + path + ", incomplete: the time limit ran out while converting images and the later ones keep "
        "their own colours");
    return kIncomplete;
  }
  if (!o.quiet) say("wrote " + path);
  return kWritten;
}

// A package folder: its chosen documents, each by a child morvik, their lines passed on
// whole in the documents' order.
int formatPackage(const SOptions& o, const std::string& given) {
  const std::string folder = backSlash(given);
  std::string error;
  // Made here once, before children that would all make it at the same time.
  if (!makePackageLayout(folder, error)) {
    say(error);
    return kFailed;
  }
  // Once here, not in children that would all scan at the same time.
  catalogueWhenMissing(folder, packageHomeFolder(), o.quiet);
  const bool andMode = o.tagsMode == "and";
  std::vector<std::string> unreadable;
  const std::vector<SPackageDocument> documents = choosePackageDocuments(folder, o.tags, andMode, error, unreadable);
  if (!error.empty()) {
    say(error);
    return kFailed;
  }
  for (const std::string& path : unreadable)
    say(path + ": not well-formed XML, so its tags cannot be read; left out (format it alone to see its fault)");
  // Documents that write one PDF replace each other's: only one is left.
  std::map<std::string, std::string> pdfOwners;
  for (const SPackageDocument& d : documents) {
    if (d.pdfName.empty()) continue;
    const auto [owner, fresh] = pdfOwners.emplace(d.pdfName, d.path);
    if (!fresh)
      say(d.path + ": warning: it writes '" + d.pdfName + "', as " + owner->second +
          " does: the one written last replaces the other; give one of them another <output name>");
  }
  if (documents.empty()) {
    say(o.tags.empty() ? "the package '" + folder + "' holds no document to format"
                       : "no document of the package '" + folder + "' matches the tags '" + o.tags + "' (" +
                             (andMode ? "and" : "or") + ")");
    return kWritten;
  }
  SPackageRun package;
  package.threads = o.threadCount > 0 ? o.threadCount : 1;
  if (!o.validate) package.options.push_back("--no-validate");
  if (o.timeLimit >= 0) package.options.insert(package.options.end(), {"-t", std::to_string(o.timeLimit)});
  if (o.quiet) package.options.push_back("-q");
  if (o.verbose) package.options.push_back("-v");
  package.show = [](const std::string& text) {
    std::lock_guard<std::mutex> guard(g_console.lock);
    g_console.clearProgress();
    std::fwrite(text.data(), 1, text.size(), g_console.to);
    std::fflush(g_console.to);
  };
  const std::vector<int> codes = runPackageDocuments(documents, package);
  int worst = kWritten;
  std::size_t written = 0;
  for (int code : codes) {
    worst = worse(worst, code);
    if (code == kWritten || code == kIncomplete) ++written;
  }
  if (!o.quiet)
    say(std::to_string(written) + " of " + std::to_string(codes.size()) + " documents of the package '" + folder +
        "' written");
  return worst;
}

// The editor's form names a package folder, or one that is gone ("PACKAGE/").
bool namesPackage(const SOptions& o) {
  if (!o.editorForm || o.documents.size() != 1) return false;
  const std::string& given = o.documents.front();
  return folderExists(given) || (!given.empty() && isPathSeparator(given.back()));
}

int run(const SOptions& o) {
  SRun state{o, packageHomeFolder(), {}, false};
  bool made = false;
  std::string error;
  if (!makeHomeWhole(state.home, made, error)) {
    say(error);
    return kConfiguration;
  }
  if (made && !o.quiet) say("made the package home '" + state.home + "' with a default configuration");
  if (o.createConf && !made) {
    // A home left without its configuration stops every library: this gives it back,
    // and never replaces one that is there.
    const std::string conf = state.home + ".conf.json";
    if (pathExists(conf)) {
      say("the package home '" + state.home + "' has its configuration already: " + conf);
    } else {
      if (!TSettings::createDefaultConfigFile(state.home)) {
        say("cannot write the default configuration '" + conf + "'");
        return kConfiguration;
      }
      if (!o.quiet) say("wrote the default configuration " + conf);
    }
  }
  if (o.refreshFonts) catalogueSystemFonts(state.home, o.quiet);
  if (o.documents.empty()) return kWritten;
  // The libraries stop the process on a home without its configuration: said here, with
  // the home, before any of them starts.
  if (!pathExists(state.home + ".conf.json")) {
    say("the package home '" + state.home + "' has no configuration (.conf.json): write the default one with "
        "morvik --create-conf");
    return kConfiguration;
  }
  if (namesPackage(o)) {
    const std::string& folder = o.documents.front();
    if (!folderExists(folder)) {
      say("the package folder '" + folder + "' does not exist");
      return kFailed;
    }
    return formatPackage(o, folder);
  }
  int worst = kWritten;
  for (const std::string& document : o.documents) {
    g_console.document = document;
    int code = kFailed;
    try {
      code = formatOne(state, document);
    } catch (const std::exception& e) {
      say(document + ": unexpected error: " + e.what());
    } catch (...) {
      say(document + ": unexpected error");
    }
    worst = worse(worst, code);
    // Without its library nothing more can be formatted.
    if (code == kConfiguration) break;
  }
  return worst;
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
  if (options.version) {
    std::fputs(versionText().c_str(), stdout);
    return kWritten;
  }
  if (options.documents.size() > 1 && !options.output.empty() && !folderExists(options.output)) {
    std::fprintf(stderr,
                 "morvik: with several documents, -o names an existing folder, not '%s'\n"
                 "Try 'morvik --help' for more information.\n",
                 options.output.c_str());
    return kUsage;
  }
  if (namesPackage(options) && (!options.output.empty() || !options.package.empty())) {
    std::fprintf(stderr,
                 "morvik: a package folder is formatted into its own output folder: -o and --package do not go "
                 "with '%s'\n"
                 "Try 'morvik --help' for more information.\n",
                 options.documents.front().c_str());
    return kUsage;
  }
  g_console.verbose = options.verbose;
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
