// glyphomat: lists font files, reads each with the TrueType reader and describes every
// embeddable font in a rip file of its family in the output folder; when it scans the
// computer's fonts it also copies them there. The work list is kept on disk as the rip
// list, shortened before each font is read, so a run that dies on a font is continued
// by starting the program again.
#include "commons/core/buffer.h"
#include "commons/files.h"
#include "commons/platform.h"
#include "commons/textutil.h"
#include "fnt/fontcustom.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kRipList = "riplist.txt";

// Font file path -> handled.
std::map<std::string, bool> g_workList;
// Where each pending path's line starts in the rip list, in file order.
std::vector<std::pair<std::string, std::uint64_t>> g_ripLines;

bool isFontFileName(const std::string& name) {
  const std::string ext = asciiLower(fileExtension(name));
  return ext == ".ttf" || ext == ".otf";
}

bool hasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

std::string joinPath(const std::string& folder, const std::string& name) {
  return !folder.empty() && isPathSeparator(folder.back()) ? folder + name : folder + "/" + name;
}

// A path with a line break cannot be written as one line of the rip list.
void addToWorkList(const std::string& path) {
  if (!hasLineBreak(path)) g_workList.emplace(path, false);
}

// Font files in the folder and, recursively, its sub-folders. Links are followed, but
// each folder is entered once, so a link loop ends.
void listFolderTree(const std::string& folder, std::set<std::string>& entered) {
  std::error_code ec;
  const std::string identity = fs::canonical(folder, ec).string();
  if (ec || !entered.insert(identity).second) return;
  std::vector<std::string> files, folders;
  fs::directory_iterator it(folder, ec);
  if (ec) return;
  for (fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) break;
    std::error_code tec;
    const std::string name = it->path().filename().string();
    if (it->is_directory(tec)) folders.push_back(joinPath(folder, name));
    else if (it->is_regular_file(tec) && isFontFileName(name)) files.push_back(joinPath(folder, name));
  }
  for (const std::string& f : files) addToWorkList(f);
  for (const std::string& f : folders) listFolderTree(f, entered);
}

void listFontsLocations() {
  std::vector<std::string> roots = {"/usr/share/fonts", "/usr/local/share/fonts"};
  const std::string profile = profileFolder();
  if (!profile.empty()) {
    roots.push_back(joinPath(profile, ".local/share/fonts"));
    roots.push_back(joinPath(profile, ".fonts"));
  }
  std::set<std::string> entered;
  for (const std::string& root : roots)
    if (folderExists(root)) listFolderTree(root, entered);
}

void listPackageFontsLocations(const std::string& folder) {
  try {
    for (const std::string& name : g_listDir(folder))
      if (isFontFileName(name)) addToWorkList(joinPath(folder, name));
  } catch (const std::exception&) {
    // A folder that cannot be listed has nothing to scan.
  }
}

// Writes the pending paths, the one handled first on the last line.
void saveRipList(const std::string& folder) {
  const std::string path = folder + kRipList;
  g_ripLines.clear();
  std::string text;
  for (auto it = g_workList.rbegin(); it != g_workList.rend(); ++it) {
    if (it->second) continue;
    g_ripLines.emplace_back(it->first, text.size());
    text += it->first;
    text += '\n';
  }
  if (text.empty()) {
    removeFile(path);
    return;
  }
  try {
    // A scan that resumes reads the list whole or not at all.
    writeFileReplacing(path, text);
  } catch (const std::exception&) {
    // Without a list the scan simply is not continued.
  }
}

// Takes the last line off the rip list: the font on it is about to be read.
void dropLastRipLine(const std::string& folder) {
  const std::string path = folder + kRipList;
  if (g_ripLines.empty()) return;
  const std::uint64_t at = g_ripLines.back().second;
  g_ripLines.pop_back();
  if (at == 0) {
    removeFile(path);
    return;
  }
  std::error_code ec;
  fs::resize_file(path, at, ec);
}

void loadRipList(const std::string& folder) {
  const std::string path = folder + kRipList;
  if (!fileExists(path)) return;
  std::string text;
  try {
    text = getFileContents(path);
  } catch (const std::exception&) {
    return;
  }
  g_workList.clear();
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(from, end - from);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) g_workList.emplace(std::move(line), false);
    from = end + 1;
  }
}

const char* styleLine(bool bold, bool italic) {
  if (bold && italic) return "bold-italic=";
  if (bold) return "bold=";
  if (italic) return "italic=";
  return "normal=";
}

void handleFont(const std::string& path, const std::string& folder, bool temp, bool refresh) {
  const std::size_t slash = path.rfind('/');
  const std::string fileName = slash == std::string::npos ? path : path.substr(slash + 1);
  std::unique_ptr<TBuffer> data = TBuffer::loadFromFile(path);
  if (!data || data->size() == 0) return;
  TFontCustom font;
  font.parse(*data);
  if (!font.isFontEmbedable()) return;
  const std::string family = trimBoth(font.familyName());
  // The family names a file in the output folder and both texts end up on rip lines.
  if (!isSafeFileName(family) || hasLineBreak(family) || !isSafeFileName(fileName) || hasLineBreak(fileName))
    return;
  const std::string ripPath = folder + family + ".rip";
  std::string text;
  if (!pathExists(ripPath)) text = "familyName=" + family + "\n";
  text += styleLine(font.isFontBold(), font.isFontItalic()) + fileName + "\n";
  filePutContents(ripPath, text, true);
  if (!refresh) {
    const std::string target = folder + fileName + (temp ? ".tmp" : "");
    if (!pathExists(target)) data->save(target);
  }
}

void parseRipList(const std::string& folder, bool temp, bool refresh) {
  saveRipList(folder);
  while (!g_ripLines.empty()) {
    const std::string path = g_ripLines.back().first;
    g_workList[path] = true;
    dropLastRipLine(folder);
    try {
      handleFont(path, folder, temp, refresh);
    } catch (...) {
      // A broken font stops nothing: the next one follows.
    }
  }
}

void print_help() { std::fputs("\n== Glyphomat is intended for internal use only == \n\n", stdout); }

// The value after an option, unless it looks like an option itself.
bool takeValue(int argc, char** argv, int& i, std::string& value) {
  if (i + 1 >= argc) return false;
  const std::string next = argv[i + 1];
  if (next.size() >= 2 && next[0] == '-') return false;
  value = next;
  ++i;
  return true;
}

int run(int argc, char** argv) {
  if (argc <= 1) {
    print_help();
    return 0;
  }
  std::string output;
  bool temp = false, refresh = false, locations = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.size() < 2 || arg.size() > 11 || arg[0] != '-') continue;
    std::string value;
    if (arg == "-o" || arg == "--output") {
      if (takeValue(argc, argv, i, value)) output = value;
    } else if (arg == "-t" || arg == "--temp") {
      if (takeValue(argc, argv, i, value)) temp = value == "1";
    } else if (arg == "--refresh") {
      refresh = true;
    } else if (arg == "--locations") {
      locations = true;
    }
  }
  if (locations && !output.empty()) {
    listFontsLocations();
    saveRipList(output);
  } else if (refresh && !output.empty()) {
    listPackageFontsLocations(output);
    saveRipList(output);
  }
  if (output.empty()) {
    print_help();
    return 0;
  }
  if (g_workList.empty()) loadRipList(output);
  parseRipList(output, temp, refresh);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
  } catch (...) {
    std::fputs("Unknown failure\n", stderr);
  }
  return 1;
}
