#pragma once
// The files a document makes the library read, as far as morvik can tell before
// formatting: the document itself, the style sheets it names, the package's
// resources and the configuration. None of them may be overwritten by the PDF.
#include <string>
#include <vector>

struct SStyleSheet {
  std::string location;  // as the document gives it
  std::string path;      // the file it resolves to, absolute; "" when none was found
};

class TDocumentFiles {
public:
  // document: the document's path; data: its bytes; package: the package folder
  // ending in "/"; home: the package home ending in "/".
  TDocumentFiles(const std::string& document, const std::string& data, const std::string& package,
                 const std::string& home);

  // The local style sheets the document's style elements name (addresses and resource
  // references are left to the library), resolved as the library resolves them.
  const std::vector<SStyleSheet>& styleSheets() const { return sheets_; }
  // The locations the library finds on its own (addresses, resource references).
  const std::vector<std::string>& otherStyleSheets() const { return others_; }
  // What the target is when the PDF must not go there ("the document", "in the
  // package's resources", ...); "" when it may.
  std::string readByThePackage(const std::string& target) const;

private:
  std::string document_;
  std::string package_;
  std::string home_;
  std::vector<SStyleSheet> sheets_;
  std::vector<std::string> others_;
};
