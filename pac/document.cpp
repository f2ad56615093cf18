/*
 * Turns a document's XML into entries for the package, registering names with g_files as they are
 * met. Call load first: it parses, validates on request, settles the language and walks the
 * top-level elements, and loadResources then walks the frames built there. The style sheet's text
 * is gathered during the first walk but parsed only as load ends, so its styles are there for
 * loadResources and not yet while the frames are being built.
 */
#include "pac/document.h"

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include "commons/errors.h"
#include "commons/files.h"
#include "commons/log.h"
#include "commons/platform.h"
#include "commons/resources.h"
#include "commons/settings.h"
#include "commons/textutil.h"
#include "commons/xml/xmlfuncs.h"
#include "css/csspath.h"
#include "pac/basename.h"
#include "pac/docparser.h"
#include "pac/files.h"
#include "pac/models/frame.h"

namespace pac {

namespace {

// As the formatting library reads documents: no network, no entities loaded.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// Without g_files there is no list to fill, so the name is dropped and the scan goes on.
void collect(const std::string& reference, const std::string& name = "") {
  if (g_files) g_files->add(reference, nullptr, name);
}

}  // namespace

TPACDocument::TPACDocument(const std::string& fileName, bool validate, const std::string& sessionHash)
    : TDocument(fileName, validate, sessionHash) {}

TPACDocument::~TPACDocument() {
  frames_.clear();  // the models' styles belong to the sheet
  cssPath_.reset();
}

// Null until load has been called.
TCSSPath* TPACDocument::cssPath() { return cssPath_.get(); }

bool TPACDocument::load(const std::uint8_t* /*data*/, std::int32_t /*size*/) {
  cssPath_ = std::make_unique<TCSSPath>();
  xmlCheckVersion(20903);
  // The sheet is read whatever happens to the scan.
  struct SParseAtEnd {
    // A destructor runs on the early returns and on exceptions as well as on success. It has to
    // swallow its own exceptions, since one leaving a destructor would end the process.
    TPACDocument& d;
    ~SParseAtEnd() {
      try {
        d.cssPath_->parse(d.css_, "");
        d.rootStyle_ = d.cssPath_->rootStyle();
      } catch (...) {
        // A sheet that cannot be read gives no styles; the fonts fall back to the default.
      }
    }
  } parseAtEnd{*this};

  xml_.reset(xmlReadFile(fileName.c_str(), nullptr, kParseOptions));
  if (!xml_) {
    g_exclamation("Could not load XML document '%s'", fileName);
    return false;
  }
  if (validate && !_validateDoc()) return false;
  xmlNode* root = xmlDocGetRootElement(xml_.get());
  if (!root) {
    g_exclamation("Could not load XML document '%s'", fileName);
    return false;
  }
  std::string language = g_xmlGetAttrValue(root, "lang", "");
  if (language.empty()) {
    std::shared_ptr<TSettings> settings = g_settings;
    if (settings) language = settings->defaultLanguage();
  }
  language_ = asciiLower(language);
  setLang(language_);
  if (!language_.empty()) collect(g_checkFile2Resources("res://" + language_ + ".json"));
  _readElements(root->children);
  return true;
}

bool TPACDocument::_validateDoc() {
  std::shared_ptr<TSettings> settings = g_settings;
  const std::string schemaPath = settings ? settings->xsdSchema() : std::string();
  if (schemaPath.empty() || !fileExists(schemaPath)) {
    g_exclamation("Schema file '%s' is missing", schemaPath);
    return false;
  }
  xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(schemaPath.c_str());
  if (!parser) {
    g_exclamation("Schema file '%s' cannot be read", schemaPath);
    return false;
  }
  xmlSchemaSetParserErrors(parser, nullptr, nullptr, nullptr);
  xmlSchemaPtr schema = xmlSchemaParse(parser);
  // The context serves only to build the schema, so it goes at once, before the result is tested,
  // and no return path leaks it.
  xmlSchemaFreeParserCtxt(parser);
  if (!schema) {
    g_exclamation("Schema file '%s' cannot be read", schemaPath);
    return false;
  }
  xmlSchemaValidCtxtPtr valid = xmlSchemaNewValidCtxt(schema);
  // Stays -1 when no validation context can be made, so that case is refused too; libxml2 answers
  // 0 only for a valid document.
  int answer = -1;
  if (valid) {
    // Emptied first so that a message left by an earlier document is not reported for this one.
    gs_lastSchemaError.clear();
    xmlSchemaSetValidErrors(valid, reinterpret_cast<xmlSchemaValidityErrorFunc>(&g_xmlCallbackSchemaError),
                            nullptr, nullptr);
    answer = xmlSchemaValidateDoc(valid, xml_.get());
    xmlSchemaFreeValidCtxt(valid);
  }
  xmlSchemaFree(schema);
  if (answer == 0) return true;
  g_exclamation("%s", gs_lastSchemaError.empty() ? std::string("The document '") + fileName + "' is not valid"
                                                 : gs_lastSchemaError);
  return false;
}

// The order of elements decides how they are read. Up to the first toc, page or frame, an unknown
// name throws; from that element on, the inner loop takes all remaining siblings as frames, so a
// style element placed after a page becomes a frame and its sheet is not read.
void TPACDocument::_readElements(xmlNode* firstChild) {
  for (xmlNode* node = firstChild; node; node = node->next) {
    if (node->type != XML_ELEMENT_NODE) continue;
    const std::string name = g_xmlGetText(node->name);
    if (name == "tags" || name == "title" || name == "output" || name == "subject" || name == "keywords") continue;
    if (name == "variables") {
      const std::string src = g_xmlGetAttrValue(node, "src", "");
      if (!src.empty()) collect(g_checkFile2Resources(src));
    } else if (name == "files") {
      for (xmlNode* child = node->children; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE) collect(g_checkFile2Resources(g_xmlGetAttrValue(child, "src", "")));
    } else if (name == "style") {
      _readStyle(node);
    } else if (name == "toc" || name == "page" || name == "frame") {
      // From here on every element is a frame, whatever its name.
      for (xmlNode* at = node; at; at = at->next) {
        if (at->type != XML_ELEMENT_NODE) continue;
        auto frame = std::make_unique<TFrame>(this);
        frame->parseXmlParams(at);
        frame->parseXml(at, false);
        frames_.push_back(std::move(frame));
      }
      return;
    } else {
      throw TException(strFormat("Undefined node '%s'", name));
    }
  }
}

void TPACDocument::_readStyle(xmlNode* node) {
  // Text inside the element is only the starting value: a location, when given, replaces it.
  if (node->children) css_ = g_xmlGetText(node->children->content);
  const std::string location = g_xmlGetAttrValue(node, "location", "");
  // The base's member must be named in full, because the cssPath method of this class hides it.
  const std::string& sessionHash = TDocument::cssPath;  // the run's session hash
  if (!location.empty()) {
    css_ = g_resolveDownloadData(location, fileName, ".css");
    // A location of "." is turned into a file name derived from the document's own; other
    // locations are kept as written.
    cssFileName_ = location == "." ? g_resolveDownloadFilename(".", fileName, ".css") : location;
    if (!startsWith(cssFileName_, "res://")) {
      collect(cssFileName_, session(cssFileName_, sessionHash));
    } else if (g_files) {
      // A sheet among the resources travels as the text read, under its bare name.
      g_files->add(cssFileName_, std::make_unique<TBuffer>(css_), baseName(cssFileName_.substr(6)));
    }
  }
  // The imports are listed from the sheet as read, before css_ is overwritten with the processed
  // text below.
  for (const std::string& imported : TCSSPath::checkImportFiles(css_, ""))
    collect(imported, session(imported, sessionHash));
  if (css_.empty()) {
    g_exclamation("Failed to load CSS into the document (LibPac)");
    return;
  }
  css_ = TCSSPath::minimizeCSS(TCSSPath::checkImports(css_, ""));
  // Tested again because text that was present before may be reduced to nothing by the two steps
  // above.
  if (css_.empty()) g_exclamation("Failed to load CSS into the document (LibPac)");
}

bool TPACDocument::loadResources() {
  // One parser serves the frames in document order, so the text specification one frame leaves
  // current is where the next one starts.
  SDocParser parser(this);
  for (const std::unique_ptr<TFrame>& frame : frames_) frame->loadResources(parser);
  return true;
}

}  // namespace pac
