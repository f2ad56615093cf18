#include "commons/pdfoutputname.h"

#include "commons/files.h"
#include "commons/platform.h"
#include "commons/propertytext.h"

namespace {

// The name without its extension: the part from the last dot that is neither the first
// character of the file name nor right after a folder separator.
std::string withoutExtension(const std::string& s) {
  for (std::size_t i = s.size(); i-- > 0;) {
    if (isPathSeparator(s[i])) break;
    if (s[i] == '.' && i > 0 && !isPathSeparator(s[i - 1])) return s.substr(0, i);
  }
  return s;
}

}  // namespace

std::string g_documentOutputName(const std::string& given, const std::string& documentFileName) {
  if (given.empty()) return "";
  const std::string out = given == "$" ? fileNameWithExt(documentFileName, ".pdf") : withoutExtension(given);
  return replaceDateVars(out);
}

std::string g_outputPdfFileName(const std::string& outputName) {
  const std::size_t sep = lastSeparator(outputName);
  std::string name = sep == std::string::npos ? outputName : outputName.substr(sep + 1);
  if (!isSafeFileName(name)) name = "out";
  return fileNameWithExt(name, ".pdf");
}
