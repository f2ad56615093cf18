/*
 * Parses rip text line by line into a table of families. addRipText splits each line, and a
 * "familyName" line selects or creates the entry that later style lines fill through styleField.
 * The selected entry is forgotten between calls, while the table carries over.
 */
#include "fnt/ripfiles.h"

#include "commons/textutil.h"

namespace {

// "key=value=rest": the key as written and the value up to the second "=", trimmed.
bool splitLine(std::string_view line, std::string_view& key, std::string& value) {
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return false;
  key = line.substr(0, eq);
  std::string_view rest = line.substr(eq + 1);
  // Without a second "=" the whole rest is kept; "bold=b.ttf=x" gives "b.ttf".
  rest = rest.substr(0, rest.find('='));
  value = trimBoth(rest);
  return true;
}

std::string* styleField(SFontItem& item, std::string_view key) {
  if (key == "normal") return &item.normal;
  if (key == "bold") return &item.bold;
  if (key == "italic") return &item.italic;
  if (key == "bold-italic") return &item.boldItalic;
  return nullptr;
}

}  // namespace

void addRipText(std::string_view text, TRipTable& table) {
  SFontItem* current = nullptr;
  std::string value;
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\r\n");
    std::string_view line = text.substr(0, end);
    // Skips one line-end character, so "\r\n" leaves an empty line that splitLine rejects.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    std::string_view key;
    if (!splitLine(line, key, value)) continue;
    if (key == "familyName") {
      auto it = table.try_emplace(value, SFontItem{value, "", "", "", ""}).first;
      // Stays valid as families are added, since std::map does not move its entries.
      current = &it->second;
    } else if (current) {
      if (std::string* field = styleField(*current, key)) *field = value;
    }
  }
}
