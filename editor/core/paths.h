#pragma once
// The two parts of a path the editor keeps asking for.
#include <string>

// The folder part with its trailing "/"; "" when the path has no folder.
std::string g_folderOf(const std::string& path);
// The part after the last separator.
std::string g_fileNameOf(const std::string& path);
