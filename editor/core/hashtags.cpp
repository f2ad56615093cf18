/*
 * Decides whether a document is chosen by its tags. g_documentMatchesTags reads the file,
 * g_splitTags turns the wanted text and the document's text into lists, and g_tagsMatch compares
 * the two. An absent list means an empty text, while an empty list means a text without usable
 * tags.
 */
#include "editor/core/hashtags.h"

#include <libxml/tree.h>

#include "commons/platform.h"
#include "editor/core/xmlread.h"

std::optional<TagList> g_splitTags(const std::string& text, bool addHash) {
  if (text.empty()) return std::nullopt;
  TagList out;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find(' ', pos);
    if (end == std::string::npos) end = text.size();
    std::string part = text.substr(pos, end - pos);
    if (!part.empty()) {
      if (addHash && part[0] != '#') part.insert(part.begin(), '#');
      // "#a b" gives "#a" and "#b" with addHash, but only "#a" without it.
      if (part[0] == '#') out.push_back(std::move(part));
    }
    pos = end + 1;
  }
  return out;
}

bool g_tagsMatch(const std::optional<TagList>& wanted, const std::optional<TagList>& tags, bool andMode) {
  if (!tags || tags->empty()) return true;
  std::size_t count = 0;
  for (const std::string& tag : *tags) {
    if (tag == "#todo") return false;
    if (wanted)
      for (const std::string& w : *wanted)
        if (w == tag) ++count;
  }
  if (!wanted) return true;
  return andMode ? count == wanted->size() : count >= 1;
}

bool g_documentMatchesTags(const std::string& file, const std::string& hashTags, bool andMode) {
  const std::optional<TagList> wanted = g_splitTags(hashTags, true);
  if (!fileExists(file)) return false;
  XmlDocPtr doc = g_readXmlDocument(file, nullptr);
  xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
  if (!root || !g_isElement(root, "document")) return false;
  xmlNode* output = g_firstChild(root, "output");
  if (!output || g_xmlAttribute(output, "name").empty()) return false;
  if (xmlNode* tags = g_firstChild(root, "tags")) {
    xmlChar* content = xmlNodeGetContent(tags);
    // The text is copied because libxml2 leaves the returned buffer to the caller, who frees it
    // next.
    const std::string text = content ? reinterpret_cast<const char*>(content) : "";
    if (content) xmlFree(content);
    // An empty "tags" element gives no list and falls through to the last return, as if the
    // element were absent.
    if (std::optional<TagList> list = g_splitTags(text, false)) return g_tagsMatch(wanted, list, andMode);
  }
  return !wanted;
}
