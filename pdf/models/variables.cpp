/*
 * Keeps the document's variables and answers lookups by id from two places: a table of declared
 * variables and a queue of pushed one-time values per id. Parsing fills the children from the
 * element and then from the file its src names, and indexes them after each step. A lookup lets
 * find choose between the queue and the table; get does the same and then uses up the front of the
 * queue. System values are written into the declared variables in place, so pushed values keep
 * their text as given.
 */
#include "pdf/models/variables.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <ctime>

#include "commons/document.h"
#include "commons/log.h"
#include "commons/platform.h"
#include "commons/resources.h"
#include "commons/strformat.h"
#include "commons/tags.h"
#include "commons/textutil.h"
#include "commons/xml/xmlfuncs.h"
#include "css/textstyles.h"
#include "pdf/document/document.h"

TVariable::TVariable(TObject* parent, TPDFObjectList* container, const std::string& id, const std::string& value)
    : TPDFObject(parent, container), id_(id), value_(value) {
  setTag(Tag::Variable);
}

// A style set through setCss wins. Otherwise the base's style counts, and the result is null when
// that is not a TTextStyle.
TTextStyle* TVariable::css(bool useCache) {
  if (textStyle_) return textStyle_;
  return dynamic_cast<TTextStyle*>(TPDFObject::css(useCache));
}

std::string TVariable::iD() {
  if (id_.empty()) id_ = getAttribute("id");
  return id_;
}

std::string TVariable::value() {
  if (value_.empty()) value_ = getAttribute("value");
  return value_;
}

TVariables::TVariables(TPDFDocument* document, const std::string& path) : TPDFObject(nullptr, nullptr), path_(path) {
  document_ = document;
  setTag(Tag::Variables);
}

void TVariables::tableFromChildren() {
  // Where two children share an id, the later one takes the table entry; the earlier stays a child
  // but can no longer be found by id.
  for (const TPDFObjectPtr& c : children_)
    if (auto* v = dynamic_cast<TVariable*>(c.get())) table_[v->iD()] = v;
}

void TVariables::parseXml(_xmlNode* node, std::uint64_t& count, bool) {
  TPDFObject::parseXml(node, count, false);
  tableFromChildren();
  // The element's own children are indexed by now, so they stay usable when one of the returns
  // below leaves the file out.
  std::string src = g_xmlGetAttrValue(node, "src", "");
  if (src.empty()) return;
  std::shared_ptr<TLog> log = document_ ? document_->log() : std::shared_ptr<TLog>(g_log);
  std::string path = g_checkFile2Resources(src);
  if (path.empty() || !fileExists(path)) {
    g_logExclamation(log, "File not found '%s'", src);
    return;
  }
  struct SDocFree {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
  };
  // The tree is freed on every way out. Network access is off, and libxml2's own messages are
  // silenced because a failure is logged below.
  std::unique_ptr<xmlDoc, SDocFree> file(
      xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
  xmlNode* root = file ? xmlDocGetRootElement(file.get()) : nullptr;
  if (!root) {
    g_logExclamation(log, "File can not be read '%s'", src);
    return;
  }
  if (g_xmlGetText(root->name) != "variables") {
    g_logExclamation(log, "Invalid variables xml file, root node should be <variables>");
    return;
  }
  readNodes(g_xmlContentNodes(root, Tag::Variables), 0, &children_, this, count);
  tableFromChildren();
  // The store keeps nothing that points into the file's tree.
}

void TVariables::push(const std::string& id, const std::string& value) {
  pushed_[id].push_back(std::make_shared<TVariable>(this, nullptr, id, value));
}

// Only the front of the queue counts: after pushing "A" and then "B" for one id, the answer is "A"
// until get uses it up.
TVariable* TVariables::find(const std::string& id) {
  auto declared = table_.find(id);
  TVariable* own = declared == table_.end() ? nullptr : declared->second;
  auto queue = pushed_.find(id);
  if (queue == pushed_.end() || queue->second.empty()) return own;
  TVariable* first = queue->second.front().get();
  // An empty pushed value gives way to the declared one.
  return !first->value().empty() || !own ? first : own;
}

TVariable* TVariables::get(const std::string& id) {
  // The choice has to be made before the queue changes. A pushed value is used up even when it was
  // empty and the declared variable answered in its place.
  TVariable* found = find(id);
  auto queue = pushed_.find(id);
  if (queue == pushed_.end() || queue->second.empty()) return found;
  // Used once: kept alive for the caller until the store goes.
  spent_.push_back(std::move(queue->second.front()));
  queue->second.pop_front();
  if (queue->second.empty()) pushed_.erase(queue);
  return found;
}

void TVariables::checkSystemVariables() {
  bool haveTime = false;
  std::tm tm{};
  for (auto& [id, var] : table_) {
    std::string v = var->value();
    if (v.empty() || v[0] != '$') continue;
    std::string up = asciiUpper(v);
    // Starting from the upper-cased text covers the names not known here: "$total" becomes
    // "$TOTAL".
    std::string result = up;
    if (up == "$DATE" || up == "$TIME" || up == "$TIMESTAMP") {
      // The time is read once per call, so "$DATE" and "$TIME" in different variables describe the
      // same moment, in local time.
      if (!haveTime) {
        TTimestamp when = document_ ? document_->timestamp()
                                    : std::chrono::time_point_cast<std::chrono::microseconds>(
                                          std::chrono::system_clock::now());
        std::time_t t = std::chrono::system_clock::to_time_t(
            std::chrono::time_point_cast<std::chrono::system_clock::duration>(when));
        localtime_r(&t, &tm);
        haveTime = true;
      }
      if (up == "$DATE")
        result = strFormat("%04d-%02d-%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
      else if (up == "$TIME")
        result = strFormat("%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
      else
        result = strFormat("%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                           tm.tm_min, tm.tm_sec);
    }
    if (result != v) var->value(result);
  }
}
