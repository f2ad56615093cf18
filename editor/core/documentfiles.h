#pragma once
// The files an open document is edited with: its main style sheet, the sheets that one
// imports and the templates the document loads.
#include <string>
#include <vector>

struct SMainCss {
  std::string path;   // "" when the document names none or cannot be read
  std::string error;  // the parser's message when the document does not parse
};

// From the root's first "style" element's "location": "." is the document with ".css",
// a relative location belongs to the document's folder, an absolute one stands as it is.
SMainCss g_mainCssPath(const std::string& sourceXml);

// The first @import "…" of each line of the sheet, as written; nothing when it is missing.
std::vector<std::string> g_importedCss(const std::string& mainCss);

// The "src" of every "template" element with attributes, each once, in document order,
// from the root's first "page" (else "toc", else "frame") and everything after it.
std::vector<std::string> g_templateFiles(const std::string& sourceXml);
