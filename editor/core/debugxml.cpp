/*
 * Re-reads a document with libxml2, removes the elements the caller has unchecked and serializes
 * the remaining tree to text. Parser and tree are held by owning pointers, so each early return
 * frees them. The result has three outcomes: ok with the XML, an error text, or neither when the
 * root has no "output" element.
 */
#include "editor/core/debugxml.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <cstring>
#include <memory>

namespace {

// Without XML_PARSE_NOENT entity references stay references in the tree; messages are silenced
// here because the last error is fetched from the context instead.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

struct SDocFree {
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
struct SCtxtFree {
  void operator()(xmlParserCtxt* c) const { xmlFreeParserCtxt(c); }
};

bool named(const xmlNode* n, const char* name) {
  return n->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(n->name), name) == 0;
}

// libxml2 ends its messages with a line break, which is cut; a known line gives "a.xml:12:
// message". Without an error record a general text is returned, so the result is not empty.
std::string describe(const xmlError* e, const std::string& file) {
  if (!e || !e->message) return "Cannot read '" + file + "'";
  std::string text = e->message;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  if (e->line > 0) text = file + ":" + std::to_string(e->line) + ": " + text;
  return text;
}

}  // namespace

SDebugXml g_makeDebugXml(const std::string& file, const std::function<bool(int item)>& checked) {
  SDebugXml out;
  std::unique_ptr<xmlParserCtxt, SCtxtFree> ctxt(xmlNewParserCtxt());
  if (!ctxt) {
    out.error = "Out of memory reading '" + file + "'";
    return out;
  }
  std::unique_ptr<xmlDoc, SDocFree> doc(xmlCtxtReadFile(ctxt.get(), file.c_str(), nullptr, kParseOptions));
  if (!doc || !ctxt->wellFormed) {
    out.error = describe(xmlCtxtGetLastError(ctxt.get()), file);
    return out;
  }
  xmlNode* root = xmlDocGetRootElement(doc.get());
  xmlNode* output = nullptr;
  // The search covers the root's direct children and stops at the first "output".
  for (xmlNode* n = root ? root->children : nullptr; n && !output; n = n->next)
    if (named(n, "output")) output = n;
  // Returns with ok false and no error; hasOutput tells the caller which case it was.
  if (!output) return out;
  out.hasOutput = true;

  int item = 0;
  for (xmlNode* n = output; n;) {
    // Taken before the element may be freed, since n->next is gone afterwards.
    xmlNode* next = n->next;
    if (named(n, "page") || named(n, "toc") || named(n, "frame")) {
      if (checked && !checked(item)) {
        xmlUnlinkNode(n);
        xmlFreeNode(n);
      }
      // Removed elements are counted too, which keeps the numbers in step with the menu: for page,
      // toc, page with item 1 unchecked, the last page is still asked about as item 2.
      ++item;
    }
    n = next;
  }

  xmlChar* text = nullptr;
  int size = 0;
  // Format 0 adds no indentation, so the document's own white space is passed on unchanged.
  xmlDocDumpFormatMemoryEnc(doc.get(), &text, &size, "UTF-8", 0);
  if (!text || size <= 0) {
    if (text) xmlFree(text);
    // Writing does not go through the parser context, so the error comes from libxml2's general
    // last-error record.
    out.error = describe(xmlGetLastError(), file);
    return out;
  }
  out.xml.assign(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
  xmlFree(text);
  out.ok = true;
  return out;
}
