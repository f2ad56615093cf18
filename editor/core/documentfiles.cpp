/*
 * Finds the files that belong to a document by looking into the document and its style sheet. The
 * main style sheet and the templates come from the parsed XML tree, the imported sheets from a
 * plain line scan of the CSS text. Each function reads its file anew and keeps nothing between
 * calls; a file that cannot be read gives an empty result, with the parser's message passed on for
 * the main sheet alone.
 */
#include "editor/core/documentfiles.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "commons/files.h"
#include "commons/platform.h"
#include "editor/core/paths.h"
#include "editor/core/xmlread.h"

namespace {

// Walks n, its following siblings and their descendants in document order. A template with
// attributes is not descended into, even when its src is empty or already listed; one without
// attributes is treated as an ordinary element and its children are searched.
void collectTemplates(xmlNode* n, std::vector<std::string>& out) {
  for (; n; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    if (g_isXmlElement(n, "template") && n->properties) {
      const std::string src = g_xmlAttribute(n, "src");
      if (!src.empty() && std::find(out.begin(), out.end(), src) == out.end()) out.push_back(src);
      continue;
    }
    collectTemplates(n->children, out);
  }
}

}  // namespace

// The first "style" child of the root decides alone: when it has no location the path stays empty,
// even if a later style has one.
SMainCss g_mainCssPath(const std::string& sourceXml) {
  SMainCss out;
  XmlDocPtr doc = g_readXmlFile(sourceXml, &out.error);
  if (!doc) return out;
  xmlNode* root = xmlDocGetRootElement(doc.get());
  for (xmlNode* n = root ? root->children : nullptr; n; n = n->next) {
    if (!g_isXmlElement(n, "style")) continue;
    bool present = false;
    const std::string location = g_xmlAttribute(n, "location", &present);
    if (!present) return out;
    if (location == ".") {
      const std::size_t slash = sourceXml.rfind('/');
      const std::size_t dot = sourceXml.rfind('.');
      // A dot counts as the start of the extension when it lies after the last slash: "/a/doc.xml"
      // gives "/a/doc.css", but "/a.b/doc" gives "/a.b/doc.css".
      out.path = (dot != std::string::npos && (slash == std::string::npos || dot > slash))
                     ? sourceXml.substr(0, dot) + ".css"
                     : sourceXml + ".css";
    } else if (!location.empty() && location[0] != '/') {
      // Relative locations, with or without a folder part, belong to the document's folder,
      // whatever the process's current directory is.
      out.path = g_folderOf(sourceXml) + location;
    } else {
      out.path = location;
    }
    return out;
  }
  return out;
}

std::vector<std::string> g_importedCss(const std::string& mainCss) {
  std::vector<std::string> out;
  if (mainCss.empty() || !fileExists(mainCss)) return out;
  const std::string text = getFileContents(mainCss);
  static constexpr std::string_view kImport = "@import \"";
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    const std::string_view line(text.data() + pos, end - pos);
    // The match is literal, with one blank and a double quote, and may start anywhere in the line;
    // other spellings of the rule are not found. A name without its closing quote is passed over.
    const std::size_t at = line.find(kImport);
    if (at != std::string_view::npos) {
      const std::size_t start = at + kImport.size();
      const std::size_t close = line.find('"', start);
      if (close != std::string_view::npos) out.emplace_back(line.substr(start, close - start));
    }
    // Steps over the line feed; after a last line without one, pos ends up past the text and the
    // loop stops.
    pos = end + 1;
  }
  return out;
}

std::vector<std::string> g_templateFiles(const std::string& sourceXml) {
  std::vector<std::string> out;
  XmlDocPtr doc = g_readXmlFile(sourceXml, nullptr);
  if (!doc) return out;
  xmlNode* root = xmlDocGetRootElement(doc.get());
  if (!root) return out;
  // The names are tried in order of rank, not of position: if the root has any page, a toc
  // standing before the first page is not searched.
  for (const char* name : {"page", "toc", "frame"})
    for (xmlNode* n = root->children; n; n = n->next)
      if (g_isXmlElement(n, name)) {
        collectTemplates(n, out);
        return out;
      }
  return out;
}
