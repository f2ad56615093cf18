#pragma once
// File, folder and path helpers. Folder texts end in "/"; paths written by others
// may use "\" as a separator as well. Extensions compare case-insensitively.
#include <string>
#include <string_view>
#include <vector>

// Bare names of the regular files directly in the folder, in listing order. A non-empty
// extension filter ("xml" or ".xml") keeps names with exactly that extension
// (case-insensitive); a non-empty session keeps names holding "~session~" + session.
// A folder that cannot be opened raises EFileError.
std::vector<std::string> g_listDir(const std::string& folder, const std::string& ext = "",
                                   const std::string& session = "");

// Extension of the last path component, with its dot ("" when none; ".hidden" has none).
std::string fileExtension(std::string_view name);
// Extension upper-cased without its dot: "logo.png" -> "PNG".
std::string g_checkFileType(const std::string& name);

bool isImage(const std::string& name);
bool isFont(const std::string& name);
bool isProfileICC(const std::string& name);
bool isFormObject(const std::string& name);
bool isPDF(const std::string& name);
bool isXml(const std::string& name);
bool isJson(const std::string& name);
bool isCSS(const std::string& name);

// "image/png" -> ".png"; "" when no known type word is found.
std::string imageTypeAsExt(const std::string& type);
// The path with a trailing separator ("/" is appended); "" stays "".
std::string backSlash(const std::string& path);
// The name with its extension replaced by ext (a dot is put in front when missing).
std::string fileNameWithExt(const std::string& name, const std::string& ext);
// The whole text of a file; "" when nothing of that name exists. EFileError when unreadable.
std::string getFileContents(const std::string& path);
// Writes (or appends) the text; EFileError on failure.
void filePutContents(const std::string& path, const std::string& text, bool append = false);
// MD5 of the bytes as 32 upper-case hexadecimal digits.
std::string md5(std::string_view text);
// MD5 of a file's bytes, read in blocks (a large file is never held whole); "" when it
// cannot be read.
std::string md5OfFile(const std::string& path);
// "style.css" + "4F2A" -> "style~session~4F2A.css".
std::string session(const std::string& name, const std::string& id);
// Replace the path-syntax characters of ids, classes and values by tokens, and back.
std::string pathEscape(const std::string& text);
std::string escapedForPath(const std::string& text);
// The package folder (ending in a separator) of a folder or of a file in it, or "".
std::string g_validatePackagePath(const std::string& path);
// True when the schema file must be written anew (missing, or older build marker).
bool g_checkMorvikXsdFile(const std::string& path);
