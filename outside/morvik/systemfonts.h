#pragma once
// The home's fonts catalogue, filled from the system's font folders by the fonts
// library's scan: the catalogue a package without one of its own uses.
#include <string>

// The home's catalogue file.
std::string homeFontsCatalogue(const std::string& home);

// Scans the system's font folders into the home's fonts folder and writes its
// catalogue through the fonts library at libraryPath. families tells how many the
// catalogue lists; false with the reason.
bool fillHomeFontsCatalogue(const std::string& libraryPath, const std::string& home, std::size_t& families,
                            std::string& error);
