/*
 * Copies the listed documents into the home's "product-docs" folder, leaving those already there
 * alone and passing over those the source lacks. The folder is made only once there is something
 * to copy; if that fails, the count so far is returned.
 */
#include "editor/core/productdocs.h"

#include "commons/platform.h"

const std::vector<std::string>& g_productDocuments() {
  static const std::vector<std::string> names = {"Introduction.pdf", "Morvik-CSS-Manual.pdf", "Morvik-Elements.pdf",
                                                 "Folvane.pdf"};
  return names;
}

int g_installProductDocs(const std::string& fromFolder, const std::string& home) {
  std::string from = fromFolder, to = home;
  if (!from.empty() && from.back() != '/') from += '/';
  if (!to.empty() && to.back() != '/') to += '/';
  to += "product-docs/";
  int copied = 0;
  for (const std::string& name : g_productDocuments()) {
    if (fileExists(to + name) || !fileExists(from + name)) continue;
    if (!folderExists(to) && !createFolder(to)) return copied;
    if (copyFileKeep(from + name, to + name)) ++copied;
  }
  return copied;
}
