#pragma once
// The variables files of a package's resources/xml/ folder as the variables dialog edits
// them: read with libxml2, written whole through a temporary file.
#include <optional>
#include <string>
#include <vector>

struct TKeyVar {
  std::string id;
  std::string value;
  bool operator==(const TKeyVar&) const = default;
};

struct TXmlFile {
  std::string path;
  std::vector<TKeyVar> vars;
  bool deleted = false;
  bool modified = false;

  // The first id that another variable repeats, without regard to case.
  std::optional<std::string> FindDuplicateId() const;
  // The file as written: XML declaration, one variable a line, CR LF line ends.
  std::string Text() const;
};

struct SVariablesFolder {
  std::vector<TXmlFile> files;      // the variables files, by file name
  std::vector<std::string> errors;  // the parser's message of each XML file that does not parse
};

// Every "*.xml" directly in the folder whose root element is "variables"; other XML is
// left out silently. A folder that cannot be read gives nothing.
SVariablesFolder g_loadVariablesFolder(const std::string& folder);
// The variables of one parsed file, or nothing when its root is not "variables".
std::optional<TXmlFile> g_readVariablesFile(const std::string& path, std::string* error);

// The name a new variables file gets: "set." -> "set.xml", "set.txt" -> "set.txt.xml",
// "set.XML" stays.
std::string g_variablesFileName(const std::string& typed);
// The text as an XML attribute value between double quotes.
std::string g_xmlAttributeText(const std::string& text);
// The text as XML character data (line breaks and tabs kept).
std::string g_xmlCharacterData(const std::string& text);
// Writes the file through a temporary name and a rename; false (the old file untouched)
// when it cannot be written.
bool g_writeVariablesFile(const TXmlFile& file);
