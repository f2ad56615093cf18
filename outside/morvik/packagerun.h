#pragma once
// A package's documents formatted by child morvik processes, one document each: the
// library works in the process's current directory, so one process formats one
// document at a time. Up to a number of children run at once; each child's standard
// output is collected and passed on whole, in the order of the documents.
#include <functional>
#include <string>
#include <vector>

#include "outside/morvik/packagedocuments.h"

struct SPackageRun {
  unsigned threads = 1;                  // children at once, at least 1
  std::vector<std::string> options;      // for each child, after "--pdf -i DOCUMENT"
  std::function<void(const std::string&)> show;  // one child's whole output, lines ending in "\n"
};

// Runs the children and answers each document's exit code, in order. Two documents
// that write the same PDF never run at once, and one whose PDF is unknown runs alone:
// a child tells its PDF by the file that changed in the shared output folder.
std::vector<int> runPackageDocuments(const std::vector<SPackageDocument>& documents, const SPackageRun& run);
