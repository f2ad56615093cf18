#include "editor/core/newfiles.h"

#include "commons/files.h"
#include "commons/platform.h"
#include "editor/core/paths.h"

std::string g_newCssText(const std::string& fileName) { return "/* CSS: " + g_fileNameOf(fileName) + " */\n"; }

std::string g_importLine(const std::string& newCss, const std::string& documentFolder) {
  const std::string shown = g_folderOf(newCss) == backSlash(documentFolder) ? g_fileNameOf(newCss) : newCss;
  return "@import \"" + shown + "\";";
}

std::string g_newTemplateText(const std::string& templateName, const std::string& documentName) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
         "<!-- Template: " + g_fileNameOf(templateName) + " -->\r\n"
         "<template>\r\n"
         "    <!-- Load this template in file \"" + documentName + "\" Save and Reload the document -->\r\n"
         "</template>\r\n";
}

bool g_isValidNewFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    const bool ok = c == '-' || c == '.' || c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
                    (c >= 'a' && c <= 'z');
    if (!ok) return false;
  }
  return isSafeFileName(name);
}
