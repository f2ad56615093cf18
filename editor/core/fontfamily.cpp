/*
 * Reads font catalogs and alias files, writes aliases back as JSON text, and keeps or discards
 * font files that wait under temporary names. Reading is forgiving throughout: a missing, broken
 * or differently shaped file ends in an empty list or an unchanged one, not an exception from the
 * parser. Aliases are a second step, applied to families already read from the catalog. The
 * temporary files end one of two ways, renamed into place or deleted, and both ways start from the
 * same listing.
 */
#include "editor/core/fontfamily.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>

#include "commons/files.h"
#include "commons/lenientjson.h"
#include "commons/platform.h"
#include "commons/settings.h"
#include "commons/textutil.h"

namespace {

using ordered_json = nlohmann::ordered_json;

// The libraries' reading of their JSON files: lines joined, comments and trailing commas cut. Unreadable
// files read as nothing.
ordered_json readJson(const std::string& path) {
  // A syntax error gives a discarded value and the other failures a null one; neither is an
  // object, so the callers' is_object test covers both.
  try {
    if (!fileExists(path)) return ordered_json();
    return ordered_json::parse(removeTrailingCommas(TSettings::loadJSONData(path)), nullptr, false);
  } catch (const std::exception&) {
    return ordered_json();
  }
}

// A member of another type reads as empty, the same as a missing one.
std::string textMember(const ordered_json& o, const char* key) {
  const auto it = o.find(key);
  return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// Hashing turns any login name, whatever characters it has, into hexadecimal digits that fit a
// file name, and the same name gives the same file each time.
std::string g_catalogWorkingCopyName(const std::string& loginName) {
  return "catalog-" + asciiLower(md5(loginName)) + ".json";
}

std::vector<TFontFamily> g_readCatalog(const std::string& path) {
  std::vector<TFontFamily> out;
  const ordered_json root = readJson(path);
  if (!root.is_object()) return out;
  const auto cat = root.find("catalog");
  if (cat == root.end() || !cat->is_object()) return out;
  // The reader keeps one member per name, at its first place with its last value.
  for (const auto& [name, entry] : cat->items()) {
    if (!entry.is_object()) continue;
    TFontFamily f;
    f.family = name;
    f.normal = textMember(entry, "normal");
    f.bold = textMember(entry, "bold");
    f.italic = textMember(entry, "italic");
    f.boldItalic = textMember(entry, "bold-italic");
    // An entry for which Empty() holds is left out here, although g_catalogFamilyNames still lists
    // its name.
    if (!f.Empty()) out.push_back(std::move(f));
  }
  return out;
}

std::vector<std::string> g_catalogFamilyNames(const std::string& path) {
  std::vector<std::string> out;
  const ordered_json root = readJson(path);
  if (!root.is_object()) return out;
  const auto cat = root.find("catalog");
  if (cat == root.end() || !cat->is_object()) return out;
  for (const auto& [name, entry] : cat->items()) out.push_back(name);
  return out;
}

// Names must match exactly, including case. A family holds one alias, so with {"a": "X", "b": "X"}
// the later "b" replaces "a"; families that are not named keep the alias they had.
void g_applyAliases(std::vector<TFontFamily>& families, const std::string& aliasesPath) {
  const ordered_json root = readJson(aliasesPath);
  if (!root.is_object()) return;
  const auto aliases = root.find("aliases");
  if (aliases == root.end() || !aliases->is_object()) return;
  for (const auto& [alias, family] : aliases->items()) {
    if (!family.is_string()) continue;
    const std::string name = family.get<std::string>();
    for (TFontFamily& f : families)
      if (f.family == name) f.alias = alias;
  }
}

// Gives for example {"aliases": {"Body": "Arial"}}; dump does the quoting and escaping. Families
// without an alias are skipped, and when none has one the result is "" and not an empty object.
std::string g_aliasesJson(const std::vector<TFontFamily>& families) {
  std::string pairs;
  for (const TFontFamily& f : families) {
    if (f.alias.empty()) continue;
    if (!pairs.empty()) pairs += ", ";
    // Texts that are not UTF-8 are written with replacement characters, never refused.
    pairs += nlohmann::json(f.alias).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    pairs += ": ";
    pairs += nlohmann::json(f.family).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  return pairs.empty() ? std::string() : "{\"aliases\": {" + pairs + "}}";
}

std::vector<std::string> g_tempFontFiles(const std::string& folder) {
  try {
    // Sorted so that the order does not depend on how the folder is listed; a listing that throws
    // counts as no files.
    std::vector<std::string> names = g_listDir(backSlash(folder), "tmp");
    std::sort(names.begin(), names.end());
    return names;
  } catch (const std::exception&) {
    return {};
  }
}

// Goes on after a failed rename and returns the temporary names that could not be moved, so an
// empty result means that all were kept.
std::vector<std::string> g_keepTempFonts(const std::string& folder) {
  const std::string f = backSlash(folder);
  std::vector<std::string> failed;
  for (const std::string& name : g_tempFontFiles(f)) {
    std::string target = name;
    // "arial.ttf.tmp" becomes "arial.ttf".
    target.erase(target.find(".tmp") == std::string::npos ? target.size() - 4 : target.find(".tmp"), 4);
    // rename replaces the target in one step: the old font stays until the new one is there.
    if (target.empty() || std::rename((f + name).c_str(), (f + target).c_str()) != 0) failed.push_back(name);
  }
  return failed;
}

// Deletes the same files that g_keepTempFonts would rename; the outcome of each removal is not
// reported.
void g_dropTempFonts(const std::string& folder) {
  const std::string f = backSlash(folder);
  for (const std::string& name : g_tempFontFiles(f)) removeFile(f + name);
}
