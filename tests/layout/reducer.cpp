#include "tests/layout/reducer.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "tests/layout/layoutrun.h"
#include "tests/support/pdffixture.h"

namespace {

// The kind of a fault line: what the reduced document must still show.
std::string kindOf(const std::string& fault) {
  static const char* const kKinds[] = {"is on no page", "more than once", "words overlap", "outside the body region",
                                       "outside its page", "reads before", "morvik failed", "mutool draw", "qpdf",
                                       "remains hidden"};
  for (const char* k : kKinds)
    if (fault.find(k) != std::string::npos) return k;
  return fault;
}

// The text with what names a place or a thing taken out: quoted and bracketed parts,
// digits.
std::string withoutNames(const std::string& text) {
  std::string out;
  char closing = 0;
  for (char c : text) {
    if (closing) {
      if (c == closing) closing = 0;
      continue;
    }
    if (c == '\'') closing = '\'';
    else if (c == '[') closing = ']';
    else if (c < '0' || c > '9') out += c;
  }
  return out;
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

bool blank(const xmlChar* text) {
  for (const xmlChar* c = text; c && *c; ++c)
    if (!std::isspace(*c)) return false;
  return true;
}

bool holdsWords(const xmlNode* n) {
  for (const xmlNode* c = n->children; c; c = c->next)
    if ((c->type == XML_TEXT_NODE && !blank(c->content)) || (c->type == XML_ELEMENT_NODE && holdsWords(c))) return true;
  return false;
}

// An element without words of its own that stands among the words of a block: a leader,
// a tab, a line break, an inline image or barcode. Taken out, its line is laid out in
// another way (and the words on both sides of a leader or tab run together).
bool shapesItsLine(const xmlNode* n) {
  if (holdsWords(n)) return false;
  const xmlNode* p = n->parent;
  if (!p) return false;
  static const char* const kInline[] = {"b", "i", "u", "h", "sup", "sub", "inline"};
  for (const char* t : kInline)
    if (named(p, t)) return true;
  for (const xmlNode* c = p->children; c; c = c->next)
    if (c->type == XML_TEXT_NODE && !blank(c->content)) return true;
  return false;
}

// The row spans the sheet gives by class: "row-span: N" in a rule, for each class its
// selector names.
std::map<std::string, int> rowSpansByClass(const std::string& css) {
  std::map<std::string, int> out;
  for (std::size_t at = css.find("row-span:"); at != std::string::npos; at = css.find("row-span:", at + 1)) {
    const std::size_t open = css.rfind('{', at);
    if (open == std::string::npos) continue;
    const std::size_t from = css.find_last_of("};", open) == std::string::npos ? 0 : css.find_last_of("};", open) + 1;
    const int span = std::atoi(css.c_str() + at + 9);
    const std::string selector = css.substr(from, open - from);
    for (std::size_t dot = selector.find('.'); dot != std::string::npos; dot = selector.find('.', dot + 1)) {
      std::size_t end = dot + 1;
      while (end < selector.size() && (std::isalnum(static_cast<unsigned char>(selector[end])) || selector[end] == '-' ||
                                       selector[end] == '_'))
        ++end;
      int& kept = out[selector.substr(dot + 1, end - dot - 1)];
      kept = std::max(kept, span);
    }
  }
  return out;
}

std::string attribute(const xmlNode* n, const char* name) {
  xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(name));
  std::string out = v ? reinterpret_cast<const char*>(v) : "";
  xmlFree(v);
  return out;
}

// The rows a cell spans: its style's, else the largest of its classes'.
int rowSpanOf(const xmlNode* entry, const std::map<std::string, int>& byClass) {
  const std::string style = attribute(entry, "style");
  if (const std::size_t at = style.find("row-span:"); at != std::string::npos) return std::atoi(style.c_str() + at + 9);
  int span = 1;
  std::istringstream classes(attribute(entry, "class"));
  for (std::string c; classes >> c;)
    if (const auto hit = byClass.find(c); hit != byClass.end()) span = std::max(span, hit->second);
  return span;
}

// A row that a cell of an earlier row of its group spans: taken out, the cell would span
// the rows after it instead.
bool spannedFromAbove(const xmlNode* row, const std::map<std::string, int>& byClass) {
  if (!named(row, "trow")) return false;
  int back = 0;
  for (const xmlNode* r = row->prev; r; r = r->prev) {
    if (!named(r, "trow")) continue;
    ++back;
    for (const xmlNode* e = r->children; e; e = e->next)
      if (named(e, "entry") && rowSpanOf(e, byClass) > back) return true;
  }
  return false;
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

std::string g_faultSignature(const std::string& fault) {
  const std::string kind = kindOf(fault);
  if (kind == "morvik failed") {
    // "morvik failed (N): " and what the formatter said; its error is the line that says so.
    std::string out = fault.substr(0, fault.find(')') == std::string::npos ? 0 : fault.find(')') + 1);
    std::istringstream lines(fault);
    for (std::string line; std::getline(lines, line);)
      if (const std::size_t at = line.find("error: "); at != std::string::npos) {
        std::string said = line.substr(at + 7);
        // "Line N: Element 'x': " says where only.
        if (said.rfind("Line ", 0) == 0)
          if (const std::size_t colon = said.find("': "); colon != std::string::npos) said = said.substr(colon + 3);
        out += " " + withoutNames(said);
        break;
      }
    return out;
  }
  const std::size_t open = fault.find('\'');
  const std::size_t close = open == std::string::npos ? open : fault.find('\'', open + 1);
  // The faults of the words name them first; the tools' say nothing to keep.
  if (kind == "mutool draw" || kind == "qpdf" || kind == "remains hidden" || close == std::string::npos) return kind;
  return kind + " " + fault.substr(open, close - open + 1);
}

SMadeDocument g_reduceDocument(const SMadeDocument& doc, const std::string& folder) {
  const std::vector<std::string> first = g_formatAndCheck(doc, folder);
  if (first.empty()) return doc;
  const std::string wanted = g_faultSignature(first.front());
  const std::map<std::string, int> spans = rowSpansByClass(doc.css);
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
      if (g_faultSignature(fault) == wanted) return true;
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
      if (dropped || shapesItsLine(n) || spannedFromAbove(n, spans)) continue;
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
