#pragma once
// The documents of a package folder that a package run formats.
#include <string>
#include <vector>

struct SPackageDocument {
  std::string path;     // the package folder + the file name
  std::string pdfName;  // as readDocumentHead tells it; "" when unknown
};

// The ".xml" files directly in the folder (ending in "/") whose root is "document", in
// name order. With tags (blank-separated, a leading "#" optional), only those whose
// "tags" element holds every one (andMode) or any of them; without, every document.
// A folder that cannot be listed: none, with the reason in error. A document that is not
// well-formed is chosen without tags, so that its run names its fault; with tags, whose
// words it cannot give, it is left out and its path added to unreadable.
std::vector<SPackageDocument> choosePackageDocuments(const std::string& folder, const std::string& tags,
                                                     bool andMode, std::string& error,
                                                     std::vector<std::string>& unreadable);
