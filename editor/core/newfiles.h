#pragma once
// Texts of the files the main window adds to a document, and the check of a typed name.
#include <string>
#include <string_view>

// The first line of a new style sheet: "/* CSS: name */".
std::string g_newCssText(const std::string& fileName);
// The line put first in the main sheet: the new sheet by name when it lies in the
// document's folder, else by full path.
std::string g_importLine(const std::string& newCss, const std::string& documentFolder);
// A new template, pointing the user at the document that should load it.
std::string g_newTemplateText(const std::string& templateName, const std::string& documentName);
// The file-name prompt's rule for the whole text: only "-", ".", digits, ASCII letters
// and "_", and a single path component (no "." or "..").
bool g_isValidNewFileName(std::string_view name);
