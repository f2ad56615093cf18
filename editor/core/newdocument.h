#pragma once
// What the new-document wizard makes of its choices: the document's XML and its style
// sheet, the file names and title taken from the document name, and the default font of
// a package's catalogue. Kept free of the toolkit so the exact texts are tested alone.
#include <string>
#include <vector>

// The wizard's choices as its controls hold them.
struct SNewDocChoices {
  std::string docName;
  std::string pageSize = "A4";
  bool landscape = false;
  std::string margin = "2.83pt";  // "" means no margin line
  std::string colorSpace = "Auto";  // "Auto", "RGB", "CMYK" or "Grayscale"
  bool evenPages = false;
  std::string fontFamily;  // "" when the catalogue gave none
  std::string fontSize = "12pt";
  bool frontPage = false;
  bool toc = false;
  bool tocExample = false;
  bool frame = true;
  bool regionBefore = false, regionAfter = false, regionStart = false, regionEnd = false;
  std::string extent = "34pt";
  bool precedence = false;
  bool oddEvenRegions = false;
  int columns = 1;  // 1 to 4
};

// Which controls the choices leave available.
struct SNewDocControls {
  bool extent = false;         // some side region is chosen
  bool oddEvenRegions = false;  // likewise
  bool precedence = false;     // all four side regions are chosen
  bool tocExample = false;     // the table of contents is chosen
  bool save = false;
  bool preview = false;
};
SNewDocControls g_newDocControls(const SNewDocChoices& c);

// The page sizes of the list, "A4" first (33 entries).
std::vector<std::string> g_newDocPageSizes();

// The name's extension: from its last dot on ("" without a dot).
std::string g_docNameExtension(const std::string& name);
// The name with every occurrence of its extension removed.
std::string g_docBaseName(const std::string& name);
std::string g_newDocXmlFileName(const std::string& name);
std::string g_newDocCssFileName(const std::string& name);
// The name's files stay inside the package only when the base name is one plain,
// non-empty path component.
bool g_newDocNameUsable(const std::string& name);
// Lower case with the first character upper-cased, extension removed: "report.v2" -> "Report".
std::string g_newDocTitle(const std::string& name);
// The package entry with a trailing "/", or the working folder when none is chosen.
std::string g_newDocPackagePath(const std::string& entry, const std::string& workingFolder);

// The style sheet; "" when nothing chosen needs a rule. Preview: the preview-only lines
// are rules, otherwise comments.
std::string g_generateNewDocCss(const SNewDocChoices& c, bool preview);
// The document; a non-empty style text is inlined and the title becomes "Preview".
std::string g_generateNewDocXml(const SNewDocChoices& c, const std::string& inlineStyle);

// The family to preselect: the last "times new roman", else the first "arial", else the
// first entry (case-insensitive names); -1 for an empty list.
int g_preferredFontFamily(const std::vector<std::string>& families);
