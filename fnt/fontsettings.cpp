/*
 * Drives an external scanner process and collects its results through files in the package's fonts
 * folder. The rip files are merged into one table before the settings object receives them as a
 * single list, so the catalogue is set up once, after the last file.
 */
#include "fnt/fontsettings.h"

#include "commons/files.h"
#include "commons/libnames.h"
#include "commons/log.h"
#include "commons/platform.h"
#include "commons/settings.h"
#include "fnt/fntlog.h"
#include "fnt/ripfiles.h"

#include <vector>

namespace {

// The scanner leaves its work list while fonts remain; each rerun continues it.
constexpr int kMaxReruns = 9;
constexpr const char* kRipList = "riplist.txt";

}  // namespace

std::string fontScannerProgram() {
  std::string beside = moduleFolder() + libnames::kFontScanner;
  return fileExists(beside) ? beside : std::string(libnames::kFontScanner);
}

void initFontSettings(const std::string& packagePath, bool refresh, const std::string& catalogName) {
  const std::string package = TSettings::testPackageFolder(absolutePath(packagePath));
  // An empty result ends the call before a process is started or a file is touched.
  if (package.empty()) return;
  const std::string fonts = package + "resources/" + "fonts/";
  const std::string ripList = fonts + kRipList;

  const std::string program = fontScannerProgram();
  std::vector<std::string> argv = {program, "-o", fonts, "-t", "1", refresh ? "--refresh" : "--locations"};
  std::string error;
  bool started = false;
  runProcess(argv, &error, &started);
  if (!started) {
    // Nothing was scanned: the catalogue that exists stays as it is.
    g_exclamation("Font scanner '%s' could not be started: %s", program, error);
    return;
  }
  // Drops the mode switch, so that reruns carry on with the remaining list under the same output
  // options.
  argv.pop_back();
  // With the first run this makes at most ten; exit results are ignored, and a leftover list is
  // what signals failure.
  for (int run = 0; run < kMaxReruns && fileExists(ripList); ++run) runProcess(argv);
  if (fileExists(ripList)) {
    removeFile(ripList);
    g_exclamation("Font initialization may have failed");
  }

  TRipTable table;
  for (const std::string& name : g_listDir(fonts)) {
    if (g_checkFileType(name) != "RIP") continue;
    const std::string path = fonts + name;
    // A file that fails to read or parse is logged and still removed, and the others go on.
    try {
      addRipText(getFileContents(path), table);
    } catch (const std::exception& e) {
      g_exclamation("%s", e.what());
    }
    removeFile(path);
  }

  std::vector<SFontItem> items;
  items.reserve(table.size());
  for (auto& entry : table) items.push_back(std::move(entry.second));
  std::shared_ptr<TSettings> settings = g_settings;
  if (settings) settings->initFontsLocation(items, package, catalogName);
}
