#pragma once
// Writing a folder's tree as a ZIP archive.
#include <string>

namespace pac {

// Every file and folder below the folder as members named relative to it with "/"
// between parts (folders ending in "/"), files deflated and streamed from disk when the
// archive is written. Links are neither archived nor entered. The archive replaces the
// ZIP file as a whole. With removeAfter the folder is deleted afterwards. False (with a
// warning) when the archive cannot be written.
bool zipFolder(const std::string& folder, const std::string& zipFile, bool removeAfter);

}  // namespace pac
