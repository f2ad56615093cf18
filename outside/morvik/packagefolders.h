#pragma once
// The folders the library needs before it starts: the package home with its
// configuration, and the layout of a document's package.
#include <string>

// The package home as the library finds it: MORVIK_HOME, else the profile's Morvik/.
std::string packageHomeFolder();

// Makes a missing home with its missing parents, the package layout and the default
// configuration; made tells whether anything was made. false with the line to show.
bool makeHomeWhole(const std::string& home, bool& made, std::string& error);

// Makes the missing folders of the package layout the library checks for (logs/,
// output/, resources/) in an existing package folder, which is never made itself.
bool makePackageLayout(const std::string& folder, std::string& error);

// "" when a new file can be made in the folder, else the system's reason.
std::string folderWriteRefusal(const std::string& folder);
