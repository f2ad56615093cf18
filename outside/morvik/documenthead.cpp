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

// Whether the first element of the text is "document", read past the XML declaration,
// processing instructions, comments and a document type (with its internal subset).
bool opensAsDocument(const std::string& data) {
  std::size_t at = data.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  auto skipPast = [&](const char* end) {
    const std::size_t found = data.find(end, at);
    at = found == std::string::npos ? data.size() : found + std::strlen(end);
  };
  while (at < data.size()) {
    const char c = data[at];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      ++at;
    } else if (data.compare(at, 2, "<?") == 0) {
      skipPast("?>");
    } else if (data.compare(at, 4, "<!--") == 0) {
      skipPast("-->");
    } else if (data.compare(at, 9, "<!DOCTYPE") == 0) {
      const std::size_t open = data.find_first_of("[>", at);
      at = open;
      if (open != std::string::npos && data[open] == '[') skipPast("]");
      if (at != std::string::npos) skipPast(">");
      else at = data.size();
    } else {
      if (data.compare(at, 9, "<document") != 0 || at + 9 >= data.size()) return false;
      const char after = data[at + 9];
      return after == '>' || after == '/' || after == ' ' || after == '\t' || after == '\r' || after == '\n';
    }
  }
  return false;
}

}  // namespace

SDocumentHead readDocumentHead(const std::string& data, const std::string& fileName) {
  SDocumentHead head;
  if (data.size() > static_cast<std::size_t>(INT_MAX)) return head;
  std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> xml(
      xmlReadMemory(data.data(), static_cast<int>(data.size()), nullptr, nullptr, kParseOptions), xmlFreeDoc);
  if (!xml) {
    head.isFaultyDocument = opensAsDocument(data);
    return head;
  }
  xmlNode* root = xmlDocGetRootElement(xml.get());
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
