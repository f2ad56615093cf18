#pragma once
// The work folder of a ZIP path: where a packaging run gathers the package before it is
// zipped. Its name comes from the ZIP path, but a run always makes a fresh folder of its
// own (a sibling name when the derived one is taken) and remembers it for the compress
// of the same ZIP path: only such a folder is ever zipped and deleted, never a folder
// that was there before.
#include <string>

namespace pac {

// The ZIP path's extension: its last "." that is not the base name's first character,
// with what follows ("" when none).
std::string zipExtension(const std::string& zipPath);
// Parent text (the path with every occurrence of the base name removed) + the stem (the
// base name with every occurrence of the extension removed), ending in "/".
std::string deriveWorkFolder(const std::string& zipPath);

// Creates a new folder for the ZIP path (the derived name, else the first free of
// "<stem>-1", "<stem>-2", ... beside it) and remembers it. "" when none can be made.
std::string createWorkFolder(const std::string& zipPath);
// The folder remembered for the ZIP path, "" when there is none.
std::string rememberedWorkFolder(const std::string& zipPath);
void forgetWorkFolder(const std::string& zipPath);
// Forgets every remembered folder (the folders stay on disk).
void forgetWorkFolders();

}  // namespace pac
