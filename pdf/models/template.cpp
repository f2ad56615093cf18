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
#include "commons/resources.h"
#include "commons/tags.h"
#include "commons/xml/xmlfuncs.h"
#include "pdf/document.h"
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
  readFile(count);
  processing_ = child();
  if (withSiblings && node && node->parent) {
    const std::vector<_xmlNode*> siblings =
        g_xmlContentNodes(node->parent, pdfParent_ ? pdfParent_->tag() : Tag::Unknown);
    auto it = std::find(siblings.begin(), siblings.end(), node);
    if (it != siblings.end())
      readNodes(siblings, static_cast<std::size_t>(it - siblings.begin()) + 1, container_, pdfParent_, count);
  }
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

void TTemplate::readFile(std::uint64_t& count) {
  const std::string src = getAttribute("src");
  if (src.empty()) return;
  TPDFDocument* d = doc();
  const std::shared_ptr<TLog> log = d ? d->log() : std::shared_ptr<TLog>(g_log);
  const STemplateFile file = d ? d->templateFile(src) : g_readTemplateFile(src);
  if (file.identity.empty()) {
    g_logExclamation(log, "File not found '%s'", src);
    return;
  }
  if (std::find(t_reading.begin(), t_reading.end(), file.identity) != t_reading.end()) {
    g_logExclamation(log, "The template '%s' includes itself and is not read again", src);
    return;
  }
  xmlNode* root = file.tree ? xmlDocGetRootElement(file.tree.get()) : nullptr;
  if (!root) {
    g_logExclamation(log, "File can not be read '%s'", src);
    return;
  }
  if (g_xmlGetText(root->name) != "template") {
    g_logExclamation(log, "Invalid template xml file, root node should be <template>");
    return;
  }
  file_ = file.tree;
  TReadingGuard reading(file.identity);
  readNodes(g_xmlContentNodes(root, Tag::Template), 0, &children_, this, count);
}
