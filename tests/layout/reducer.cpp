#include "tests/layout/reducer.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <sstream>
#include <vector>

#include "tests/layout/layoutrun.h"
#include "tests/support/pdffixture.h"

namespace {

// The kind of a fault line: what the reduced document must still show.
std::string kindOf(const std::string& fault) {
  static const char* const kKinds[] = {"is on no page", "more than once", "words overlap", "outside the body region",
                                       "outside its page", "reads before", "morvik failed", "mutool draw", "qpdf"};
  for (const char* k : kKinds)
    if (fault.find(k) != std::string::npos) return k;
  return fault;
}

bool named(const xmlNode* n, const char* name) {
  return n->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(n->name), name) == 0;
}

bool inside(const xmlNode* n, const char* name) {
  for (const xmlNode* p = n->parent; p; p = p->parent)
    if (named(p, name)) return true;
  return false;
}

// The words of the document as the maker wrote them: each text its own run, so that a
// shrunken document is not held to an order its runs no longer have; words of table
// headers and footers may come again on every page.
void collectWords(const xmlNode* n, SLayoutExpect& e) {
  for (const xmlNode* c = n; c; c = c->next) {
    if (c->type == XML_TEXT_NODE && c->content) {
      std::istringstream in(reinterpret_cast<const char*>(c->content));
      SLayoutExpect::SRun run{{}, false, false, inside(c, "theader") || inside(c, "tfooter")};
      for (std::string w; in >> w;) {
        if (w.rfind("side", 0) == 0) e.sides.push_back(w);
        else run.words.push_back(w);
      }
      if (!run.words.empty()) e.body.push_back(std::move(run));
    }
    if (c->children && !named(c, "style")) collectWords(c->children, e);
  }
}

void candidates(xmlNode* n, std::vector<xmlNode*>& out) {
  for (xmlNode* c = n; c; c = c->next) {
    if (c->type != XML_ELEMENT_NODE) continue;
    if (inside(c, "region-body") || inside(c, "region-before") || inside(c, "region-after"))
      if (!named(c, "columns") && !named(c, "column")) out.push_back(c);
    candidates(c->children, out);
  }
}

std::string serialised(xmlDoc* d) {
  xmlChar* text = nullptr;
  int size = 0;
  xmlDocDumpMemoryEnc(d, &text, &size, "UTF-8");
  std::string out(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
  xmlFree(text);
  return out;
}

}  // namespace

SMadeDocument g_reduceDocument(const SMadeDocument& doc, const std::string& folder) {
  const std::vector<std::string> first = g_formatAndCheck(doc, folder);
  if (first.empty()) return doc;
  const std::string wanted = kindOf(first.front());
  xmlDoc* d = xmlReadMemory(doc.xml.data(), static_cast<int>(doc.xml.size()), "report.xml", nullptr, XML_PARSE_NONET);
  if (!d) return doc;
  SMadeDocument best = doc;
  auto stillFails = [&](SMadeDocument& tried) {
    tried.xml = serialised(d);
    tried.expect.body.clear();
    tried.expect.sides.clear();
    collectWords(xmlDocGetRootElement(d), tried.expect);
    std::FILE* f = std::fopen((folder + "report.xml").c_str(), "wb");
    if (!f) return false;
    std::fwrite(tried.xml.data(), 1, tried.xml.size(), f);
    std::fclose(f);
    if (runTool({"xmllint", "--noout", "--schema", std::string(MORVIK_OUT_DIR) + "resources/morvik.xsd",
                 folder + "report.xml"}).code != 0)
      return false;
    for (const auto& fault : g_formatAndCheck(tried, folder))
      if (kindOf(fault) == wanted) return true;
    return false;
  };
  for (bool shrunk = true; shrunk;) {
    shrunk = false;
    std::vector<xmlNode*> nodes;
    candidates(xmlDocGetRootElement(d), nodes);
    std::set<xmlNode*> gone;
    for (xmlNode* n : nodes) {
      bool dropped = false;
      for (xmlNode* p = n; p && !dropped; p = p->parent) dropped = gone.count(p) > 0;
      if (dropped) continue;
      xmlNode* parent = n->parent;
      xmlNode* after = n->next;
      xmlUnlinkNode(n);
      SMadeDocument tried = best;
      if (stillFails(tried)) {
        best = std::move(tried);
        gone.insert(n);
        shrunk = true;
        continue;
      }
      if (after) xmlAddPrevSibling(after, n);
      else xmlAddChild(parent, n);
    }
    // The removed elements are freed once no pointer of the pass refers to them.
    for (xmlNode* n : gone) xmlFreeNode(n);
  }
  xmlFreeDoc(d);
  return best;
}
