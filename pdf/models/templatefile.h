#pragma once
// A template file as a document reads it: once, however many template elements name it.
#include <memory>
#include <string>

struct _xmlDoc;

struct STemplateFile {
  std::string identity;          // the file's one name, however references spell it; empty: not found
  std::shared_ptr<_xmlDoc> tree;  // null: it cannot be read as XML
};

// Resolves the reference (a "res://" one among the package's resources) and reads the file.
STemplateFile g_readTemplateFile(const std::string& src);
