/*
 * Reads variables files into TXmlFile values and writes them back as XML. g_loadVariablesFolder
 * runs g_readVariablesFile on each name and sorts the results into files and errors. In the other
 * direction Text builds the whole document, with ids and values escaped, and g_writeVariablesFile
 * stores it.
 */
#include "editor/core/variablesfiles.h"

#include <algorithm>

#include "commons/files.h"
#include "commons/platform.h"
#include "commons/textutil.h"
#include "commons/unicase.h"
#include "editor/core/xmlread.h"

// Each id is compared in upper case with those before it, and the later spelling is returned:
// "Size" followed by "size" gives "size".
std::optional<std::string> TXmlFile::FindDuplicateId() const {
  std::vector<std::string> seen;
  seen.reserve(vars.size());
  for (const TKeyVar& v : vars) {
    std::string key = utf8Upper(v.id);
    if (std::find(seen.begin(), seen.end(), key) != seen.end()) return v.id;
    seen.push_back(std::move(key));
  }
  return std::nullopt;
}

std::string TXmlFile::Text() const {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<variables>\r\n";
  for (const TKeyVar& v : vars)
    out += "\t<variable id=\"" + g_xmlAttributeText(v.id) + "\" value=\"" + g_xmlAttributeText(v.value) + "\"/>\r\n";
  out += "</variables>\r\n";
  return out;
}

namespace {

// The markup characters as references; in an attribute also the quotes and the line
// breaks and tabs, which would otherwise read back as blanks. Other control characters
// cannot stand in an XML file at all.
std::string xmlEscaped(const std::string& text, bool attribute) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += attribute ? "&quot;" : "\""; break;
      case '\'': out += attribute ? "&apos;" : "'"; break;
      case '\t': out += attribute ? "&#9;" : "\t"; break;
      case '\n': out += attribute ? "&#10;" : "\n"; break;
      case '\r': out += attribute ? "&#13;" : "\r"; break;
      default:
        // The cast keeps the bytes of UTF-8 sequences: where char is signed they are negative and
        // would be dropped as control characters.
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
  }
  return out;
}

}  // namespace

std::string g_xmlAttributeText(const std::string& text) { return xmlEscaped(text, true); }
std::string g_xmlCharacterData(const std::string& text) { return xmlEscaped(text, false); }

std::optional<TXmlFile> g_readVariablesFile(const std::string& path, std::string* error) {
  XmlDocPtr doc = g_readXmlDocument(path, error);
  if (!doc) return std::nullopt;
  xmlNode* root = xmlDocGetRootElement(doc.get());
  // Another root gives nullopt without setting an error text here, which lets the folder loader
  // pass over such a file silently.
  if (!root || !g_isElement(root, "variables")) return std::nullopt;
  TXmlFile file;
  file.path = path;
  for (xmlNode* n = root->children; n; n = n->next) {
    if (!g_isElement(n, "variable")) continue;
    bool hasId = false;
    std::string id = g_xmlAttribute(n, "id", &hasId);
    // The flag decides, not the text, so an id that is merely empty does not drop the variable.
    if (!hasId) continue;
    file.vars.push_back({std::move(id), g_xmlAttribute(n, "value")});
  }
  return file;
}

SVariablesFolder g_loadVariablesFolder(const std::string& folder) {
  SVariablesFolder out;
  const std::string f = backSlash(folder);
  std::vector<std::string> names;
  try {
    names = g_listDir(f, "xml");
  } catch (const std::exception&) {
    return out;
  }
  // Sorting makes the order of the files independent of how the folder happens to be listed.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    std::string error;
    std::optional<TXmlFile> file = g_readVariablesFile(f + name, &error);
    if (file)
      out.files.push_back(std::move(*file));
    else if (!error.empty())
      out.errors.push_back(error);
  }
  return out;
}

std::string g_variablesFileName(const std::string& typed) {
  // After a trailing dot only the letters are added, or "set." would become "set..xml".
  if (!typed.empty() && typed.back() == '.') return typed + "xml";
  if (!equalsNoCaseAscii(fileExtension(typed), ".xml")) return typed + ".xml";
  return typed;
}

bool g_writeVariablesFile(const TXmlFile& file) {
  // An exception while building or writing the text becomes the same false as a failed write, so
  // callers have one result to check.
  try {
    return writeFileReplacing(file.path, file.Text());
  } catch (const std::exception&) {
    return false;
  }
}
