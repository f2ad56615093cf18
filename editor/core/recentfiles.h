#pragma once
// The recent-files menu's entries, top first.
#include <string>
#include <vector>

class TRecentFiles {
public:
  static constexpr std::size_t kMaxEntries = 14;
  // Moves the file to the top, inserting it when new; never more than kMaxEntries.
  void Add(const std::string& file);
  void Remove(const std::string& file);
  void Assign(std::vector<std::string> files);
  const std::vector<std::string>& Entries() const { return entries_; }

private:
  std::vector<std::string> entries_;
};
