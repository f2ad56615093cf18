/*
 * Reads element trees that libxml2 has parsed, picks documents of a folder by the words in their
 * "tags" element, and keeps the latest schema message. The walkers hand out pointers into the
 * caller's tree and own nothing, whereas texts are copied into strings and outlive it.
 * g_getFilesByTags parses one candidate at a time, searches the root's direct children and
 * compares words with the request. The schema callback shares no state with the walkers; it leaves
 * its text in a per-thread string.
 */
#include "commons/xml/xmlfuncs.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>

#include "commons/files.h"
#include "commons/platform.h"
#include "commons/textutil.h"

thread_local std::string gs_lastSchemaError;

namespace {

bool isBlank(const xmlChar* text) {
  if (!text) return true;
  for (const xmlChar* p = text; *p; ++p)
    if (!isWhiteSpace(static_cast<char>(*p))) return false;
  return true;
}

// Splits at every single blank; two blanks in a row give an empty piece.
std::vector<std::string> splitAtBlank(const std::string& s) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    std::size_t p = s.find(' ', start);
    if (p == std::string::npos) {
      out.push_back(s.substr(start));
      return out;
    }
    out.push_back(s.substr(start, p - start));
    start = p + 1;
  }
}

std::string attrValue(const xmlAttr* a) {
  if (!a->children) return "";
  return g_xmlGetText(a->children->content);
}

// The shared step: n is the first child or the next sibling.
xmlNode* stepFrom(xmlNode* n) {
  if (!n) return nullptr;
  if (n->type == XML_ELEMENT_NODE) return n;
  if (n->type == XML_TEXT_NODE && !isBlank(n->content)) return n;
  // Only text and comments may be stepped over; a CDATA section or processing instruction ends the
  // walk with null. The loop below does not look at the content of later texts: a comment, then
  // "word", then element b gives b, not the word.
  if (n->type != XML_TEXT_NODE && n->type != XML_COMMENT_NODE) return nullptr;
  for (xmlNode* s = n->next; s; s = s->next) {
    if (s->type == XML_ELEMENT_NODE) return s;
    if (s->type != XML_TEXT_NODE && s->type != XML_COMMENT_NODE) return nullptr;
  }
  return nullptr;
}

struct DocFree {
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};

bool isExcluding(const std::string& w) { return w == "#ignore" || w == "#todo" || w == "#skip"; }

}  // namespace

std::string g_xmlGetText(const unsigned char* text) {
  if (!text) return "";
  return std::string(reinterpret_cast<const char*>(text));
}

std::map<std::string, std::string> g_xmlGetAttributes(_xmlNode* node) {
  std::map<std::string, std::string> out;
  if (!node || node->type != XML_ELEMENT_NODE) return out;
  // The name is the local one, without its namespace prefix, so two attributes from different
  // namespaces can meet under one key.
  for (const xmlAttr* a = node->properties; a; a = a->next) out[g_xmlGetText(a->name)] = attrValue(a);
  return out;
}

_xmlNode* g_xmlGetFirstChild(_xmlNode* node) {
  if (!node) return nullptr;
  for (xmlNode* c = node->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE) return c;
  return nullptr;
}

_xmlNode* g_xmlGetChildNode(_xmlNode* node) { return node ? stepFrom(node->children) : nullptr; }

_xmlNode* g_xmlGetNextNode(_xmlNode* node) { return node ? stepFrom(node->next) : nullptr; }

std::string g_xmlGetAttrValue(_xmlNode* node, const std::string& name, const std::string& defaultValue) {
  if (!node || node->type != XML_ELEMENT_NODE || !node->properties) return defaultValue;
  for (const xmlAttr* a = node->properties; a; a = a->next) {
    const char* n = reinterpret_cast<const char*>(a->name);
    // A null name matches only an empty request; comparing a std::string with a null pointer would
    // be undefined.
    bool match = name.empty() ? (!n || !*n) : (n && name == n);
    if (match) return attrValue(a);
  }
  return defaultValue;
}

std::vector<std::string> g_getFilesByTags(bool anyTag, const std::string& tags, const std::string& folder) {
  std::vector<std::string> selected;
  if (!folderExists(folder)) return selected;
  std::vector<std::string> candidates;
  for (auto& name : g_listDir(folder))
    if (isXml(name)) candidates.push_back(name);
  // Returns before parsing, so malformed documents and those marked "#ignore" are in this answer
  // too.
  if (trimBoth(tags) == "*") return candidates;

  // Blanks in a row leave empty pieces, dropped here: "a  b" becomes "#a" and "#b". The "#" is
  // added because the documents write it and callers do not.
  std::vector<std::string> requested;
  if (!tags.empty())
    for (auto& piece : splitAtBlank(tags))
      if (!trimBoth(piece).empty()) requested.push_back("#" + piece);

  for (auto& name : candidates) {
    // Candidates that are not well-formed are passed over quietly: libxml2 must not
    // print its generic errors for them.
    std::unique_ptr<xmlDoc, DocFree> doc(xmlReadFile((folder + name).c_str(), nullptr,
                                                     XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NONET));
    // The document owns root and tagsNode and is freed at the end of each turn, on every continue
    // as well; no node pointer may be kept beyond it.
    if (!doc) continue;
    xmlNode* root = xmlDocGetRootElement(doc.get());
    if (!root) continue;
    xmlNode* tagsNode = nullptr;
    for (xmlNode* c = g_xmlGetFirstChild(root); c; c = c->next)
      if (c->type == XML_ELEMENT_NODE && c->name && std::strcmp(reinterpret_cast<const char*>(c->name), "tags") == 0) {
        tagsNode = c;
        break;
      }
    if (!tagsNode) continue;
    std::string text;
    if (xmlChar* content = xmlNodeGetContent(tagsNode)) {
      text = g_xmlGetText(content);
      // xmlNodeGetContent returns an allocated copy that the caller must release with xmlFree.
      xmlFree(content);
    }
    std::vector<std::string> words = splitAtBlank(text);
    bool excluded = false;
    for (auto& w : words)
      if (isExcluding(w)) excluded = true;

    bool take;
    if (tags.empty()) {
      take = !excluded;
    } else if (requested.empty()) {
      // The request held only blanks. Matching all of no tags succeeds and matching any of them
      // fails, and excluding words are not consulted on this path.
      take = !anyTag;
    } else {
      long count = 0;
      if (excluded) {
        // Fails both tests below: -1 is not >= 1, and it cannot equal the size of requested, which
        // is at least 1 here.
        count = -1;
      } else {
        for (auto& r : requested)
          for (auto& w : words)
            if (r == w) ++count;
      }
      take = anyTag ? count >= 1 : count == static_cast<long>(requested.size());
    }
    if (take) selected.push_back(name);
  }
  return selected;
}

MORVIK_EXPORT void g_xmlCallbackSchemaError(void* /*context*/, const char* format, ...) noexcept {
  char buf[512];
  buf[0] = '\0';
  if (format) {
    va_list args;
    va_start(args, format);
    // Cuts a message to 511 bytes and always terminates it, so the searches below stay inside the
    // buffer. A null format skips this step and stores an empty message.
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
  }
  const char* lf = std::strchr(buf, '\n');
  try {
    gs_lastSchemaError.assign(buf, lf ? static_cast<std::size_t>(lf - buf) : std::strlen(buf));
  } catch (...) {
    gs_lastSchemaError.clear();  // out of memory: no message rather than unwinding through C
  }
}
