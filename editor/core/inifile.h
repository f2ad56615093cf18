#pragma once
// The editor's settings file: sections in square brackets, "key=value" lines, booleans
// as "1"/"0", integers in decimal, UTF-8 text. Read whole, changed in memory, written
// whole through a temporary name and a rename, readable by the user only.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TIniFile {
public:
  // Lines that are not "[section]" or "key=value", and lines that are not valid UTF-8,
  // are dropped: a damaged file reads as the defaults of what it lacks.
  static TIniFile Parse(std::string_view text);
  // A missing or unreadable file reads as an empty one.
  static TIniFile Load(const std::string& path);
  std::string Text() const;
  bool Save(const std::string& path) const;

  // Sections and keys are matched without regard to ASCII case.
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;
  std::string ReadString(std::string_view section, std::string_view key, const std::string& def) const;
  // "0" is false, any other decimal integer true; anything else gives the default.
  bool ReadBool(std::string_view section, std::string_view key, bool def) const;
  int ReadInteger(std::string_view section, std::string_view key, int def) const;

  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteBool(std::string_view section, std::string_view key, bool value);
  void WriteInteger(std::string_view section, std::string_view key, int value);
  void EraseSection(std::string_view section);
  bool HasSection(std::string_view section) const;

private:
  struct TSection {
    std::string name;
    std::vector<std::pair<std::string, std::string>> values;
  };
  const TSection* find(std::string_view section) const;
  TSection& section(std::string_view name);
  std::vector<TSection> sections_;
};
