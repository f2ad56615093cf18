#include "pdf/document/streamedreading.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "commons/errors.h"
#include "commons/log.h"
#include "commons/tags.h"
#include "commons/textutil.h"
#include "commons/xml/xmlfuncs.h"
#include "pdf/document/document.h"
#include "pdf/document/file.h"
#include "pdf/document/files.h"
#include "pdf/document/heldlog.h"
#include "pdf/models/region.h"
#include "pdf/production/frame.h"

namespace {

// The marks of what reading part by part cannot take: a template element and a "select"
// attribute. Only marks count, not the words in a text: a report that speaks of
// templates reads part by part too.
constexpr std::string_view kTemplateMark = "<template";
constexpr std::string_view kSelectName = "select";
constexpr std::size_t kLongestMark = kTemplateMark.size();

// The head names no encoding but UTF-8. A document in another encoding could spell the
// words looked for otherwise; one in UTF-16 or UTF-32 holds NUL bytes.
bool headSaysUtf8(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  if (bytes.empty() || bytes[0] != '<') return false;
  if (bytes.substr(0, 5) != "<?xml") return true;
  const std::string_view head = bytes.substr(0, 1024);
  const std::size_t end = head.find("?>");
  if (end == std::string_view::npos) return false;
  const std::string_view declaration = head.substr(0, end);
  const std::size_t at = declaration.find("encoding");
  if (at == std::string_view::npos) return true;
  const std::size_t open = declaration.find_first_of("\"'", at);
  if (open == std::string_view::npos) return false;
  const std::size_t close = declaration.find(declaration[open], open + 1);
  if (close == std::string_view::npos) return false;
  const std::string encoding = asciiLower(std::string(declaration.substr(open + 1, close - open - 1)));
  return encoding == "utf-8" || encoding == "utf8";
}

// A "select" followed by blanks that run to the block's end may be an attribute's name
// whose "=" stands in the next block: it counts.
bool holdsWholeTreeMark(std::string_view bytes) {
  if (bytes.find(kTemplateMark) != std::string_view::npos) return true;
  for (std::size_t at = bytes.find(kSelectName); at != std::string_view::npos;
       at = bytes.find(kSelectName, at + 1)) {
    std::size_t after = at + kSelectName.size();
    while (after < bytes.size() && (bytes[after] == ' ' || bytes[after] == '\t' || bytes[after] == '\r' ||
                                    bytes[after] == '\n'))
      ++after;
    if (after == bytes.size() || bytes[after] == '=') return true;
  }
  return bytes.find('\0') != std::string_view::npos;
}

const char* nameOf(const xmlNode* n) { return n && n->name ? reinterpret_cast<const char*>(n->name) : ""; }

// What reading part by part cannot take, should a part hold it: an element repeated by
// "select", a template and an entity reference (the bytes held none of their marks).
bool needsWholeTree(xmlNode* top) {
  return g_xmlFirstInTree(top, [](xmlNode* n) {
           if (n->type == XML_ENTITY_REF_NODE) return true;
           if (n->type != XML_ELEMENT_NODE) return false;
           return std::strcmp(nameOf(n), "template") == 0 || g_xmlHasGivenAttribute(n, "select");
         }) != nullptr;
}

bool isFrameTag(Tag t) { return t == Tag::Page || t == Tag::Frame || t == Tag::Toc; }

}  // namespace

bool g_readsAsItGoes(std::string_view bytes) { return headSaysUtf8(bytes) && !holdsWholeTreeMark(bytes); }

bool g_fileReadsAsItGoes(const std::string& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!in) return false;
  // Blocks overlap by a mark's length less one, so a mark across two blocks is found.
  std::string block(std::size_t{1} << 20, '\0');
  std::size_t kept = 0;
  bool first = true;
  for (;;) {
    const std::size_t n = std::fread(block.data() + kept, 1, block.size() - kept, in.get());
    const std::string_view bytes(block.data(), kept + n);
    if (first && !headSaysUtf8(bytes)) return false;
    first = false;
    if (holdsWholeTreeMark(bytes)) return false;
    if (n == 0 || std::ferror(in.get())) return !std::ferror(in.get());
    kept = std::min(bytes.size(), kLongestMark - 1);
    std::memmove(block.data(), bytes.data() + bytes.size() - kept, kept);
  }
}

TStreamedReading::TStreamedReading(TPDFDocument& document, _xmlSchema* schema)
    : document_(document), schema_(schema) {}

TStreamedReading::~TStreamedReading() = default;

TStreamedReading::Outcome TStreamedReading::run(const std::function<_xmlDoc*(_xmlParserCtxt*)>& parse) {
  std::unique_ptr<xmlParserCtxt, void (*)(xmlParserCtxtPtr)> parser(xmlNewParserCtxt(), xmlFreeParserCtxt);
  if (!parser) throw TException("Out of memory while parsing the document");
  parser_ = parser.get();
  parser_->_private = this;
  parser_->sax->startElementNs = onStart;
  parser_->sax->endElementNs = onEnd;
  parser_->sax->reference = onReference;
  std::unique_ptr<xmlSchemaValidCtxt, void (*)(xmlSchemaValidCtxtPtr)> validator(
      schema_ ? xmlSchemaNewValidCtxt(schema_) : nullptr, xmlSchemaFreeValidCtxt);
  if (schema_ && !validator) return Outcome::ReadWhole;
  // The validator takes the parser's events first and hands them on; it is taken out before
  // the parser goes.
  struct SPlug {
    xmlSchemaSAXPlugPtr plug = nullptr;
    ~SPlug() {
      if (plug) xmlSchemaSAXUnplug(plug);
    }
  } plugged;
  if (validator) {
    xmlSchemaSetValidStructuredErrors(validator.get(), onInvalid, this);
    plugged.plug = xmlSchemaSAXPlug(validator.get(), &parser_->sax, &parser_->userData);
    if (!plugged.plug) return Outcome::ReadWhole;
  }

  if (std::shared_ptr<TLog> first = document_.TDocument::log()) {
    TPDFDocument* d = &document_;
    held_ = std::make_shared<THeldLog>(first, [d] { return d->TDocument::log(); });
  }
  // What the reading writes on the library's log waits among the document's lines.
  std::shared_ptr<TLog> library = g_log;
  const TLibraryLogStandIn libraryLog(held_ && library ? held_->alongside(library, [] { return g_log.load(); })
                                                       : nullptr);
  struct SReading {
    TPDFDocument& d;
    ~SReading() {
      d.heldLog_ = nullptr;
      d.heldFiles_ = nullptr;
      d.xml_ = nullptr;
      d.dropsReadText_ = false;
    }
  } reading{document_};
  document_.heldLog_ = held_;
  document_.heldFiles_ = &files_;
  // Nothing is repeated by "select" here: a text may go once read.
  document_.dropsReadText_ = true;
  document_.elementSerial_ = 0;

  std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> tree(parse(parser_), xmlFreeDoc);
  document_.xml_ = nullptr;
  xmlNode* root = tree ? xmlDocGetRootElement(tree.get()) : nullptr;
  if (gaveUp_ || invalid_ || !root || (validator && xmlSchemaIsValid(validator.get()) != 1) ||
      (held_ && held_->overflowed())) {
    if (held_) held_->drop();
    return Outcome::ReadWhole;
  }
  timeLimit_ = g_xmlGetAttrValue(root, "time-limit", "");
  // Validated, the document leaves no schema message behind, as a validated tree does.
  if (validator) gs_lastSchemaError.clear();
  document_.heldLog_ = nullptr;
  document_.heldFiles_ = nullptr;
  if (g_files)
    for (std::unique_ptr<TPDFFile>& file : files_) g_files->addFile(std::move(file));
  files_.clear();
  if (held_) held_->release();
  if (error_) std::rethrow_exception(error_);
  return refused_ ? Outcome::Refused : Outcome::Read;
}

void TStreamedReading::onStart(void* ctx, const xmlChar* localname, const xmlChar* prefix, const xmlChar* uri,
                               int nbNamespaces, const xmlChar** namespaces, int nbAttributes, int nbDefaulted,
                               const xmlChar** attributes) {
  auto* parser = static_cast<xmlParserCtxtPtr>(ctx);
  auto* self = static_cast<TStreamedReading*>(parser->_private);
  xmlNode* parent = parser->node;
  SContainer* container = self->parentContainer(parent);
  // What came before in the container is finished.
  if (container) self->readPending(*container);
  // Attributes a DTD gives by default are validated from the events but never reach the
  // tree, which the whole reading validates.
  if (nbDefaulted > 0 && self->schema_) self->giveUp();
  xmlSAX2StartElementNs(ctx, localname, prefix, uri, nbNamespaces, namespaces, nbAttributes, nbDefaulted, attributes);
  xmlNode* node = parser->node;
  if (node && node != parent) self->started(node, parent, container);
  self->stopIfAsked();
}

void TStreamedReading::onEnd(void* ctx, const xmlChar* localname, const xmlChar* prefix, const xmlChar* uri) {
  auto* parser = static_cast<xmlParserCtxtPtr>(ctx);
  auto* self = static_cast<TStreamedReading*>(parser->_private);
  xmlNode* node = parser->node;
  std::vector<SContainer>& open = self->containers_;
  if (node && !open.empty() && open.back().node == node) {
    self->readPending(open.back());
    self->ended(open.back());
    const bool root = open.back().kind == Kind::Root;
    open.pop_back();
    xmlSAX2EndElementNs(ctx, localname, prefix, uri);
    // The root stays for its attributes; a frame or body is read and goes.
    if (!root) {
      xmlUnlinkNode(node);
      xmlFreeNode(node);
    }
  } else {
    xmlSAX2EndElementNs(ctx, localname, prefix, uri);
    if (node && !open.empty() && node->parent == open.back().node) self->readPending(open.back());
  }
  self->stopIfAsked();
}

void TStreamedReading::onReference(void* ctx, const xmlChar*) {
  auto* parser = static_cast<xmlParserCtxtPtr>(ctx);
  auto* self = static_cast<TStreamedReading*>(parser->_private);
  self->giveUp();
  self->stopIfAsked();
}

void TStreamedReading::onInvalid(void* self, xmlErrorPtr error) {
  if (!error || error->level < XML_ERR_ERROR) return;
  auto* reading = static_cast<TStreamedReading*>(self);
  reading->invalid_ = true;
  reading->building_ = false;
  reading->stopAsked_ = true;
}

void TStreamedReading::stopIfAsked() {
  // Past what the log holds, the whole reading is to say it all.
  if (held_ && held_->overflowed() && !gaveUp_) giveUp();
  // Stopping frees the parser's input, which the event being handled may still point into:
  // the parser stops once the event is through.
  if (stopAsked_) xmlStopParser(parser_);
  stopAsked_ = false;
}

TStreamedReading::SContainer* TStreamedReading::parentContainer(const _xmlNode* parent) {
  return parent && !containers_.empty() && containers_.back().node == parent ? &containers_.back() : nullptr;
}

void TStreamedReading::started(_xmlNode* node, _xmlNode* parent, SContainer* container) {
  try {
    if (!parent) {
      containers_.emplace_back(node, Kind::Root);
      if (needsWholeTree(node)) return giveUp();
      document_.xml_ = node->doc;
      if (building_) document_._readRoot(node);
      return;
    }
    if (!container) return;
    // The index among the container's children of its name, as the whole tree would give it.
    const std::string_view name = nameOf(node);
    std::uint32_t& seen = container->names[name];
    node->_private = reinterpret_cast<void*>(static_cast<std::uintptr_t>(seen) + 1);
    ++seen;
    // Only a frame's and the root's children may hold further parts.
    if (container->kind == Kind::Body) return;
    SContainer part(node, Kind::Root);
    const std::string text(name);
    if (container->kind == Kind::Root && isFrameTag(str2Tag(text, Tag::Document))) {
      part.kind = Kind::Frame;
    } else if (container->kind == Kind::Frame &&
               str2Tag(text, container->frame ? container->frame->tag() : Tag::Frame) == Tag::RegionBody) {
      part.kind = Kind::Body;
      part.frame = container->frame;
    } else {
      return;
    }
    containers_.push_back(std::move(part));
    if (needsWholeTree(node)) return giveUp();
    if (!building_) return;
    SContainer& added = containers_.back();
    if (added.kind == Kind::Frame) {
      frameMode_ = true;
      added.frame = document_._newFrame(node, str2Tag(text, Tag::Document));
      added.frame->beginReading(node);
    } else if (added.frame) {
      added.region = added.frame->newRegion(node, document_.elementSerial_);
    }
  } catch (...) {
    failed(std::current_exception());
  }
}

void TStreamedReading::readPending(SContainer& container) {
  xmlNode* first = container.node->children;
  if (!first) return;
  for (xmlNode* n = first; n && building_; n = n->next)
    if (needsWholeTree(n)) giveUp();
  if (building_) {
    try {
      switch (container.kind) {
        case Kind::Root:
          for (xmlNode* n = first; n && building_; n = n->next)
            if (n->type == XML_ELEMENT_NODE && !document_._readTopElement(n, frameMode_)) {
              refused_ = true;
              building_ = false;
            }
          break;
        case Kind::Frame:
          if (container.frame)
            for (xmlNode* n = first; n; n = n->next) container.frame->readRegion(n, document_.elementSerial_);
          break;
        case Kind::Body:
          if (container.region) container.region->readMoreContent(container.node, document_.elementSerial_);
          break;
      }
    } catch (...) {
      failed(std::current_exception());
    }
  }
  xmlFreeNodeList(first);
  container.node->children = nullptr;
  container.node->last = nullptr;
}

void TStreamedReading::ended(SContainer& container) {
  if (!building_) return;
  try {
    if (container.kind == Kind::Frame && container.frame) container.frame->endReading();
    if (container.kind == Kind::Body && container.region)
      if (TRegion* region = container.region->asRegion()) region->endContent();
  } catch (...) {
    failed(std::current_exception());
  }
}

void TStreamedReading::giveUp() {
  gaveUp_ = true;
  building_ = false;
  stopAsked_ = true;
}

void TStreamedReading::failed(std::exception_ptr error) {
  if (!error_) error_ = std::move(error);
  building_ = false;
}
