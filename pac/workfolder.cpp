/*
 * Turns a ZIP path into a folder path, creates a folder there or beside it, and keeps the pair in
 * a map under a mutex until it is forgotten. The key is the path text as given, so two spellings
 * of one path count as two.
 */
#include "pac/workfolder.h"

#include <map>
#include <mutex>

#include "pac/zip/tree.h"
#include "commons/files.h"
#include "commons/platform.h"
#include "commons/textutil.h"
#include "pac/basename.h"

namespace pac {

namespace {

std::mutex g_lock;
std::map<std::string, std::string> g_folders;  // ZIP path -> work folder

std::string removeAll(std::string text, const std::string& what) {
  if (what.empty()) return text;
  // The search goes on from the cut, so a match formed across it stays: "aabb" without "ab" gives
  // "ab".
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
  return text;
}

std::string withoutSlash(std::string folder) {
  while (folder.size() > 1 && isPathSeparator(folder.back())) folder.pop_back();
  return folder;
}

}  // namespace

std::string zipExtension(const std::string& zipPath) {
  const std::string base = baseName(zipPath);
  const std::size_t dot = base.rfind('.');
  if (dot == std::string::npos || dot == 0) return "";
  return base.substr(dot);
}

std::string deriveWorkFolder(const std::string& zipPath) {
  // For "/out/a.zip" the base is "a.zip", the stem "a" and the parent "/out/", which gives
  // "/out/a/".
  const std::string base = baseName(zipPath);
  const std::string stem = removeAll(base, zipExtension(zipPath));
  const std::string parent = removeAll(zipPath, base);
  return backSlash(backSlash(parent) + stem);
}

std::string createWorkFolder(const std::string& zipPath) {
  // A second run for the same ZIP path before its compress gathers into the same folder.
  if (std::string earlier = rememberedWorkFolder(zipPath); !earlier.empty() && folderExists(earlier)) return earlier;
  // Without its slash the path can take a suffix: "/out/a-1", not "/out/a/-1".
  const std::string derived = withoutSlash(deriveWorkFolder(zipPath));
  std::string made;
  if (createNewFolder(derived)) {
    made = derived;
  } else {
    for (int n = 1; n < 10000 && made.empty(); ++n) {
      const std::string candidate = derived + "-" + std::to_string(n);
      if (createNewFolder(candidate)) made = candidate;
    }
  }
  if (made.empty()) return "";
  made = backSlash(made);
  // Locked only here, because rememberedWorkFolder() above takes the same mutex, which is not
  // recursive.
  std::lock_guard<std::mutex> guard(g_lock);
  g_folders[zipPath] = made;
  return made;
}

std::string rememberedWorkFolder(const std::string& zipPath) {
  std::lock_guard<std::mutex> guard(g_lock);
  auto it = g_folders.find(zipPath);
  return it == g_folders.end() ? std::string() : it->second;
}

void forgetWorkFolder(const std::string& zipPath) {
  std::lock_guard<std::mutex> guard(g_lock);
  g_folders.erase(zipPath);
}

void forgetWorkFolders() {
  std::lock_guard<std::mutex> guard(g_lock);
  g_folders.clear();
}

}  // namespace pac
