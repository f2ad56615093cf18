#include "outside/morvik/documenthead.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <climits>
#include <cstring>
#include <memory>

#include "commons/pdfoutputname.h"
#include "commons/xml/xmlfuncs.h"

namespace {

// Quiet and offline, as the library reads documents; no entities are expanded.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

bool named(const xmlNode* n, const char* name) {
  return n->type == XML_ELEMENT_NODE && n->name && std::strcmp(reinterpret_cast<const char*>(n->name), name) == 0;
}

}  // namespace

SDocumentHead readDocumentHead(const std::string& data, const std::string& fileName) {
  SDocumentHead head;
  if (data.size() > static_cast<std::size_t>(INT_MAX)) return head;
  std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> xml(
      xmlReadMemory(data.data(), static_cast<int>(data.size()), nullptr, nullptr, kParseOptions), xmlFreeDoc);
  xmlNode* root = xml ? xmlDocGetRootElement(xml.get()) : nullptr;
  if (!root || !named(root, "document")) return head;
  head.isDocument = true;
  // The library takes each "output" before the first page, frame or table of contents;
  // the last one names the file.
  xmlNode* output = nullptr;
  for (xmlNode* n = root->children; n; n = n->next) {
    if (named(n, "page") || named(n, "frame") || named(n, "toc")) break;
    if (named(n, "output")) output = n;
  }
  if (!output) return head;
  const std::string name = g_documentOutputName(g_xmlGetAttrValue(output, "name", "$"), fileName);
  if (!name.empty()) head.pdfName = g_outputPdfFileName(name);
  return head;
}
