/*
 * Keeps a settings file as a list of sections, each with its key and value pairs in file order.
 * Parse and WriteString go through section(), which adds a section it does not find; the readers
 * go through find(), which adds nothing. Text() writes only what the list holds, so comments and
 * dropped lines of a loaded file are gone after Save(). Changes stay in memory until then.
 */
#include "editor/core/inifile.h"

#include <charconv>

#include "commons/core/encoding.h"
#include "commons/files.h"
#include "commons/platform.h"
#include "commons/textutil.h"

namespace {

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool validUtf8(std::string_view s) {
  // The loop has no step of its own: utf8NextCodePoint moves i on, and a negative result marks a
  // bad sequence.
  for (std::size_t i = 0; i < s.size();)
    if (utf8NextCodePoint(s, i) < 0) return false;
  return true;
}

// Line breaks inside a value would start a new line of the file: they become blanks.
std::string oneLine(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c == '\n' || c == '\r') c = ' ';
  return out;
}

}  // namespace

TIniFile TIniFile::Parse(std::string_view text) {
  TIniFile ini;
  TSection* current = nullptr;
  // With the UTF-8 byte order mark left in place, a first line "[A]" would not begin with "[" and
  // its section would be missed.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::size_t pos = 0;
  // The last line sets pos to size() + 1, which ends the loop even when the text does not end in a
  // line feed.
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = trimmed(text.substr(pos, end - pos));
    pos = end + 1;
    if (line.empty() || line.front() == ';' || line.front() == '#' || !validUtf8(line)) continue;
    if (line.front() == '[') {
      // A lone "[" fails this test too, so the line has at least two characters below and size() -
      // 2 cannot wrap.
      if (line.back() != ']') continue;
      // The pointer leads into sections_, which may move when it grows. That is harmless here
      // because only this line adds sections, and it replaces the pointer at the same time.
      current = &ini.section(trimmed(line.substr(1, line.size() - 2)));
      continue;
    }
    // Only the first "=" separates: "a=b=c" gives the key "a" and the value "b=c".
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos || !current) continue;
    const std::string_view key = trimmed(line.substr(0, eq));
    if (key.empty()) continue;
    bool replaced = false;
    // A key given twice in a section keeps its first place and spelling but takes the later value.
    for (auto& kv : current->values)
      if (equalsNoCaseAscii(kv.first, key)) {
        kv.second = std::string(trimmed(line.substr(eq + 1)));
        replaced = true;
      }
    if (!replaced) current->values.emplace_back(std::string(key), std::string(trimmed(line.substr(eq + 1))));
  }
  return ini;
}

TIniFile TIniFile::Load(const std::string& path) {
  if (!fileExists(path)) return {};
  return Parse(getFileContents(path));
}

std::string TIniFile::Text() const {
  std::string out;
  for (const TSection& s : sections_) {
    if (!out.empty()) out += "\n";
    out += "[" + s.name + "]\n";
    for (const auto& kv : s.values) out += kv.first + "=" + kv.second + "\n";
  }
  return out;
}

bool TIniFile::Save(const std::string& path) const { return writeFileReplacing(path, Text(), 0600); }

const TIniFile::TSection* TIniFile::find(std::string_view section) const {
  for (const TSection& s : sections_)
    if (equalsNoCaseAscii(s.name, section)) return &s;
  return nullptr;
}

// Finds or appends, so no two sections have names that differ only in ASCII case. The reference
// holds only until a section is added or erased.
TIniFile::TSection& TIniFile::section(std::string_view name) {
  for (TSection& s : sections_)
    if (equalsNoCaseAscii(s.name, name)) return s;
  sections_.push_back({std::string(name), {}});
  return sections_.back();
}

bool TIniFile::HasSection(std::string_view section) const { return find(section) != nullptr; }

std::optional<std::string> TIniFile::Value(std::string_view section, std::string_view key) const {
  if (const TSection* s = find(section))
    for (const auto& kv : s->values)
      if (equalsNoCaseAscii(kv.first, key)) return kv.second;
  return std::nullopt;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key, const std::string& def) const {
  auto v = Value(section, key);
  return v ? *v : def;
}

int TIniFile::ReadInteger(std::string_view section, std::string_view key, int def) const {
  auto v = Value(section, key);
  if (!v || v->empty()) return def;
  int n = 0;
  const char* first = v->data();
  const char* last = v->data() + v->size();
  // std::from_chars accepts a minus sign but no plus sign, so "+5" needs this step to read as 5.
  if (*first == '+') ++first;
  auto [p, ec] = std::from_chars(first, last, n);
  // The whole text must be used up: "12px" gives the default, and so does a number too large for
  // int.
  return (ec == std::errc() && p == last) ? n : def;
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
  auto v = Value(section, key);
  if (!v) return def;
  int n = 0;
  auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
  // Words such as "true" or "yes" and an empty value end here and give the default.
  if (ec != std::errc() || p != v->data() + v->size()) return def;
  return n != 0;
}

// Makes the section when it is missing and replaces the value of an existing key in place. Blanks
// at the ends of a value are stored, but the next Parse trims them.
void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  TSection& s = this->section(section);
  for (auto& kv : s.values)
    if (equalsNoCaseAscii(kv.first, key)) {
      kv.second = oneLine(value);
      return;
    }
  s.values.emplace_back(std::string(key), oneLine(value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  WriteString(section, key, std::to_string(value));
}

void TIniFile::EraseSection(std::string_view section) {
  for (auto it = sections_.begin(); it != sections_.end(); ++it)
    if (equalsNoCaseAscii(it->name, section)) {
      sections_.erase(it);
      // Erasing makes the iterator invalid, so the loop must stop here; section() allows no second
      // match.
      return;
    }
}
