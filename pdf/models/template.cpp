#include "pdf/models/template.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "commons/log.h"
#include "commons/platform.h"
#include "commons/errors.h"
#include "commons/strformat.h"
#include "commons/resources.h"
#include "commons/tags.h"
#include "commons/xml/xmlfuncs.h"
#include "pdf/document/document.h"
#include "pdf/models/templatefile.h"

namespace {

// The template files being read on this thread, innermost last.
thread_local std::vector<std::string> t_reading;

class TReadingGuard {
public:
  explicit TReadingGuard(const std::string& path) { t_reading.push_back(path); }
  ~TReadingGuard() { t_reading.pop_back(); }
  TReadingGuard(const TReadingGuard&) = delete;
  TReadingGuard& operator=(const TReadingGuard&) = delete;
};

// One name for one file, however the references spell it.
std::string fileIdentity(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path p = std::filesystem::weakly_canonical(path, ec);
  return ec ? path : p.string();
}

}  // namespace

TTemplate::~TTemplate() {
  // The content made from the file goes before the file's tree.
  children_.clear();
}

void TTemplate::parseXml(_xmlNode* node, std::uint64_t& count, bool withSiblings) {
  TModel::parseXml(node, count, false);
  // In the document's own tree the file's content is already among the children.
  TPDFDocument* d = doc();
  if (!d || !node || node->doc != d->xmlDocument()) readFile(count);
  processing_ = child();
  if (withSiblings && node && node->parent) {
    const std::vector<_xmlNode*> siblings =
        g_xmlContentNodes(node->parent, pdfParent_ ? pdfParent_->tag() : Tag::Unknown);
    auto it = std::find(siblings.begin(), siblings.end(), node);
    if (it != siblings.end())
      readNodes(siblings, static_cast<std::size_t>(it - siblings.begin()) + 1, container_, pdfParent_, count);
  }
}

void TTemplate::setupOwnTopicLevels(SDocParser& parser, std::uint32_t level) {
  std::uint32_t l = level;
  for (TPDFObject* c = child(); c; c = c->next()) {
    c->setupOwnTopicLevels(parser, l);
    l = c->topicLevelForNext(l);
  }
  levelAfter_ = l;
}

STemplateFile g_readTemplateFile(const std::string& src) {
  STemplateFile file;
  const std::string path = g_checkFile2Resources(src);
  if (path.empty() || !fileExists(path)) return file;
  file.identity = fileIdentity(path);
  file.tree.reset(xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
                  xmlFreeDoc);
  if (file.tree && !xmlDocGetRootElement(file.tree.get())) file.tree.reset();
  return file;
}

namespace {

// The file a template names, checked as the document reads it: its root element, or null
// with the warning that says why.
xmlNode* templateRoot(const STemplateFile& file, const std::string& src, const std::vector<std::string>& reading,
                      const std::shared_ptr<TLog>& log) {
  if (file.identity.empty()) {
    g_logExclamation(log, "File not found '%s'", src);
    return nullptr;
  }
  if (std::find(reading.begin(), reading.end(), file.identity) != reading.end()) {
    g_logExclamation(log, "The template '%s' includes itself and is not read again", src);
    return nullptr;
  }
  xmlNode* root = file.tree ? xmlDocGetRootElement(file.tree.get()) : nullptr;
  if (!root) {
    g_logExclamation(log, "File can not be read '%s'", src);
    return nullptr;
  }
  if (g_xmlGetText(root->name) != "template") {
    g_logExclamation(log, "Invalid template xml file, root node should be <template>");
    return nullptr;
  }
  return root;
}

bool isTemplateElement(const xmlNode* n) {
  return n->type == XML_ELEMENT_NODE && g_xmlGetText(n->name) == "template";
}

}  // namespace

namespace {

// Copies of the top-level nodes of a file for the document's tree, each element counted
// against the limit as it is made, so files that name each other twice end there.
xmlNode* copiesOf(xmlNode* root, xmlDoc* into, std::uint64_t& made, std::uint64_t limit) {
  xmlNode* copies = xmlDocCopyNodeList(into, root->children);
  for (xmlNode* c = copies; c;) {
    c->_private = nullptr;
    if (c->type == XML_ELEMENT_NODE && ++made > limit) {
      xmlFreeNodeList(copies);
      throw TException(strFormat("The document makes more than %u elements", limit));
    }
    if (c->type == XML_ELEMENT_NODE && c->children) {
      c = c->children;
      continue;
    }
    while (c && !c->next) c = c->parent;
    if (c) c = c->next;
  }
  return copies;
}

// Links the list in after the element's children as it stands: a text node next to
// another is not merged into it, so the list's first node stays.
void appendChildren(xmlNode* parent, xmlNode* list) {
  xmlNode* tail = list;
  for (xmlNode* c = list; c; c = c->next) {
    c->parent = parent;
    tail = c;
  }
  if (xmlNode* last = parent->last) {
    last->next = list;
    list->prev = last;
  } else {
    parent->children = list;
  }
  parent->last = tail;
}

}  // namespace

void g_spliceTemplateFiles(TPDFDocument& d, _xmlNode* top) {
  // The templates given copies whose walk is not over, innermost last. A file counts as
  // being read from its first copy on: the template's own content comes before.
  struct SHolder {
    const xmlNode* holder;
    const xmlNode* firstCopy;
    std::string identity;
    bool entered;
  };
  std::vector<SHolder> holders;
  std::vector<std::string> reading;
  std::uint64_t made = 0;
  const std::uint64_t limit = d.elementLimit();
  auto arrive = [&](const xmlNode* n) {
    if (!holders.empty() && !holders.back().entered && holders.back().firstCopy == n) {
      holders.back().entered = true;
      reading.push_back(holders.back().identity);
    }
  };
  for (xmlNode* n = top; n;) {
    arrive(n);
    if (n->type == XML_ELEMENT_NODE) {
      const std::string src = isTemplateElement(n) ? g_xmlGetAttrValue(n, "src", "") : std::string();
      if (!src.empty()) {
        const STemplateFile& file = d.templateFile(src);
        if (xmlNode* root = templateRoot(file, src, reading, d.log()); root && root->children)
          if (xmlNode* copies = copiesOf(root, n->doc, made, limit)) {
            d.noteTemplateCopies(copies, file.tree && file.tree->URL ? g_xmlGetText(file.tree->URL) : src);
            appendChildren(n, copies);
            holders.push_back({n, copies, file.identity, false});
          }
      }
      if (n->children) {
        n = n->children;
        continue;
      }
    }
    while (n && n != top && !n->next) {
      n = n->parent;
      if (!holders.empty() && holders.back().holder == n) {
        if (holders.back().entered) reading.pop_back();
        holders.pop_back();
      }
    }
    if (!n || n == top) break;
    n = n->next;
  }
}

void TTemplate::readFile(std::uint64_t& count) {
  const std::string src = getAttribute("src");
  if (src.empty()) return;
  TPDFDocument* d = doc();
  const std::shared_ptr<TLog> log = d ? d->log() : std::shared_ptr<TLog>(g_log);
  const STemplateFile file = d ? d->templateFile(src) : g_readTemplateFile(src);
  xmlNode* root = templateRoot(file, src, t_reading, log);
  if (!root) return;
  file_ = file.tree;
  TReadingGuard reading(file.identity);
  readNodes(g_xmlContentNodes(root, Tag::Template), 0, &children_, this, count);
}
