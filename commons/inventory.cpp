/*
 * Lists a package's resource files with their MD5 sums, reads and compares such lists, and decides
 * whether a file must be sent. The kSections table ties a JSON section name to its folder getter
 * and its accessor; make, _parseData and compare all walk it and so agree on names and order. load
 * and parse merge into the sections without emptying them, and non-empty input turns ignore_ off.
 * acceptFile then checks a file's present sum against the stored one and remembers the answer,
 * which a later load or parse does not recompute, so the inventory belongs in place before the
 * first question.
 */
#include "commons/inventory.h"

#include <nlohmann/json.hpp>

#include "commons/core/buffer.h"
#include "commons/errors.h"
#include "commons/files.h"
#include "commons/lenientjson.h"
#include "commons/log.h"
#include "commons/platform.h"
#include "commons/settings.h"

namespace {

using json = nlohmann::json;

// folder gives a path that is appended to the package folder. map points to a virtual accessor, so
// a call through it still reaches an override.
struct SSectionInfo {
  const char* name;
  std::string (*folder)();
  TInventory::TSection& (TInventory::*map)();
};

// The order sections are written and compared in.
const SSectionInfo kSections[] = {
    {"fonts", &TSettings::getFontsFolder, &TInventory::fonts},
    {"hyphenation", &TSettings::getHyphenFilesFolder, &TInventory::hyphenation},
    {"images", &TSettings::getImagesFolder, &TInventory::images},
    {"pdf", &TSettings::getPDFFolder, &TInventory::pdf},
    {"profiles", &TSettings::getProfilesFolder, &TInventory::profiles},
    {"xml", &TSettings::getXmlFolder, &TInventory::xml},
};

// A JSON text literal; bytes that are not UTF-8 are replaced rather than refused.
std::string jsonText(const std::string& s) { return json(s).dump(-1, ' ', false, json::error_handler_t::replace); }

// Sections are keyed by bare file names: "fonts/a.ttf" is looked up as "a.ttf".
std::string baseName(const std::string& path) {
  std::size_t sep = lastSeparator(path);
  return sep == std::string::npos ? path : path.substr(sep + 1);
}

}  // namespace

// The trailing separator matters, because section folders and relative paths are appended to
// folder_ directly.
TInventory::TInventory(const std::string& folder) : folder_(backSlash(folder)) {}

TInventory::~TInventory() = default;

bool TInventory::ignore() const { return ignore_; }
bool TInventory::requireFontsCatalogUpdate() const { return requireFontsCatalogUpdate_; }
std::string TInventory::jsonFileName() const { return jsonFileName_; }

TInventory::TSection& TInventory::fonts() { return fonts_; }
TInventory::TSection& TInventory::hyphenation() { return hyphenation_; }
TInventory::TSection& TInventory::images() { return images_; }
TInventory::TSection& TInventory::pdf() { return pdf_; }
TInventory::TSection& TInventory::profiles() { return profiles_; }
TInventory::TSection& TInventory::xml() { return xml_; }

std::string TInventory::_getMD5HashFromFile(const std::string& path) {
  // Folders and unreadable files have no sum; a large file is read in blocks.
  if (!fileExists(path)) return "";
  return md5OfFile(path);
}

// folder must end in a separator, as names are appended to it. A file without a readable sum is
// still listed, with "".
std::vector<std::pair<std::string, std::string>> TInventory::_getFolderInventory(const std::string& folder,
                                                                                bool fontsOnly) {
  std::vector<std::pair<std::string, std::string>> out;
  for (auto& name : g_listDir(folder)) {
    if (fontsOnly && !isFont(name)) continue;
    // The sum is taken first, because the next line moves name away.
    std::string sum = _getMD5HashFromFile(folder + name);
    out.emplace_back(std::move(name), std::move(sum));
  }
  return out;
}

std::string TInventory::make() {
  std::string out = "{\"resources\":{";
  bool first = true;
  for (const SSectionInfo& s : kSections) {
    std::string folder = folder_ + s.folder();
    if (folder.empty() || !folderExists(folder)) {
      g_exclamation("Resource directory '%s' doesn'n exists", folder);
      continue;
    }
    // first is cleared only by a section that is written, so a skipped folder leaves no stray
    // comma.
    if (!first) out += ',';
    first = false;
    out += jsonText(s.name);
    out += ":{";
    bool firstEntry = true;
    // Only the first table entry filters by isFont, so fonts must stay first in kSections.
    for (auto& [name, sum] : _getFolderInventory(folder, &s == &kSections[0])) {
      if (!firstEntry) out += ',';
      firstEntry = false;
      out += jsonText(name);
      out += ':';
      out += jsonText(sum);
    }
    out += '}';
  }
  out += "}}";
  return out;
}

bool TInventory::save(const std::string& path) {
  TBuffer b = TBuffer::create(make());
  // The write's own result: a file that was there before says nothing about this write.
  return b.save(path, false) == 1;
}

void TInventory::load(const std::string& path) {
  jsonFileName_ = path;
  // Set before the file is looked for: with a missing file ignore_ is already false, and
  // acceptFile goes by what the sections hold. While they are empty it still answers true.
  ignore_ = path.empty();
  if (path.empty()) return;
  requireFontsCatalogUpdate_ = false;
  if (!fileExists(path)) {
    g_exclamation("Inventory file '%s' doesn't exists", path);
    return;
  }
  TBuffer b(1024);
  if (!b.load(path)) throw EFileError("Cannot read inventory file '" + path + "'");
  // An empty text makes parse turn ignore_ back on.
  parse(b.to_string());
}

void TInventory::parse(const std::string& text) {
  ignore_ = text.empty();
  if (text.empty()) return;
  requireFontsCatalogUpdate_ = false;
  _parseData(text);
}

// Entries are stored one at a time, so an error midway leaves the earlier ones in place. A known
// name gets the new sum, and names absent from the text stay.
void TInventory::_parseData(const std::string& jsonText) {
  json root;
  try {
    root = json::parse(lenientJsonText(jsonText));
  } catch (const json::exception& e) {
    throw EConvertError(std::string("Inventory is not valid JSON: ") + e.what());
  }
  if (!root.is_object()) throw EConvertError("Inventory is not a JSON object");
  auto res = root.find("resources");
  // A missing "resources" member or section is no error and changes nothing; one of the wrong type
  // is.
  if (res == root.end()) return;
  if (!res->is_object()) throw EConvertError("Inventory member \"resources\" is not an object");
  for (const SSectionInfo& s : kSections) {
    auto sec = res->find(s.name);
    if (sec == res->end()) continue;
    if (!sec->is_object()) throw EConvertError(std::string("Inventory section \"") + s.name + "\" is not an object");
    TSection& map = (this->*s.map)();
    for (auto it = sec->begin(); it != sec->end(); ++it) {
      if (!it.value().is_string())
        throw EConvertError("Inventory entry \"" + it.key() + "\" of \"" + s.name + "\" is not a text");
      map[it.key()] = it.value().get<std::string>();
    }
  }
}

// make() never returns an empty text, so this also turns ignore_ off. Entries of files deleted
// from the folder remain.
void TInventory::update() { parse(make()); }

bool TInventory::acceptFile(const std::string& path) {
  if (ignore_) return true;
  {
    std::lock_guard<std::mutex> g(acceptedLock_);
    auto cached = accepted_.find(path);
    if (cached != accepted_.end()) return cached->second;
  }

  const std::string name = baseName(path);
  const std::string full = folder_ + path;
  // Call this only for a listed name, since at() throws otherwise; the count tests below come
  // first for that reason. An unreadable file has the sum "" and so differs from a real one.
  auto differs = [&](const TSection& section) { return _getMD5HashFromFile(full) != section.at(name); };
  bool answer = true;
  if (isFont(name)) {
    // A font that is not listed must be sent. For the other kinds an unlisted name fails its
    // condition and answer stays true.
    answer = fonts_.count(name) == 0 || differs(fonts_);
  } else if (isImage(name) && images_.count(name)) {
    answer = differs(images_);
  } else if (isProfileICC(name) && profiles_.count(name)) {
    answer = differs(profiles_);
  } else if (isJson(name) && hyphenation_.count(name)) {
    answer = differs(hyphenation_);
  } else if (isPDF(name) && pdf_.count(name)) {
    answer = differs(pdf_);
  } else if (isXml(name) && xml_.count(name)) {
    answer = differs(xml_);
  }
  // Files are hashed outside the lock; the first answer stored for a path stays.
  std::lock_guard<std::mutex> g(acceptedLock_);
  // If two threads worked on the same path, emplace keeps the earlier entry and both return it.
  return accepted_.emplace(path, answer).first->second;
}

bool TInventory::_compare(const TSection& a, const TSection& b) { return a != b; }

// Compares the sections in memory without reading either folder, so both sides must have been
// filled before. The leading bar puts each name between two bars.
std::string TInventory::compare(TInventory& other) {
  std::string out = "|";
  bool any = false;
  for (const SSectionInfo& s : kSections) {
    if (_compare((this->*s.map)(), (other.*s.map)())) {
      out += s.name;
      out += '|';
      any = true;
    }
  }
  return any ? out : "";
}
