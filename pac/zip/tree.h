#pragma once
// Folder trees walked without ever following a symbolic link: a link is neither listed
// nor entered, and removing a tree removes links themselves, never what they point to.
#include <string>
#include <vector>

struct STreeEntry {
  std::string relative;  // below the walked folder, "/" between parts, no trailing "/"
  bool folder = false;
};

// Depth-first: the entries of a sub-folder come before the sub-folder itself. Links and
// special files are left out. Entries of one folder come in name order.
std::vector<STreeEntry> walkTree(const std::string& folder);

// Removes the folder with everything in it; true when it is gone afterwards.
bool removeTree(const std::string& folder);

// Creates the folder as a new one: false when anything of that name exists already
// (a link included) or it cannot be made.
bool createNewFolder(const std::string& path);

// Creates the folder with its missing parents; true when it is a folder afterwards.
bool createFolders(const std::string& path);
