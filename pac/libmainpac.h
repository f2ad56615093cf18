#pragma once
// The packaging library's state and the work behind its C interface: the documents of a
// run, the collection run into a work folder, the compress into a ZIP package, the
// unpacking of one, inventories and session hashes.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "commons/inventory.h"
#include "commons/log.h"

namespace pac {

// The package folder, absolute and ending in "/"; "" before init and after uninit.
extern std::string g_packagePath;
// The documents of the run, base names relative to the package folder, in the order added.
extern std::vector<std::string> g_xmlFiles;
// The inventory that decides which collected files are wanted.
extern std::unique_ptr<TInventory> g_inventory;

bool isInitialised();
// libpac_init: the path checked and made absolute, then the singletons made anew.
bool libInit(const char* packagePath, LogOut logOut);
void initInstances(const std::string& packagePath, LogOut logOut);
// lib_uninit: settings, log, fonts proxy and collected files go; inventory and list stay.
void releaseInstances();

bool setFontsLibHandler(void* module);
std::size_t setTagsForLib(bool mode, const std::string& hashTags);
std::size_t addXmlFile(const std::string& xmlFile);
void resetXmlFiles();
void processXmlFiles(const std::string& zipFile, const std::string& sessionHash, const std::string& inventoryJson,
                     bool validate);
bool compress(const std::string& zipFile, const std::string& sessionHash);
bool extract(const std::string& zipFile, const std::string& destFolder);
bool makeInventory(const std::string& inventoryFile);

// Changes to the package folder, hands the inventory to the fonts proxy and reads the
// package's fonts; the directory stays changed.
void loadResources();
// The sections ("|fonts|images|") in which the folder differs from the inventory.
std::string compareInventories(const std::string& folder, TInventory& inventory);

// Reports a problem of a C call: on the library's log, or on standard error without one.
void reportInterfaceProblem(const std::string& text);

}  // namespace pac
