#include "outside/morvik/packagedocuments.h"

#include <algorithm>
#include <exception>

#include "commons/files.h"
#include "commons/xml/xmlfuncs.h"
#include "outside/morvik/documenthead.h"

namespace {

// The tags as the chooser wants them: words without their "#", one blank after each.
std::string bareTags(const std::string& tags) {
  std::string out;
  std::size_t at = 0;
  while (at < tags.size()) {
    std::size_t end = tags.find(' ', at);
    if (end == std::string::npos) end = tags.size();
    std::string word = tags.substr(at, end - at);
    word.erase(0, word.find_first_not_of('#'));
    if (!word.empty()) out += word + " ";
    at = end + 1;
  }
  return out;
}

}  // namespace

std::vector<SPackageDocument> choosePackageDocuments(const std::string& folder, const std::string& tags,
                                                     bool andMode, std::string& error,
                                                     std::vector<std::string>& unreadable) {
  std::vector<SPackageDocument> chosen;
  const std::string wanted = bareTags(tags);
  // "*" takes every XML file; the root test below keeps the documents. The tag choice
  // passes over files that do not parse: every XML file is looked at for those.
  std::vector<std::string> names, all;
  try {
    names = g_getFilesByTags(!andMode, wanted.empty() ? "*" : wanted, folder);
    all = wanted.empty() ? names : g_getFilesByTags(true, "*", folder);
  } catch (const std::exception& e) {
    error = e.what();
    return chosen;
  }
  std::sort(names.begin(), names.end());
  std::sort(all.begin(), all.end());
  for (const std::string& name : all) {
    const bool tagged = std::binary_search(names.begin(), names.end(), name);
    std::string data;
    try {
      data = getFileContents(folder + name);
    } catch (const std::exception&) {
      continue;
    }
    const SDocumentHead head = readDocumentHead(data, name);
    if (tagged && (head.isDocument || head.isFaultyDocument)) chosen.push_back(SPackageDocument{folder + name, head.pdfName});
    else if (!tagged && head.isFaultyDocument) unreadable.push_back(folder + name);
  }
  return chosen;
}
