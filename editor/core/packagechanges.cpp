/*
 * Compares a package folder's layout before and after a package is made in it, so that only what
 * was added can be removed, and decides whether a package may be deleted whole. TPackageCreation
 * takes its first listing in the constructor, Finish takes a second and keeps the difference, and
 * Undo removes it, so Undo does nothing until Finish has run. Links are told from real folders
 * throughout.
 */
#include "editor/core/packagechanges.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "commons/files.h"
#include "commons/platform.h"

namespace fs = std::filesystem;

namespace {

// symlink_status looks at the entry itself, so a link to a folder gives false, as does a missing
// path.
bool isRealFolder(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() == fs::file_type::directory;
}

// Names directly in a folder, each with the prefix; nothing when it cannot be listed.
void listInto(const fs::path& folder, const std::string& prefix, std::vector<std::string>& out) {
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return;
  for (fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) return;
    out.push_back(prefix + it->path().filename().string());
  }
}

// The slash has to go because "link/" names the target of the link, and isRealFolder would then
// take the link for a folder. A lone "/" stays.
fs::path withoutSlash(const std::string& folder) {
  std::string f = folder;
  while (f.size() > 1 && f.back() == '/') f.pop_back();
  return fs::path(f);
}

// The path with every link resolved; "" when it does not exist.
std::string canonicalFolder(const std::string& path) {
  std::error_code ec;
  const fs::path c = fs::canonical(withoutSlash(path), ec);
  return ec ? std::string() : c.string() + "/";
}

}  // namespace

TPackageCreation::TPackageCreation(std::string folder) : folder_(backSlash(std::move(folder))) { before_ = listing(); }

std::vector<std::string> TPackageCreation::listing() const {
  std::vector<std::string> out;
  const fs::path root = withoutSlash(folder_);
  if (!isRealFolder(root)) return out;
  // The empty entry stands for the folder itself: when it turns up only in the second listing, the
  // whole folder is new.
  out.push_back("");
  listInto(root, "", out);
  const fs::path resources = root / "resources";
  if (!isRealFolder(resources)) return out;
  std::vector<std::string> kinds;
  listInto(resources, "", kinds);
  for (const std::string& kind : kinds) {
    out.push_back("resources/" + kind);
    if (isRealFolder(resources / kind)) listInto(resources / kind, "resources/" + kind + "/", out);
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

void TPackageCreation::Finish() {
  created_.clear();
  const std::vector<std::string> after = listing();
  for (const std::string& entry : after) {
    if (std::binary_search(before_.begin(), before_.end(), entry)) continue;
    // An entry inside a new folder goes with that folder.
    const bool insideNew = std::any_of(created_.begin(), created_.end(), [&](const std::string& made) {
      return made.empty() || entry.compare(0, made.size() + 1, made + "/") == 0;
    });
    if (!insideNew) created_.push_back(entry);
  }
}

void TPackageCreation::Undo() const {
  for (const std::string& entry : created_) {
    std::error_code ec;
    fs::remove_all(entry.empty() ? withoutSlash(folder_) : fs::path(folder_ + entry), ec);
  }
}

std::string g_packageDeletionRefusal(const std::string& folder, const std::string& home,
                                     const std::string& openDocument,
                                     const std::function<bool(const std::string&)>& isValidPackageFolder) {
  const std::string real = canonicalFolder(folder);
  if (real.empty()) return "it does not exist";
  const std::string given = backSlash(withoutSlash(absolutePath(folder)).lexically_normal().string());
  // Canonical resolves links in every part of the path while the given path is only tidied as
  // text, so a link anywhere along it makes the two differ.
  if (real != given || !isRealFolder(withoutSlash(folder))) return "it is reached through a link";
  if (!home.empty() && real == canonicalFolder(home)) return "it is the package home";
  if (!isValidPackageFolder || !isValidPackageFolder(folder)) return "it is not a valid Morvik package";
  if (!openDocument.empty()) {
    std::error_code ec;
    const std::string doc = fs::weakly_canonical(fs::path(openDocument), ec).string();
    // The resolved folder ends in "/", so a document in "/p/ab/" is not taken to lie in "/p/a/".
    if (!ec && doc.compare(0, real.size(), real) == 0) return "it holds the open document";
  }
  return "";
}

bool g_removeFolderTree(const std::string& folder) {
  std::error_code ec;
  fs::remove_all(withoutSlash(folder), ec);
  return !ec && !pathExists(folder);
}
