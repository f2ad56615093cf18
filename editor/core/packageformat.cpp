/*
 * Holds the decisions of the package formatting dialog as functions that keep no state: their
 * results depend on their arguments and, for the document list, on the folder's content and the
 * filter. Input that cannot be used gives an empty list or the current value rather than an error.
 */
#include "editor/core/packageformat.h"

#include <algorithm>
#include <cctype>

#include "commons/files.h"
#include "commons/platform.h"

std::vector<std::string> g_packageDocuments(const std::string& folder, const std::string& hashTags, bool andMode,
                                            const DocumentFilter& accepts) {
  std::vector<std::string> out;
  if (folder.empty() || !folderExists(folder)) return out;
  std::vector<std::string> names;
  try {
    names = g_listDir(folder, "xml");
  } catch (const std::exception&) {
    return out;  // gone or unreadable since it was checked: nothing to list
  }
  std::sort(names.begin(), names.end());
  const std::string base = backSlash(folder);
  for (const std::string& name : names)
    if (!accepts || accepts(base + name, hashTags, andMode)) out.push_back(name);
  return out;
}

std::string g_packageTagsArgument(const std::string& filterText) {
  std::string out;
  std::size_t pos = 0;
  while (pos < filterText.size()) {
    std::size_t end = filterText.find(' ', pos);
    if (end == std::string::npos) end = filterText.size();
    if (end > pos) {
      std::string_view word(filterText.data() + pos, end - pos);
      // Only one "#" goes, so "##a" gives "#a ".
      if (word.front() == '#') word.remove_prefix(1);
      out.append(word);
      out += ' ';
    }
    pos = end + 1;
  }
  return out;
}

int g_threadsBarPosition(const std::string& threadsText, int maximum, int current) {
  // std::clamp needs its lower bound not above its upper one, so the maximum is at least 1.
  maximum = std::max(1, maximum);
  std::string lower = threadsText;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  if (lower == "max") return maximum;
  if (threadsText.empty() || !std::all_of(threadsText.begin(), threadsText.end(),
                                          [](unsigned char c) { return c >= '0' && c <= '9'; }))
    return current;
  // A number longer than the maximum's digits is above it whatever it says.
  const std::size_t first = std::min(threadsText.find_first_not_of('0'), threadsText.size());
  // Nine digits reach 999999999, which fits an int, so std::stoi below cannot overflow.
  if (threadsText.size() - first > 9) return maximum;
  // With a maximum of 8, "0012" is read as 12 and gives 8; "000" has nothing left after its zeros,
  // is read as 0 and gives 1.
  return std::clamp(std::stoi(threadsText.substr(first).empty() ? "0" : threadsText.substr(first)), 1, maximum);
}

std::string g_runThreads(bool useConfig, const std::string& configThreads, int barPosition) {
  return useConfig ? configThreads : std::to_string(barPosition);
}

std::string g_proposedZipName(const std::string& documentFileName) {
  // Only the last dot counts: "a.b.xml" gives "a.b.zip".
  const std::size_t dot = documentFileName.rfind('.');
  return (dot == std::string::npos ? documentFileName : documentFileName.substr(0, dot)) + ".zip";
}

std::string g_documentCounter(int checked, int total) {
  return std::to_string(checked) + "/" + std::to_string(total);
}
