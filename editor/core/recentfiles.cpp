/*
 * Keeps the recent files without repeats on Add: equal entries are removed before the file goes in
 * at the front, and the list's tail is cut.
 */
#include "editor/core/recentfiles.h"

#include <algorithm>

void TRecentFiles::Add(const std::string& file) {
  Remove(file);
  entries_.insert(entries_.begin(), file);
  if (entries_.size() > kMaxEntries) entries_.resize(kMaxEntries);
}

void TRecentFiles::Remove(const std::string& file) {
  entries_.erase(std::remove(entries_.begin(), entries_.end(), file), entries_.end());
}

void TRecentFiles::Assign(std::vector<std::string> files) {
  entries_ = std::move(files);
  if (entries_.size() > kMaxEntries) entries_.resize(kMaxEntries);
}
