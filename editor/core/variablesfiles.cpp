#include "editor/core/variablesfiles.h"

#include <algorithm>

#include "commons/files.h"
#include "commons/platform.h"
#include "commons/textutil.h"
#include "commons/unicase.h"
#include "editor/core/xmlread.h"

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

std::string g_xmlAttributeText(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      // Line breaks and tabs in an attribute read back as blanks unless they are references.
      case '\t': out += "&#9;"; break;
      case '\n': out += "&#10;"; break;
      case '\r': out += "&#13;"; break;
      default:
        // Other control characters cannot stand in an XML file at all.
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
  }
  return out;
}

std::optional<TXmlFile> g_readVariablesFile(const std::string& path, std::string* error) {
  XmlDocPtr doc = g_readXmlDocument(path, error);
  if (!doc) return std::nullopt;
  xmlNode* root = xmlDocGetRootElement(doc.get());
  if (!root || !g_isElement(root, "variables")) return std::nullopt;
  TXmlFile file;
  file.path = path;
  for (xmlNode* n = root->children; n; n = n->next) {
    if (!g_isElement(n, "variable")) continue;
    bool hasId = false;
    std::string id = g_xmlAttribute(n, "id", &hasId);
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
  if (!typed.empty() && typed.back() == '.') return typed + "xml";
  if (!equalsNoCaseAscii(fileExtension(typed), ".xml")) return typed + ".xml";
  return typed;
}

bool g_writeVariablesFile(const TXmlFile& file) {
  try {
    return writeFileReplacing(file.path, file.Text());
  } catch (const std::exception&) {
    return false;
  }
}
