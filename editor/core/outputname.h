#pragma once
// Where Format writes: the output folder and the PDF's name, taken from the document's
// "output" element, and which formats the document asks for.
#include <string>

#include "editor/core/clock.h"

struct SOutputElement {
  std::string name = "$";  // "$": the document's own name
  std::string formats;     // the "formats" attribute as written
  std::string error;       // the parser's message when the document does not parse
};

enum class EOutputKind { None = 0, Pdf = 1, Spreadsheet = 2 };

SOutputElement g_outputElement(const std::string& sourceXml);

// pathOut when it names an existing folder, else the working folder's "output"; with "/".
std::string g_outputFolder(const std::string& pathOut, const std::string& workingFolder);
// Every "%Y", "%y", "%M", "%m", "%D", "%d" replaced by the date, in that order.
std::string g_replaceDatePlaceholders(std::string text, const SLocalTime& date);
// The folder + the file-name part of the name ("$": of the document), dated, with ".pdf".
// Only the file-name part counts, so a name with folders in it stays in the folder.
std::string g_outputPdfName(const std::string& folder, const std::string& outputName, const std::string& sourceXml,
                            const SLocalTime& date);
// Pdf when only "pdf" is named, Spreadsheet when only "excel", "xlsx" or "xls", else None.
EOutputKind g_outputKind(const std::string& formats);
