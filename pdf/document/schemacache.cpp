#include "pdf/document/schemacache.h"

#include <libxml/xmlschemas.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <string_view>
#include <system_error>

#include "commons/files.h"
#include "commons/strformat.h"
#include "commons/textutil.h"

namespace {

void recordSchemaParserError(void* sink, xmlErrorPtr error) {
  if (!error || error->level < XML_ERR_ERROR || !sink) return;
  auto* text = static_cast<std::string*>(sink);
  if (text->empty()) *text = strFormat("line %d: %s", error->line, firstLineOf(error->message));
}

bool isBlankOrQuote(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '"' || c == '\''; }

// Whether the text holds the word between the given kinds of neighbours.
bool holdsWord(const std::string& text, std::string_view word, bool (*before)(char), bool (*after)(char)) {
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const char b = at == 0 ? ' ' : text[at - 1];
    const char a = at + word.size() < text.size() ? text[at + word.size()] : ' ';
    if (before(b) && after(a)) return true;
  }
  return false;
}

// A conservative reading of the schema's text: a type name that needs the tree (as
// type="xs:ID" or in a list of member types) or an element taking in another schema file
// keeps the validation on the finished tree.
bool validatesWhileParsing(const std::string& path) {
  const std::string text = getFileContents(path);
  if (text.empty()) return false;
  for (std::string_view type : {"ID", "IDREF", "IDREFS", "ENTITY", "ENTITIES", "NOTATION"})
    if (holdsWord(text, type, [](char c) { return c == ':' || isBlankOrQuote(c); }, isBlankOrQuote)) return false;
  for (std::string_view element : {"include", "import", "redefine", "override"})
    if (holdsWord(text, element, [](char c) { return c == ':' || c == '<'; },
                  [](char c) { return isBlankOrQuote(c) || c == '/' || c == '>'; }))
      return false;
  return true;
}

std::shared_ptr<const SCompiledSchema> compile(const std::string& path) {
  auto out = std::make_shared<SCompiledSchema>();
  xmlSchemaParserCtxtPtr pctxt = xmlSchemaNewParserCtxt(path.c_str());
  if (!pctxt) {
    out->readable = false;
    return out;
  }
  xmlSchemaSetParserStructuredErrors(pctxt, recordSchemaParserError, &out->error);
  xmlSchemaPtr schema = xmlSchemaParse(pctxt);
  xmlSchemaFreeParserCtxt(pctxt);
  if (schema) out->schema = std::shared_ptr<_xmlSchema>(schema, xmlSchemaFree);
  out->validatesWhileParsing = schema && validatesWhileParsing(path);
  return out;
}

struct SCacheEntry {
  std::filesystem::file_time_type modified;
  std::shared_ptr<const SCompiledSchema> compiled;
};

std::mutex g_cacheLock;
std::map<std::string, SCacheEntry>& cache() {
  static auto* entries = new std::map<std::string, SCacheEntry>();  // outlives every document thread
  return *entries;
}

}  // namespace

std::shared_ptr<const SCompiledSchema> g_compiledSchema(const std::string& path) {
  std::error_code ec;
  const std::filesystem::file_time_type modified = std::filesystem::last_write_time(path, ec);
  if (ec) return compile(path);  // gone or unreadable: nothing to keep
  // Compiled under the lock, so that documents that start together compile it once.
  const std::lock_guard<std::mutex> lock(g_cacheLock);
  auto it = cache().find(path);
  if (it != cache().end() && it->second.modified == modified) return it->second.compiled;
  std::shared_ptr<const SCompiledSchema> compiled = compile(path);
  if (compiled->readable) cache()[path] = SCacheEntry{modified, compiled};
  return compiled;
}

void g_releaseCompiledSchemas() {
  const std::lock_guard<std::mutex> lock(g_cacheLock);
  cache().clear();
}
