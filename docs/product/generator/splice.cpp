/*
 * Expands template elements of an XML document in place with the content of fragment files, and
 * wraps a text file as such a fragment. g_spliceFragments parses the document, lets spliceIn
 * change the tree recursively and saves the result; a failure on the way throws, so output is
 * written only after the whole walk succeeded.
 */
#include "docs/product/generator/splice.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "docs/product/generator/xmltext.h"

namespace {

using TDoc = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

bool exists(const std::string& path) { return std::ifstream(path).good(); }

// Walks the children of node depth first. The parsed fragments go into kept, which the caller
// holds until the document is saved.
void spliceIn(xmlNode* node, const std::string& folder, std::vector<TDoc>& kept) {
  for (xmlNode* c = node->children; c;) {
    // Taken before c may be freed. Copies are inserted before c, so the walk never visits them: a
    // template inside a fragment stays as it is.
    xmlNode* next = c->next;
    if (c->type == XML_ELEMENT_NODE) {
      xmlChar* src = xmlGetProp(c, reinterpret_cast<const xmlChar*>("src"));
      const std::string name = src ? reinterpret_cast<const char*>(src) : "";
      xmlFree(src);
      const std::string path = folder + "/" + name;
      // A name with a slash or without a file in the folder is no error: the element stays and its
      // own children are searched.
      if (std::string(reinterpret_cast<const char*>(c->name)) == "template" && !name.empty() &&
          name.find('/') == std::string::npos && exists(path)) {
        TDoc fragment(xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET), xmlFreeDoc);
        xmlNode* root = fragment ? xmlDocGetRootElement(fragment.get()) : nullptr;
        if (!root) throw std::runtime_error("the fragment '" + path + "' is not well-formed");
        // Each deep copy lands directly before c, so the children keep their order at the
        // template's place.
        for (xmlNode* k = root->children; k; k = k->next)
          xmlAddPrevSibling(c, xmlDocCopyNode(k, node->doc, 1));
        xmlUnlinkNode(c);
        xmlFreeNode(c);
        kept.push_back(std::move(fragment));
      } else {
        spliceIn(c, folder, kept);
      }
    }
    c = next;
  }
}

}  // namespace

void g_spliceFragments(const std::string& document, const std::string& fragmentFolder, const std::string& output) {
  TDoc doc(xmlReadFile(document.c_str(), nullptr, XML_PARSE_NONET), xmlFreeDoc);
  if (!doc || !xmlDocGetRootElement(doc.get())) throw std::runtime_error("cannot read '" + document + "'");
  std::vector<TDoc> kept;
  spliceIn(xmlDocGetRootElement(doc.get()), fragmentFolder, kept);
  if (xmlSaveFileEnc(output.c_str(), doc.get(), "UTF-8") < 0) throw std::runtime_error("cannot write '" + output + "'");
}

std::string g_listingFragment(const std::string& sourcePath) {
  std::ifstream in(sourcePath, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read '" + sourcePath + "'");
  std::stringstream text;
  text << in.rdbuf();
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<template>\n<collection class=\"listing\">\n";
  for (const std::string& line : g_codeLines(text.str())) out += g_codeParagraph(line) + "\n";
  return out + "</collection>\n</template>\n";
}
