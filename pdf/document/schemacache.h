#pragma once
// Compiled document schemas, shared by every document of the process. A schema file is
// parsed and compiled once for each modification time it has, so a host that formats on
// every change pays for the schema once. Documents are formatted on several threads: the
// cache is guarded, and a compiled schema is only read while documents validate against
// it (each validation has its own context).
#include <memory>
#include <string>

struct _xmlSchema;

struct SCompiledSchema {
  std::shared_ptr<_xmlSchema> schema;  // null when the file could not be compiled
  bool readable = true;                // false: libxml2 could not even start reading it
  std::string error;                   // the compiler's first error, "line %d: ..."
  // The schema judges a document as the parser reads it as it judges the finished tree:
  // it names no type whose check needs the tree (ID, IDREF, ENTITY, NOTATION) and takes
  // nothing from other schema files, whose types this cannot see.
  bool validatesWhileParsing = false;
};

// The compiled schema of the file as it is now; compiled here when the file is new to the
// cache or has changed since. Never null.
std::shared_ptr<const SCompiledSchema> g_compiledSchema(const std::string& path);

// Lets go of every compiled schema (documents still validating keep theirs).
void g_releaseCompiledSchemas();
