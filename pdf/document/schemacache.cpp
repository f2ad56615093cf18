#include "pdf/document/schemacache.h"

#include <libxml/xmlschemas.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>

#include "commons/strformat.h"
#include "commons/textutil.h"

namespace {

void recordSchemaParserError(void* sink, xmlErrorPtr error) {
  if (!error || error->level < XML_ERR_ERROR || !sink) return;
  auto* text = static_cast<std::string*>(sink);
  if (text->empty()) *text = strFormat("line %d: %s", error->line, firstLineOf(error->message));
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
