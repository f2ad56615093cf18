#pragma once
// Files of Debian packages that tests read (fonts above all). bootstrap.sh installs the
// packages; on a machine that lacks one, the test that needs it fails with one line that
// names the file and the package, instead of going on with nothing and crashing.
#include <string>

// The Debian package that installs a system file, or "" when it is not one we know.
std::string packageOfSystemFile(const std::string& path);

// "" when the file can be read, else the line that says which file and package are missing.
std::string missingSystemFile(const std::string& path);

// The path itself when the file can be read; else throws std::runtime_error with
// missingSystemFile's line, which ends the test where it stands (GoogleTest reports it).
const std::string& requireSystemFile(const std::string& path);
