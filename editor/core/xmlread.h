#pragma once
// The editor's reading of a document file with libxml2: without network access, with
// the parser's message and line when it is not well formed.
#include <libxml/tree.h>

#include <memory>
#include <string>

struct SXmlDocFree {
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using XmlDocPtr = std::unique_ptr<xmlDoc, SXmlDocFree>;

// Null when the file cannot be read or is not well formed; error then holds the message.
XmlDocPtr g_readXmlDocument(const std::string& file, std::string* error);
bool g_isElement(const xmlNode* n, const char* name);
// The attribute's value; present tells an empty value from a missing one.
std::string g_xmlAttribute(xmlNode* n, const char* name, bool* present = nullptr);
// The root's first child element of that name, or null.
xmlNode* g_firstChild(xmlNode* root, const char* name);
