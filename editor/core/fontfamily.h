#pragma once
// The fonts dialog's view of a package's fonts: the families of the catalogue with their
// style files and aliases, the aliases file it writes, and the temporary font files that
// a system search leaves until they are kept or thrown away.
#include <string>
#include <vector>

// One family of the catalogue. A family without any style file is not listed.
struct TFontFamily {
  std::string family;
  std::string normal, bold, italic, boldItalic;
  std::string alias;  // empty or up to kMaxAliasLength lower-case characters

  bool Empty() const { return normal.empty() && bold.empty() && italic.empty() && boldItalic.empty(); }
  // family, or family + "@" + alias.
  std::string Caption() const { return alias.empty() ? family : family + "@" + alias; }
};

inline constexpr int kMaxAliasLength = 16;

// The per-user working copy of the catalogue: "catalog-" + MD5 of the login name in
// lower-case hexadecimal digits + ".json".
std::string g_catalogWorkingCopyName(const std::string& loginName);

// The families of a catalogue file in file order, each once (a family named twice keeps
// the styles of its last entry). A missing file, one that does not parse or has no
// "catalog" object gives no families; members that are not texts are left out.
std::vector<TFontFamily> g_readCatalog(const std::string& path);
// Every member name of the catalogue's "catalog" object, in file order, whatever its
// entry holds; nothing for a file that is missing or does not parse.
std::vector<std::string> g_catalogFamilyNames(const std::string& path);
// Gives every family named by an alias of the aliases file that alias; a file that is
// missing or does not parse changes nothing.
void g_applyAliases(std::vector<TFontFamily>& families, const std::string& aliasesPath);
// {"aliases": {"alias": "family", ...}} over the families with an alias, in list order;
// "" when none has one.
std::string g_aliasesJson(const std::vector<TFontFamily>& families);

// The "*.tmp" files directly in the folder, by name.
std::vector<std::string> g_tempFontFiles(const std::string& folder);
// Each "*.tmp" file takes its name without the first ".tmp", renamed over an existing
// target in one step. The names that could not be renamed are returned.
std::vector<std::string> g_keepTempFonts(const std::string& folder);
void g_dropTempFonts(const std::string& folder);
