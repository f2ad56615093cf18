#include "editor/core/newfiles.h"

#include "commons/platform.h"

namespace {

std::string nameOf(const std::string& path) {
  const std::size_t slash = lastSeparator(path);
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string g_newCssText(const std::string& fileName) { return "/* CSS: " + nameOf(fileName) + " */\n"; }

std::string g_importLine(const std::string& newCss, const std::string& documentFolder) {
  std::string folder = documentFolder;
  if (!folder.empty() && folder.back() != '/') folder += '/';
  const std::size_t slash = lastSeparator(newCss);
  const std::string cssFolder = slash == std::string::npos ? std::string() : newCss.substr(0, slash + 1);
  const std::string shown = cssFolder == folder ? nameOf(newCss) : newCss;
  return "@import \"" + shown + "\";";
}

std::string g_newTemplateText(const std::string& templateName, const std::string& documentName) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
         "<!-- Template: " + nameOf(templateName) + " -->\r\n"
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
