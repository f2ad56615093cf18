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
                                                     bool andMode) {
  std::vector<SPackageDocument> chosen;
  const std::string wanted = bareTags(tags);
  // "*" takes every XML file; the root test below keeps the documents.
  std::vector<std::string> names;
  try {
    names = g_getFilesByTags(!andMode, wanted.empty() ? "*" : wanted, folder);
  } catch (const std::exception&) {
    return chosen;  // a folder that cannot be listed holds nothing to format
  }
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    std::string data;
    try {
      data = getFileContents(folder + name);
    } catch (const std::exception&) {
      continue;
    }
    const SDocumentHead head = readDocumentHead(data, name);
    if (head.isDocument) chosen.push_back(SPackageDocument{folder + name, head.pdfName});
  }
  return chosen;
}
