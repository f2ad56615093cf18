#pragma once
// Rebuilding a package's fonts catalogue through the font scanner.
#include <string>

// Runs the scanner over the package's fonts folder ("--refresh": the folder itself;
// otherwise the computer's font folders), again while its work list is left over,
// then turns the rip files it wrote into the catalogue (catalogName "" means
// catalog.json) and deletes them. A scanner that cannot be started is a warning and
// leaves the catalogue as it was. File errors raise.
void initFontSettings(const std::string& packagePath, bool refresh, const std::string& catalogName);

// The scanner program: beside this library when it is there, else the bare name for
// the program search path.
std::string fontScannerProgram();
