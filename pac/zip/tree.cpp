/*
 * Lists, deletes and creates folder trees. walkTree vets the starting folder and walkInto then
 * recurses, every level appending to one shared list with paths relative to the same root. The
 * calls take an error_code, so trouble shows in the result.
 */
#include "pac/zip/tree.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

void walkInto(const fs::path& root, const fs::path& folder, std::vector<STreeEntry>& out) {
  std::error_code ec;
  std::vector<fs::directory_entry> entries;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(*it);
  std::sort(entries.begin(), entries.end(),
            [](const fs::directory_entry& a, const fs::directory_entry& b) { return a.path() < b.path(); });
  for (const fs::directory_entry& entry : entries) {
    const fs::file_status status = entry.symlink_status(ec);
    if (ec) continue;
    const std::string relative = entry.path().lexically_relative(root).generic_string();
    if (fs::is_directory(status)) {
      // Recursing before the push puts children first: a.txt and sub/b.txt give "a.txt",
      // "sub/b.txt", "sub".
      walkInto(root, entry.path(), out);
      out.push_back({relative, true});
    } else if (fs::is_regular_file(status)) {
      out.push_back({relative, false});
    }
  }
}

}  // namespace

std::vector<STreeEntry> walkTree(const std::string& folder) {
  std::vector<STreeEntry> out;
  std::error_code ec;
  if (!fs::is_directory(fs::symlink_status(folder, ec))) return out;
  walkInto(fs::path(folder), fs::path(folder), out);
  return out;
}

bool removeTree(const std::string& folder) {
  std::error_code ec;
  fs::remove_all(folder, ec);  // never follows links
  // Judged by what is left, so a folder that was missing from the start counts as removed.
  return !fs::exists(fs::symlink_status(folder, ec));
}

bool createNewFolder(const std::string& path) { return ::mkdir(path.c_str(), 0777) == 0; }

bool createFolders(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  // An existing folder is a success too, which the result of create_directories would not tell.
  return fs::is_directory(path, ec);
}
