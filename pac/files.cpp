/*
 * Gathers the files a package needs in a map from a normalised relative name to either a memory
 * buffer or a path on disk, then writes them all below one folder. A disk file is only noted by
 * add(), so it must still be there when saveLoadedFilesTo() copies it. The map is sorted, so names
 * and writes come out in key order.
 */
#include "pac/files.h"

#include "pac/zip/membername.h"
#include "commons/files.h"
#include "commons/inventory.h"
#include "commons/log.h"
#include "commons/platform.h"

std::unique_ptr<pac::TFiles> g_files;

namespace pac {

TFiles::TFiles(TInventory* inventory) : inventory_(inventory) {}

TFiles::~TFiles() = default;

bool TFiles::add(const std::string& fileName, std::unique_ptr<TBuffer> buffer, const std::string& name) {
  if (fileName.empty()) return false;
  const std::string& key = name.empty() ? fileName : name;
  // The key becomes a path below the work folder: one that is absolute or climbs out
  // would write (and first read) outside it.
  std::string normalised;
  // A name such as "a/.." passes the check but normalises to nothing, hence the second test.
  if (checkRelativeName(key, normalised) != NameFault::None || normalised.empty()) {
    g_exclamation("The reference '%s' leads outside the package: it is not collected", key);
    return false;
  }
  // Names written elsewhere may separate with "\".
  const std::string path = toSlashes(fileName);
  if (inventory_ && !inventory_->acceptFile(path)) return false;
  // The first entry under a key wins: "img/./a.png" normalises to "img/a.png" and is turned away
  // if that is already held.
  if (files_.count(normalised)) return false;
  SEntry entry;
  if (buffer) {
    entry.buffer = std::move(buffer);
  } else {
    if (!fileExists(path)) {
      g_exclamation("File '%s' does not exists", fileName);
      return false;
    }
    // A relative path would depend on the current directory at the time of copying.
    entry.source = absolutePath(path);
  }
  files_.emplace(normalised, std::move(entry));
  return true;
}

std::size_t TFiles::saveLoadedFilesTo(const std::string& folder) {
  const std::string base = backSlash(folder);
  std::size_t written = 0;
  for (const auto& [key, entry] : files_) {
    const std::string target = base + key;
    const std::size_t slash = target.rfind('/');
    // For the base "/work/" and the key "img/a.png" this tests "/work/img/"; no folder is made
    // here.
    if (!folderExists(target.substr(0, slash + 1))) {
      g_exclamation("File '%s' has no folder in the package: it is not written", key);
      continue;
    }
    const bool ok = entry.buffer ? writeFileReplacing(target, entry.buffer->view())
                                 : copyFileKeep(entry.source, target);
    if (!ok) {
      g_exclamation("File '%s' cannot be written", target);
      continue;
    }
    ++written;
  }
  return written;
}

std::vector<std::string> TFiles::getFileNames() const {
  std::vector<std::string> names;
  names.reserve(files_.size());
  for (const auto& entry : files_) names.push_back(entry.first);
  return names;
}

void TFiles::freeFiles() { files_.clear(); }

}  // namespace pac
