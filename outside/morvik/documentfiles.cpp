#include "outside/morvik/documentfiles.h"

#include <libxml/parser.h>
#include <libxml/xmlreader.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <iterator>
#include <memory>
#include <system_error>

#include "commons/files.h"
#include "commons/platform.h"
#include "commons/resources.h"
#include "commons/textutil.h"

namespace fs = std::filesystem;

namespace {

// Quiet and offline, as the library reads documents; no entities are expanded.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

std::string attribute(xmlTextReaderPtr reader, const char* name) {
  xmlChar* value = xmlTextReaderGetAttribute(reader, reinterpret_cast<const xmlChar*>(name));
  if (!value) return "";
  std::string text(reinterpret_cast<const char*>(value));
  xmlFree(value);
  return text;
}

// The "location" of each style element among the root's children. The library takes
// style elements only before the first page, frame or table of contents: the reading
// stops there, and builds no tree, so a long document costs what its head costs.
std::vector<std::string> styleLocations(const std::string& data) {
  std::vector<std::string> locations;
  std::unique_ptr<xmlTextReader, void (*)(xmlTextReaderPtr)> reader(
      xmlReaderForMemory(data.data(), static_cast<int>(data.size()), nullptr, nullptr, kParseOptions),
      xmlFreeTextReader);
  if (!reader) return locations;
  // The root; a document that cannot be read that far is the library's to report.
  int at = xmlTextReaderRead(reader.get());
  while (at == 1 && xmlTextReaderNodeType(reader.get()) != XML_READER_TYPE_ELEMENT) at = xmlTextReaderRead(reader.get());
  if (at != 1 || xmlTextReaderIsEmptyElement(reader.get())) return locations;
  at = xmlTextReaderRead(reader.get());
  while (at == 1 && xmlTextReaderDepth(reader.get()) >= 1) {
    if (xmlTextReaderDepth(reader.get()) == 1 && xmlTextReaderNodeType(reader.get()) == XML_READER_TYPE_ELEMENT) {
      const xmlChar* raw = xmlTextReaderConstLocalName(reader.get());
      const std::string name = raw ? reinterpret_cast<const char*>(raw) : "";
      if (name == "page" || name == "frame" || name == "toc") break;
      if (name == "style") locations.push_back(attribute(reader.get(), "location"));
      at = xmlTextReaderNext(reader.get());  // past the element's content
      continue;
    }
    at = xmlTextReaderRead(reader.get());
  }
  return locations;
}

// The same file, or (for a target not there yet) the same place.
bool samePlace(const std::string& a, const std::string& b) {
  std::error_code ec;
  if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
  return fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec);
}

bool inside(const std::string& path, const std::string& folder) {
  std::error_code ec;
  const fs::path p = fs::weakly_canonical(path, ec);
  if (ec) return false;
  const fs::path f = fs::weakly_canonical(folder, ec);
  if (ec) return false;
  auto [fEnd, pAt] = std::mismatch(f.begin(), f.end(), p.begin(), p.end());
  // A trailing "/" leaves an empty last element in the folder's path.
  return fEnd == f.end() || (std::next(fEnd) == f.end() && fEnd->empty());
}

}  // namespace

TDocumentFiles::TDocumentFiles(const std::string& document, const std::string& data, const std::string& package,
                               const std::string& home)
    : document_(absolutePath(document)), package_(package), home_(home) {
  if (data.size() > static_cast<std::size_t>(INT_MAX)) return;
  const std::vector<std::string> locations = styleLocations(data);
  if (locations.empty()) return;
  std::string name = document;
  if (std::size_t sep = lastSeparator(name); sep != std::string::npos) name = name.substr(sep + 1);
  // The library resolves a location in the package folder, against the name it was given.
  TCurrentDirGuard there(package);
  if (!there.ok()) return;
  for (const std::string& location : locations) {
    if (location.empty()) continue;
    if (hasURL(location) || startsWith(location, "res://")) {
      others_.push_back(location);
      continue;
    }
    std::string found = g_resolveDownloadFilename(location, name, ".css");
    if (!found.empty() && !fileExists(found)) found.clear();
    sheets_.push_back(SStyleSheet{location, found.empty() ? std::string() : absolutePath(found)});
  }
}

std::string TDocumentFiles::readByThePackage(const std::string& target) const {
  if (samePlace(target, document_)) return "the document";
  for (const SStyleSheet& sheet : sheets_)
    if (!sheet.path.empty() && samePlace(target, sheet.path)) return "the document's style sheet";
  if (inside(target, package_ + "resources/")) return "in the package's resources";
  if (samePlace(target, home_ + ".conf.json")) return "the configuration";
  return "";
}
