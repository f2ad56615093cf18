#include "pdf/document/document.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>
#include <libxml/xmlversion.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <charconv>

#include "commons/files.h"
#include "commons/graphics/gradients.h"
#include "commons/log.h"
#include "commons/nonumber.h"
#include "commons/objects.h"
#include "commons/pathpolicy.h"
#include "commons/pdfoutputname.h"
#include "commons/platform.h"
#include "commons/propertytext.h"
#include "commons/resources.h"
#include "commons/settings.h"
#include "commons/strformat.h"
#include "commons/tags.h"
#include "commons/textutil.h"
#include "commons/unit.h"
#include "commons/xml/xmlfuncs.h"
#include "css/consts.h"
#include "css/csspath.h"
#include "css/documentstyle.h"
#include "css/sheetcheck.h"
#include "pdf/document/bookmark.h"
#include "pdf/document/file.h"
#include "pdf/document/files.h"
#include "pdf/document/heldlog.h"
#include "pdf/production/frame.h"
#include "pdf/document/links.h"
#include "pdf/hyphenation/hyphenator.h"
#include "pdf/models/template.h"
#include "pdf/models/variables.h"
#include "pdf/production/page.h"
#include "pdf/document/schemacache.h"
#include "pdf/document/streamedreading.h"
#include "pdf/writer/streampacker.h"
#include "pdf/document/xmlfuncs.h"

namespace {

// Parsing never fetches anything, and libxml2 prints nothing of its own: its messages
// are taken from the parser and written to the document's log. Short texts (a table's
// numbers) are kept inside their nodes, not in a heap block each; the tree is changed only
// through libxml2, which knows such texts.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_COMPACT;

// The caller's document handed to the parser piece by piece: read from memory whole, libxml2
// would first copy it into a buffer of its own, grown by doubling, up to twice its size.
struct SMemoryReader {
  const char* at;
  std::size_t left;
};

int readFromMemory(void* context, char* buffer, int length) {
  auto* r = static_cast<SMemoryReader*>(context);
  const std::size_t n = std::min(r->left, static_cast<std::size_t>(std::max(length, 0)));
  if (n > 0) std::memcpy(buffer, r->at, n);
  r->at += n;
  r->left -= n;
  return static_cast<int>(n);
}

// Parses the caller's bytes, or the file when there are none, with the parser as set up.
xmlDoc* parseDocument(xmlParserCtxtPtr parser, const std::uint8_t* data, std::int32_t size,
                      const std::string& fileName) {
  if (!data) return xmlCtxtReadFile(parser, fileName.c_str(), nullptr, kParseOptions);
  SMemoryReader reader{reinterpret_cast<const char*>(data), static_cast<std::size_t>(size)};
  return xmlCtxtReadIO(parser, readFromMemory, nullptr, &reader, nullptr, nullptr, kParseOptions);
}

std::string name(const xmlNode* n) { return n && n->name ? reinterpret_cast<const char*>(n->name) : ""; }

bool readWholeNumber(const std::string& text, std::int32_t& out) {
  std::string t = trimBoth(text);
  const char* b = t.data();
  const char* e = b + t.size();
  if (b != e && *b == '+') ++b;
  if (b == e) return false;
  auto [p, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && p == e;
}

// Schema messages carry their line, so the log names the line to fix.
// A barcode type the schema's pattern refuses is told with the types there are, not
// with the pattern; the second message about the same value adds nothing.
bool barcodeTypeMessage(std::string& message) {
  const std::size_t at = message.find("[facet 'pattern'] The value '");
  if (message.find("attribute 'type'") == std::string::npos) return false;
  if (at != std::string::npos && message.find("[Cc]39") != std::string::npos) {
    const std::size_t from = at + std::string("[facet 'pattern'] The value ").size();
    const std::size_t end = message.find("' is not accepted", from);
    if (end == std::string::npos) return false;
    message = message.substr(0, at) + "The value " + message.substr(from, end + 1 - from) +
              " is not a barcode type: the types are " + barcodeTypesText() + ", in any letter case.";
    return false;
  }
  return message.find("of the atomic type 'barcodeType'") != std::string::npos;
}

void recordSchemaError(void*, xmlErrorPtr error) {
  if (!error || error->level < XML_ERR_ERROR) return;
  std::string message = firstLineOf(error->message);
  if (barcodeTypeMessage(message)) return;
  // The validator's own limit, said as the reader says it of entities.
  if (message.find("there is at least one entity reference") != std::string::npos)
    message = "An entity reference is not read into the document, and a document that holds one cannot be "
              "checked against the schema: write the entity's text in its place";
  std::string text = strFormat("Line %d: %s", error->line, message);
  g_xmlCallbackSchemaError(nullptr, "%s", text.c_str());
}

// The parser's first error: the place where the document first goes wrong.
struct SParseError {
  std::string message;
  int line = 0;
  int column = 0;
};

// The parser's messages that tell of its own limits, said as the system says them.
std::string parseMessage(const std::string& libxml) {
  constexpr std::string_view kDepth = "Excessive depth in document: ";
  if (libxml.compare(0, kDepth.size(), kDepth) == 0) {
    const std::string rest = libxml.substr(kDepth.size());
    const std::size_t digits = rest.find_first_not_of("0123456789");
    const std::string most = rest.substr(0, digits == std::string::npos ? rest.size() : digits);
    return "The document nests its elements more than " + (most.empty() ? std::string("256") : most) +
           " levels deep";
  }
  return libxml;
}

void recordParseError(void* userData, xmlErrorPtr error) {
  auto* parser = static_cast<xmlParserCtxtPtr>(userData);
  auto* first = parser ? static_cast<SParseError*>(parser->_private) : nullptr;
  if (!first || !error || error->level < XML_ERR_ERROR || !first->message.empty()) return;
  first->message = parseMessage(firstLineOf(error->message));
  first->line = error->line;
  first->column = error->int2;
}

// libxml2 reports some problems (encodings, memory) through its generic handler, which
// prints to standard error: while a document is parsed they are kept for the log instead.
thread_local std::string t_genericError;

void keepGenericError(void*, const char* format, ...) {
  if (!t_genericError.empty() || !format) return;
  char buf[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  t_genericError = firstLineOf(buf);
}

class TGenericErrorGuard {
public:
  TGenericErrorGuard() : handler_(xmlGenericError), context_(xmlGenericErrorContext) {
    t_genericError.clear();
    xmlSetGenericErrorFunc(nullptr, keepGenericError);
  }
  ~TGenericErrorGuard() { xmlSetGenericErrorFunc(context_, handler_); }
  TGenericErrorGuard(const TGenericErrorGuard&) = delete;
  TGenericErrorGuard& operator=(const TGenericErrorGuard&) = delete;

private:
  xmlGenericErrorFunc handler_;
  void* context_;
};

}  // namespace

TPDFDocument::TPDFDocument(const std::string& fileName, bool validate, const std::string& session)
    : TDocument(fileName, validate, session),
      defaultPageWidth_(kNoNumber),
      defaultPageHeight_(kNoNumber),
      session_(session) {
  setLog(g_log);
}

TPDFDocument::~TPDFDocument() {
  packer_.reset();
  frames_.clear();
  objects_.reset();
  variables_.reset();
  cssPath_.reset();
  if (xml_) xmlFreeDoc(xml_);
}

std::shared_ptr<TLog> TPDFDocument::log() const {
  if (heldLog_) return heldLog_;
  return TDocument::log();
}

void TPDFDocument::_freshReading() {
  cssPath_ = std::make_unique<TCSSPath>();
  objects_ = std::make_unique<TObjects>();
  links_ = std::make_unique<TLinks>();
  variables_ = std::make_shared<TVariables>(this, "/document/variables");
}

bool TPDFDocument::load(const std::uint8_t* data, std::int32_t size) {
  _freshReading();
  std::shared_ptr<TSettings> settings = g_settings;
  if (settings) setTimeLimit(settings->measurementTimeLimit());
  xmlCheckVersion(LIBXML_VERSION);

  if (data && size < 0) {
    g_logExclamation(log(), "Could not load XML document '%s'", fileName);
    g_logExclamation(log(), "The document's size is negative (%d)", size);
    return false;
  }
  if (xml_) xmlFreeDoc(xml_);
  xml_ = nullptr;
  bool read = false;
  std::string timeLimit;
  if (!_readStreamed(data, size, read, timeLimit) && !_readWhole(data, size, read, timeLimit)) return false;

  std::int32_t limit = 0;
  if (readWholeNumber(timeLimit, limit)) {
    setTimeLimit(limit);
    g_logInfo(log(), "Document '%s' time limit is set tuo %d secods", output(), limit);
  }
  if (!read) return false;
  // Only copies made for "select" keep nodes of the tree; without them the models hold
  // all the document says and the tree would only take room while measuring.
  if (repeatCopies_ == 0) _freeTree();

  objects_->showComments(true);
  cssPath_->setSourceName(fileName);  // warnings about the sheet name the document
  cssPath_->parse(cssBody(), "");
  docStyle_ = cssPath_->rootStyle();
  _readColorProfile();

  if (frames_.empty()) {
    g_logExclamation(log(), "No frames were created in the document");
    defaultPageWidth_ = SUnit("210mm").pt();
    defaultPageHeight_ = SUnit("297mm").pt();
    variables_->checkSystemVariables();
    return false;
  }
  _readDefaultPageSize();
  variables_->checkSystemVariables();
  return true;
}

bool TPDFDocument::dropsReadText(const _xmlNode* node) const {
  return dropsReadText_ && xml_ && node && node->doc == xml_;
}

void TPDFDocument::_freeTree() {
  selectMemo_.clear();
  if (xml_) xmlFreeDoc(xml_);
  xml_ = nullptr;
}

bool TPDFDocument::_readWhole(const std::uint8_t* data, std::int32_t size, bool& read, std::string& timeLimit) {
  {
    std::unique_ptr<xmlParserCtxt, void (*)(xmlParserCtxtPtr)> parser(xmlNewParserCtxt(), xmlFreeParserCtxt);
    if (!parser) throw TException("Out of memory while parsing the document");
    const TGenericErrorGuard quiet;
    SParseError firstError;
    parser->_private = &firstError;
    parser->sax->serror = recordParseError;
    xml_ = parseDocument(parser.get(), data, size, fileName);
    if (!xml_ || !xmlDocGetRootElement(xml_)) {
      g_logExclamation(log(), "Could not load XML document '%s'", fileName);
      if (firstError.message.empty())
        if (xmlErrorPtr e = xmlCtxtGetLastError(parser.get()); e && e->message)
          firstError = SParseError{parseMessage(firstLineOf(e->message)), e->line, e->int2};
      if (!firstError.message.empty())
        g_logExclamation(log(), "%s (line %d, column %d)", firstError.message, firstError.line, firstError.column);
      else if (!t_genericError.empty())
        g_logExclamation(log(), "%s", t_genericError);
      return false;
    }
  }

  if (validate && _validateDoc() != 0) {
    if (gs_lastSchemaError.empty()) gs_lastSchemaError = "Could not load xml document " + fileName;
    g_logExclamation(log(), "%s", gs_lastSchemaError);
    return false;
  }

  xmlNode* root = xmlDocGetRootElement(xml_);
  g_spliceTemplateFiles(*this, root);
  // The copies hold what the files say; a template read later (in a variables file) reads
  // its file again.
  templateFiles_.clear();
  _readRoot(root);

  // Only copies made for "select" read the tree once their models are made.
  {
    struct SWhileReading {
      bool& drops;
      ~SWhileReading() { drops = false; }
    } reading{dropsReadText_};
    dropsReadText_ = !g_xmlAnyElementWith(root, "select");
    read = _readElements(root);
  }
  timeLimit = g_xmlGetAttrValue(root, "time-limit", "");
  return true;
}

std::shared_ptr<const SCompiledSchema> TPDFDocument::_schemaWhileParsing() const {
  std::shared_ptr<TSettings> settings = g_settings;
  std::string path = settings ? settings->xsdSchema() : std::string();
  if (path.empty() || !fileExists(path)) return nullptr;
  std::shared_ptr<const SCompiledSchema> compiled = g_compiledSchema(path);
  return compiled->schema && compiled->validatesWhileParsing ? compiled : nullptr;
}

bool TPDFDocument::_readStreamed(const std::uint8_t* data, std::int32_t size, bool& read, std::string& timeLimit) {
  const bool streams = data ? g_readsAsItGoes(std::string_view(reinterpret_cast<const char*>(data),
                                                                static_cast<std::size_t>(size)))
                            : g_fileReadsAsItGoes(fileName);
  if (!streams) return false;
  std::shared_ptr<const SCompiledSchema> schema;
  if (validate && !(schema = _schemaWhileParsing())) return false;
  // What reading may set on the record, put back when the document is read whole after all.
  struct SRecord {
    std::shared_ptr<TLog> log;
    std::string cssBody, output, fontsEmbedMode, title, author, creator, subject, keywords, tags, lang, timestamp;
    std::int32_t timeLimit;
  };
  const SRecord before{log_,   cssBody_, output_,   fontsEmbedMode_, title_, author_, creator_,
                       subject_, keywords_, tags_, lang_, timestampText, timeLimit_};
  TStreamedReading streamed(*this, schema ? schema->schema.get() : nullptr);
  TStreamedReading::Outcome outcome;
  {
    const TGenericErrorGuard quiet;
    outcome = streamed.run([&](xmlParserCtxtPtr parser) { return parseDocument(parser, data, size, fileName); });
  }
  if (outcome != TStreamedReading::Outcome::ReadWhole) {
    read = outcome == TStreamedReading::Outcome::Read;
    timeLimit = streamed.timeLimitText();
    return true;
  }
  frames_.clear();
  _freshReading();
  fileIds_.clear();
  elementSerial_ = 0;
  repeatCopies_ = 0;
  selectMemo_.clear();
  templateFiles_.clear();
  templateCopies_.clear();
  numberGenerators_.clear();
  ngCounters_.clear();
  ngIds_.clear();
  olIndexes_.clear();
  imageMap_.clear();
  formMap_.clear();
  importSet_.clear();
  customDevices_.clear();
  notices_.clear();
  log_ = before.log;
  cssBody_ = before.cssBody;
  output_ = before.output;
  fontsEmbedMode_ = before.fontsEmbedMode;
  title_ = before.title;
  author_ = before.author;
  creator_ = before.creator;
  subject_ = before.subject;
  keywords_ = before.keywords;
  tags_ = before.tags;
  lang_ = before.lang;
  timestampText = before.timestamp;
  timeLimit_ = before.timeLimit;
  return false;
}

int TPDFDocument::_validateDoc() {
  std::shared_ptr<TSettings> settings = g_settings;
  std::string path = settings ? settings->xsdSchema() : std::string();
  if (path.empty() || !fileExists(path)) {
    g_logExclamation(log(), "Xsd schema file if missing");
    return -1;
  }
  const std::shared_ptr<const SCompiledSchema> compiled = g_compiledSchema(path);
  if (!compiled->readable) {
    g_logExclamation(log(), "Xsd schema file '%s' could not be read", path);
    return -1;
  }
  if (!compiled->schema) {
    g_logExclamation(log(), "Xsd schema file '%s' could not be compiled: %s", path,
                     compiled->error.empty() ? std::string("unknown error") : compiled->error);
    return -1;
  }
  std::unique_ptr<xmlSchemaValidCtxt, void (*)(xmlSchemaValidCtxtPtr)> vctxt(
      xmlSchemaNewValidCtxt(compiled->schema.get()), xmlSchemaFreeValidCtxt);
  if (!vctxt) return -1;
  gs_lastSchemaError.clear();
  xmlSchemaSetValidStructuredErrors(vctxt.get(), recordSchemaError, nullptr);
  return xmlSchemaValidateDoc(vctxt.get(), xml_);
}

void TPDFDocument::_readRoot(_xmlNode* root) {
  std::shared_ptr<TSettings> settings = g_settings;
  setLang(asciiLower(g_xmlGetAttrValue(root, "lang", settings ? settings->defaultLanguage() : std::string())));
  setTimestampText(g_xmlGetAttrValue(root, "timestamp", ""));
}

bool TPDFDocument::_readElements(_xmlNode* root) {
  elementSerial_ = 0;
  bool frameMode = false;
  for (xmlNode* n = root ? root->children : nullptr; n; n = n->next)
    if (n->type == XML_ELEMENT_NODE && !_readTopElement(n, frameMode)) return false;
  return true;
}

TFrame* TPDFDocument::_newFrame(_xmlNode* node, Tag tag) {
  ++elementSerial_;
  TPDFObjectPtr frame;
  if (tag == Tag::Page) frame = std::make_shared<TFrame1Page>(this, &frames_);
  else if (tag == Tag::Frame) frame = std::make_shared<TFrame>(this, &frames_);
  else frame = std::make_shared<TToc>(this, &frames_);
  frame->parseXmlParams(node);
  frame->add(node);
  return frame->asFrame();
}

bool TPDFDocument::_readTopElement(_xmlNode* n, bool& frameMode) {
  std::string element = name(n);
  Tag t = str2Tag(element, Tag::Document);
  if (t == Tag::Page || t == Tag::Frame || t == Tag::Toc) {
    frameMode = true;
    _newFrame(n, t)->parseXml(n, elementSerial_, true);
    return true;
  }
  if (frameMode) throw EUndefinedElement(strFormat("Undefined node '%s'", element));
  switch (t) {
    case Tag::Title: setTitle(g_xmlNodeText(n->children)); break;
    case Tag::Subject: setSubject(g_xmlNodeText(n->children)); break;
    case Tag::Keywords: setKeywords(g_xmlNodeText(n->children)); break;
    case Tag::Output:
      if (!_readOutput(n)) return false;
      break;
    case Tag::Style: _readStyle(n); break;
    case Tag::Files: _readFiles(n); break;
    case Tag::Variables: {
      std::uint64_t own = 0;
      variables_->parseXml(n, own, true);
      break;
    }
    default:
      if (element == "tags") {
        setTags(g_xmlNodeText(n->children));
        break;
      }
      throw EUndefinedElement(strFormat("Undefined node '%s'", element));
  }
  return true;
}

bool TPDFDocument::_readOutput(_xmlNode* node) {
  std::string out = g_documentOutputName(g_xmlGetAttrValue(node, "name", "$"), fileName);
  if (out.empty()) out = strFormat("document-%06u.pdf", ID());
  out = session(out, session_);
  setOutput(out);
  if (std::shared_ptr<TLog> lib = g_log) setLog(lib->copy(out));
  std::string formats = asciiLower(g_xmlGetAttrValue(node, "formats", ""));
  if (!formats.empty() && formats.find("pdf") == std::string::npos) {
    g_logExclamation(log(), "The output formats '%s' of '%s' do not include pdf: no PDF is made", formats, out);
    return false;
  }
  return true;
}

// The sheet's faults are told with its name and line; it is read as it stands.
void TPDFDocument::_checkStyleSheet(const std::string& text, const std::string& sheet, std::uint32_t firstLine,
                                    bool imported) {
  const SSheetCheck check = checkStyleSheet(text, firstLine, &TPDFObject::isKnownPseudoClass);
  for (const SSheetFault& f : check.faults) g_logExclamation(log(), "%s: Line %u: %s", sheet, f.line, f.text);
  if (cssPath_) cssPath_->setDeclarationLines(sheet, check.declarationLines, !imported);
}

void TPDFDocument::checkStyleAttribute(const std::string& text, std::uint32_t line) {
  if (text.empty() || !checkedStyleAttributes_.insert(text).second) return;
  // The declarations as the body of a rule of their own, on the element's line.
  const SSheetCheck check = checkStyleSheet("x{" + text + "}", line, &TPDFObject::isKnownPseudoClass);
  const std::string name = fileName.substr(lastSeparator(fileName) + 1);
  for (const SSheetFault& f : check.faults)
    g_logExclamation(log(), "%s: Line %u: a style attribute: %s", name, f.line, f.text);
}

void TPDFDocument::_readStyle(_xmlNode* node) {
  // The sheet of a <style> takes the place of the one before: that one's rules are gone.
  const auto line = static_cast<std::uint32_t>(std::max(xmlGetLineNo(node), 1L));
  if (styleSheetLine_ != 0)
    g_logExclamation(log(), "Line %u: Element 'style': its style sheet replaces the one of the <style> on line %u, "
                            "whose rules are not used: import the sheets from one style sheet (@import) to use "
                            "them together", line, styleSheetLine_);
  styleSheetLine_ = line;
  std::string text = node->children ? g_xmlNodeText(node->children) : std::string();
  std::string location = g_xmlGetAttrValue(node, "location", "");
  if (!location.empty()) {
    std::string where = location;
    if (where != "." && !session_.empty() && !hasURL(where) && where.find(session_) == std::string::npos)
      where = session(where, session_);
    std::string found = g_resolveDownloadData(where, fileName, ".css");
    if (found.empty() && startsWith(location, "res://")) {
      std::string base = location.substr(6);
      if (startsWith(base, "url(") && !base.empty() && base.back() == ')') base = base.substr(4, base.size() - 5);
      if (fileExists(base) && referenceAllowed(location, base)) found = getFileContents(base);
    }
    if (!found.empty()) text = found;
  }
  if (text.empty()) {
    g_logExclamation(log(), "Failed to load CSS into the document (LibPDF)");
    return;
  }
  _checkStyleSheet(text, location.empty() ? fileName.substr(lastSeparator(fileName) + 1) : location,
                   location.empty() ? line : 1u);
  const std::string minimized = TCSSPath::minimizeCSS(text);
  // The sheets it imports are told of as well, each under its own name.
  if (minimized.find("@import") != std::string::npos)
    for (const std::string& imported : TCSSPath::checkImportFiles(minimized, session_)) {
      try {
        _checkStyleSheet(getFileContents(imported), imported.substr(lastSeparator(imported) + 1), 1u, true);
      } catch (const std::exception&) {
        // Read again as it is imported, where a sheet that cannot be read is told of.
      }
    }
  setCssBody(TCSSPath::checkImports(minimized, session_));
}

void TPDFDocument::_readFiles(_xmlNode* node) {
  for (xmlNode* c = node->children; c; c = c->next) {
    if (c->type != XML_ELEMENT_NODE) continue;
    std::string src = g_xmlGetAttrValue(c, "src", "");
    std::string path = src.empty() ? std::string() : g_checkFile2Resources(src);
    if (path.empty() || !fileExists(path)) continue;
    if (std::unique_ptr<TBuffer> data = TBuffer::loadFromFile(path); data && g_files) {
      auto file = std::make_unique<TPDFFile>(path, g_checkFileType(path), std::move(*data));
      if (heldFiles_) heldFiles_->push_back(std::move(file));
      else g_files->addFile(std::move(file));
    }
    std::string id = g_xmlGetAttrValue(c, "id", "");
    if (id.empty()) continue;
    auto [it, added] = fileIds_.try_emplace(id, path);
    if (!added) g_logExclamation(log(), "ID '%s' is already defined to file by src='%s'", id, it->second);
  }
}

// The document style's own getters for the profile come with the document style; until
// then its "color-profile" declaration is read as they will read it (identifier, type).
void TPDFDocument::_readColorProfile() {
  if (!docStyle_ || !docStyle_->hasDProperty("color-profile")) return;
  std::string id = docStyle_->getDValue("color-profile", "", 0, 0);
  auto it = fileIds_.find(id);
  if (id.empty() || it == fileIds_.end() || !fileExists(it->second)) return;
  std::unique_ptr<TBuffer> data = TBuffer::loadFromFile(it->second);
  if (!data) return;
  colorProfile_.memory = std::make_unique<TMemory>(*data);
  colorProfile_.buffer = std::move(data);
  colorProfile_.type = docStyle_->getDValue("color-profile", "", 1, 0);
}

// The page tree's size: that of the first frame's pages, A4 when it has no style.
void TPDFDocument::_readDefaultPageSize() {
  TFrame* first = frames_.empty() ? nullptr : frames_.front()->asFrame();
  TFrameStyle* style = first ? first->css(true) : nullptr;
  defaultPageWidth_ = style ? style->paperWidth() : SUnit("210mm").pt();
  defaultPageHeight_ = style ? style->paperHeight() : SUnit("297mm").pt();
}

TPDFObject* TPDFDocument::searchRefObjectByLink(const std::string& link) {
  for (const TPDFObjectPtr& f : frames_)
    if (TPDFObject* hit = f->searchRefObjectByLink(link)) return hit;
  return nullptr;
}

int TPDFDocument::save(const std::string& path, bool append) const {
  if (file_) {
    // The file was written as it was made: it is complete once renamed over the path.
    if (append || path != file_->path()) return -1;
    const bool ok = file_->commit();
    return ok ? 1 : -1;
  }
  if (append) return TBuffer::save(path, true);
  return writeFileReplacing(path, pointChunk(0, 0)) ? 1 : -1;
}

const std::vector<_xmlNode*>& TPDFDocument::selectFromRoot(_xmlNode* root, const std::string& path) {
  auto key = std::make_pair(root, path);
  auto it = selectMemo_.find(key);
  if (it == selectMemo_.end()) {
    std::vector<_xmlNode*> found;
    g_xmlFetchNodesXPath(root, found, path);
    it = selectMemo_.emplace(std::move(key), std::move(found)).first;
  }
  return it->second;
}

const STemplateFile& TPDFDocument::templateFile(const std::string& src) {
  auto it = templateFiles_.find(src);
  if (it == templateFiles_.end()) it = templateFiles_.emplace(src, g_readTemplateFile(src)).first;
  return it->second;
}

std::string TPDFDocument::fileOfCopy(const _xmlNode* node) const {
  if (templateCopies_.empty()) return "";
  // The copies follow the template's own children: a node at or after the first copy of a
  // file among its siblings came from that file; the nearest such ancestor decides.
  for (const _xmlNode* n = node; n; n = n->parent)
    for (const _xmlNode* s = n; s; s = s->prev)
      if (auto it = templateCopies_.find(s); it != templateCopies_.end()) return it->second;
  return "";
}

void TPDFDocument::countRepeatCopies(std::uint64_t n) {
  repeatCopies_ += n;
  if (repeatCopies_ + elementSerial_ > elementLimit_)
    throw TException(strFormat("The document makes more than %u elements", elementLimit_));
}
