/*
 * Judges a relative name by its text alone, without looking at the disk, and rebuilds it with "/"
 * between its parts. On a fault the normalised name is left empty.
 */
#include "pac/zip/membername.h"

#include <vector>

NameFault checkRelativeName(std::string_view name, std::string& normalised) {
  normalised.clear();
  if (name.empty()) return NameFault::Empty;
  // Read as unsigned so that bytes from 0x80 up, as in UTF-8 names, do not count as negative and
  // so below 0x20.
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7F) return NameFault::Control;
  if (name[0] == '/' || name[0] == '\\') return NameFault::Absolute;
  if (name.size() >= 2 && name[1] == ':' &&
      ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')))
    return NameFault::Drive;
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  // Runs one step past the end so that the last part is closed too.
  for (std::size_t i = 0; i <= name.size(); ++i) {
    if (i < name.size() && name[i] != '/' && name[i] != '\\') continue;
    const std::string_view part = name.substr(start, i - start);
    start = i + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // "a/../b" becomes "b", but "a/../../b" finds nothing left to remove at its second ".." and
      // is refused.
      if (parts.empty()) return NameFault::Climbs;
      parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) normalised += '/';
    normalised += parts[i];
  }
  return NameFault::None;
}

const char* nameFaultText(NameFault fault) {
  switch (fault) {
    case NameFault::None: return "";
    case NameFault::Empty: return "its name is empty";
    case NameFault::Absolute: return "its name is absolute";
    case NameFault::Drive: return "its name names a drive";
    case NameFault::Control: return "its name holds control characters";
    case NameFault::Climbs: return "its name climbs out of the folder";
  }
  return "";
}
