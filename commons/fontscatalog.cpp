// The fonts catalogue (catalog.json) and aliases (aliases.json) of a package.
#include "commons/errors.h"
#include "commons/files.h"
#include "commons/lenientjson.h"
#include "commons/platform.h"
#include "commons/settings.h"
#include "commons/textutil.h"

#include <nlohmann/json.hpp>

#include <set>

namespace {

// Trailing commas are removed first because the parser rejects them. Its exceptions become a
// TException that names the file, so callers need not know the JSON library's error types.
nlohmann::json parseFile(const std::string& text, const std::string& file) {
  try {
    return nlohmann::json::parse(removeTrailingCommas(text));
  } catch (const nlohmann::json::exception& e) {
    throw TException("Cannot read the JSON file '" + file + "': " + e.what());
  }
}

// A JSON string with the escapes JSON requires; other bytes pass as they are, so a
// file name is written exactly as it stands.
void appendJsonString(std::string& out, const std::string& s) {
  out += '"';
  for (char ch : s) {
    // With a signed char the bytes from 0x80 up would be negative, pass the test for control
    // characters below and spoil UTF-8 text.
    unsigned char c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          static const char kHex[] = "0123456789abcdef";
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 15];
        } else {
          out += ch;
        }
    }
  }
  out += '"';
}

// A missing style is normal and gives "", which SFontItem takes as no file. A member of any other
// type, null included, throws.
std::string styleText(const nlohmann::json& entry, const char* key, const std::string& family) {
  auto it = entry.find(key);
  if (it == entry.end()) return "";
  if (!it->is_string())
    throw TException(std::string("catalog.json: \"") + key + "\" of the family '" + family + "' must be a text, not " +
                     it->type_name());
  return it->get<std::string>();
}

// The order must match the files array in initFontsLocation, since the two are paired by index.
const char* const kStyles[] = {"normal", "bold", "bold-italic", "italic"};

}  // namespace

// Merges the items by trimmed family name, builds the whole JSON text in memory and writes it in
// one go to the fonts folder below folder.
void TSettings::initFontsLocation(const std::vector<SFontItem>& items, const std::string& folder,
                                  const std::string& fileName) {
  g_info("Saving fonts ...");
  // std::map keeps names in byte order, the order the file is written in.
  std::map<std::string, std::map<std::string, std::string>> catalog;
  std::set<std::string> seen;
  for (const SFontItem& item : items) {
    std::string family = trimBoth(item.family);
    if (family.size() < 2) continue;
    if (family.back() == '\0') family.pop_back();
    const std::string* files[] = {&item.normal, &item.bold, &item.boldItalic, &item.italic};
    std::map<std::string, std::string> entry;
    for (int i = 0; i < 4; ++i) {
      const std::string& file = *files[i];
      // The key joins family and file, so a file counts once per family, for the first style that
      // names it: with a.ttf as both normal and bold, only normal is written.
      if (!file.empty() && seen.insert(family + "/" + file).second) entry[kStyles[i]] = file;
    }
    if (entry.empty()) continue;
    // Items of the same family are joined: one with a normal file and a later one with a bold file
    // give a single entry with both.
    auto found = catalog.find(family);
    if (found == catalog.end()) {
      entry["family"] = family;
      catalog.emplace(family, std::move(entry));
    } else {
      for (auto& [style, file] : entry) found->second.emplace(style, file);  // kept when present
    }
  }

  std::string out = "{\"catalog\":{";
  bool firstFamily = true;
  for (const auto& [family, entry] : catalog) {
    if (!firstFamily) out += ',';
    firstFamily = false;
    appendJsonString(out, family);
    out += ":{";
    bool firstMember = true;
    // Members follow key order as well: bold, bold-italic, family, italic, normal.
    for (const auto& [key, value] : entry) {
      if (!firstMember) out += ',';
      firstMember = false;
      appendJsonString(out, key);
      out += ':';
      appendJsonString(out, value);
    }
    out += '}';
  }
  out += "}}\n";
  std::string path = folder + getFontsFolder() + (fileName.empty() ? std::string("catalog.json") : fileName);
  // Readers of the catalogue run at any time: they meet the old file or the new one.
  if (!writeFileReplacing(path, out)) throw EFileError("Cannot write '" + path + "'");
  g_info("Font settings done");
}

std::vector<SFontItem> TSettings::getFontsCatalog() { return readFontsCatalog(fontsCatalogFileName()); }

// A missing file, an empty text or a root without "catalog" gives a message and an empty list.
// Broken JSON or a value of the wrong type throws instead.
std::vector<SFontItem> TSettings::readFontsCatalog(const std::string& path) {
  std::vector<SFontItem> result;
  if (!fileExists(path)) {
    g_exclamation("File catalog.json doesn't exists");
    return result;
  }
  std::string text = loadJSONData(path);
  if (text.empty()) {
    g_exclamation("Fonts not defined");
    return result;
  }
  nlohmann::json root = parseFile(text, path);
  auto cat = root.is_object() ? root.find("catalog") : root.end();
  if (!root.is_object() || cat == root.end()) {
    g_exclamation("Invalid catalog.json file");
    return result;
  }
  if (!cat->is_object()) throw TException(std::string("catalog.json: \"catalog\" must be an object, not ") + cat->type_name());
  result.reserve(cat->size());
  for (auto it = cat->begin(); it != cat->end(); ++it) {
    const std::string& family = it.key();
    if (!it->is_object())
      throw TException("catalog.json: the entry of the family '" + family + "' must be an object, not " + it->type_name());
    // The name is taken from the key; the "family" member that initFontsLocation writes is not
    // read back.
    result.push_back(SFontItem{family, styleText(*it, "normal", family), styleText(*it, "bold", family),
                               styleText(*it, "bold-italic", family), styleText(*it, "italic", family)});
  }
  return result;
}

const std::map<std::string, std::string>& TSettings::getFontFamilyAliases() {
  // The map is handed out only once it is filled, and never changes after that; until
  // then callers get an empty map that never changes either, so no reference handed out
  // ever sees a write.
  static const std::map<std::string, std::string> kNoAliases;
  // This acquire pairs with the release store below: a thread that sees true also sees the filled
  // map and needs no lock.
  if (aliasesFilled_.load(std::memory_order_acquire)) return aliases_;
  std::lock_guard<std::mutex> guard(aliasesLock_);
  // Another thread may have filled the map while this one waited. Relaxed is enough here because
  // the mutex already orders the two threads.
  if (aliasesFilled_.load(std::memory_order_relaxed)) return aliases_;
  const std::string path = getFontsFolder() + "aliases.json";
  std::string text = loadJSONData(path);
  if (text.empty()) return kNoAliases;
  nlohmann::json root = parseFile(text, path);
  if (!root.is_object()) return kNoAliases;
  auto it = root.find("aliases");
  if (it == root.end()) return kNoAliases;
  if (!it->is_object()) throw TException(std::string("aliases.json: \"aliases\" must be an object, not ") + it->type_name());
  // Filled aside, so an exception half way leaves aliases_ untouched and the next call starts
  // afresh.
  std::map<std::string, std::string> filled;
  for (auto a = it->begin(); a != it->end(); ++a) {
    if (!a->is_string())
      throw TException("aliases.json: the family of the alias '" + a.key() + "' must be a text, not " + a->type_name());
    // Aliases that differ only in case fall together, and the last in key order wins: "arial"
    // comes after "Arial" and replaces its family.
    filled[asciiLower(a.key())] = asciiLower(a->get<std::string>());
  }
  if (filled.empty()) return kNoAliases;  // still empty: the file is tried again next time
  aliases_ = std::move(filled);
  // The flag must come after the move; set earlier, it would let other threads read the map while
  // it is being written.
  aliasesFilled_.store(true, std::memory_order_release);
  return aliases_;
}
