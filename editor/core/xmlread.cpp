/*
 * Wraps libxml2 parsing and node access so that callers free nothing by hand: the document comes
 * back in an owning pointer, attribute text as a string copy.
 */
#include "editor/core/xmlread.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <cstring>

XmlDocPtr g_readXmlFile(const std::string& file, std::string* error) {
  std::unique_ptr<xmlParserCtxt, void (*)(xmlParserCtxt*)> ctxt(xmlNewParserCtxt(), xmlFreeParserCtxt);
  if (!ctxt) return nullptr;
  XmlDocPtr doc(xmlCtxtReadFile(ctxt.get(), file.c_str(), nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE));
  if (doc && ctxt->wellFormed) return doc;
  if (error) {
    const xmlError* e = xmlCtxtGetLastError(ctxt.get());
    // Without an error record or message the text names the file instead.
    std::string text = (e && e->message) ? e->message : "Cannot read '" + file + "'";
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // An error that carries no line number keeps its bare text.
    if (e && e->line > 0) text = file + ":" + std::to_string(e->line) + ": " + text;
    *error = text;
  }
  return nullptr;
}

bool g_isXmlElement(const xmlNode* n, const char* name) {
  return n->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(n->name), name) == 0;
}

std::string g_xmlAttribute(xmlNode* n, const char* name, bool* present) {
  xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(name));
  if (present) *present = v != nullptr;
  if (!v) return {};
  std::string s(reinterpret_cast<const char*>(v));
  // xmlGetProp hands over an allocated copy, which must go back through libxml2's own xmlFree.
  xmlFree(v);
  return s;
}
