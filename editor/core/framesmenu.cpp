/*
 * Turns a document into menu items with two walks over the root's children. The first numbers the
 * frame elements from "output" on, the second builds captions from the menu's start element on and
 * looks up each number by node pointer. The node pointers hold because the parsed document lives
 * until the function returns.
 */
#include "editor/core/framesmenu.h"

#include <map>

#include "editor/core/xmlread.h"

namespace {

bool isFrameElement(const xmlNode* n) {
  return g_isElement(n, "page") || g_isElement(n, "toc") || g_isElement(n, "frame");
}

}  // namespace

std::vector<SFrameItem> g_frameItems(const std::string& sourceXml) {
  std::vector<SFrameItem> items;
  XmlDocPtr doc = g_readXmlDocument(sourceXml, nullptr);
  xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
  if (!root) return items;
  xmlNode* start = nullptr;
  // The names are tried by preference, not by place: a "page" is taken even when a "toc" stands
  // before it.
  for (const char* name : {"page", "toc", "frame"})
    if (!start) start = g_firstChild(root, name);
  if (!start) return items;
  // The request numbers the elements from "output" on; the menu starts at the first page,
  // which need not be the first of them (a table of contents often comes first).
  std::map<const xmlNode*, int> numbers;
  int number = 0;
  // With "output", "toc", "page" as children the toc gets 0 and the page 1, so a menu starting at
  // the page begins with element 1. Without "output" nothing is numbered and each item gets -1.
  for (xmlNode* n = g_firstChild(root, "output"); n; n = n->next)
    if (isFrameElement(n)) numbers[n] = number++;
  for (xmlNode* n = start; n; n = n->next) {
    if (!isFrameElement(n)) continue;
    SFrameItem item;
    item.caption = reinterpret_cast<const char*>(n->name);
    item.kind = g_isElement(n, "page") ? EFrameKind::Page : g_isElement(n, "toc") ? EFrameKind::Toc : EFrameKind::Frame;
    bool present = false;
    const std::string id = g_xmlAttribute(n, "id", &present);
    if (present) item.caption += "#" + id;
    const std::string classes = g_xmlAttribute(n, "class", &present);
    if (present) {
      std::size_t pos = 0;
      while (pos <= classes.size()) {
        std::size_t end = classes.find(' ', pos);
        if (end == std::string::npos) end = classes.size();
        // An empty part between two blanks adds nothing: "a  b" gives ".a.b".
        if (end > pos) item.caption += "." + classes.substr(pos, end - pos);
        pos = end + 1;
      }
    }
    const std::string desc = g_xmlAttribute(n, "desc");
    if (!desc.empty()) item.caption += " (" + desc + ")";
    const auto found = numbers.find(n);
    item.element = found == numbers.end() ? -1 : found->second;
    items.push_back(std::move(item));
  }
  return items;
}
