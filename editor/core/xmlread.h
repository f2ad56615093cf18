#pragma once
// The editor's XML reading: libxml2 without network access, entities left unexpanded.
#include <libxml/tree.h>

#include <memory>
#include <string>

struct SXmlDocFree {
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using XmlDocPtr = std::unique_ptr<xmlDoc, SXmlDocFree>;

// The parsed file, or null with the parser's message ("file:line: text") in error.
XmlDocPtr g_readXmlFile(const std::string& file, std::string* error);
bool g_isXmlElement(const xmlNode* n, const char* name);
// The attribute's text; present tells a missing attribute from an empty one.
std::string g_xmlAttribute(xmlNode* n, const char* name, bool* present = nullptr);
