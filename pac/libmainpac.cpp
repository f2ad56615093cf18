/*
 * Drives a packaging run through shared state: the package path, the document list, the inventory,
 * the collected files and the fonts library. After libInit(), addXmlFile() or setTagsForLib()
 * fills the list, processXmlFiles() makes a work folder and gathers what the documents need, and
 * compress() copies documents, fonts and files into that folder and zips it. The last two steps
 * find the same folder through the text of the ZIP path, so both must be given the same one.
 * Unpacking with extract() does not use the document list.
 */
#include "pac/libmainpac.h"

#include <cstdio>
#include <exception>
#include <filesystem>

#include "pac/zip/tree.h"
#include "pac/zip/unzip.h"
#include "commons/errors.h"
#include "commons/files.h"
#include "commons/platform.h"
#include "commons/settings.h"
#include "commons/textutil.h"
#include "commons/workers.h"
#include "commons/xml/xmlfuncs.h"
#include "fnt/fontslib.h"
#include "pac/basename.h"
#include "pac/docpackger.h"
#include "pac/files.h"
#include "pac/workfolder.h"
#include "pac/zipfolder.h"

namespace pac {

std::string g_packagePath;
std::vector<std::string> g_xmlFiles;
std::unique_ptr<TInventory> g_inventory;

namespace {

bool isAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

// Puts a new inventory in place; the collected files and the fonts library are told
// before the old one goes, so neither keeps a pointer to it.
void replaceInventory(std::unique_ptr<TInventory> inventory) {
  if (g_files) g_files->inventory(inventory.get());
  if (g_fontsLib) g_fontsLib->inventory(inventory.get());
  g_inventory = std::move(inventory);
}

// Why a named folder is no package folder.
std::string packageFolderFault(const std::string& given) {
  if (!pathExists(given)) return "the package folder '" + given + "' does not exist";
  const std::size_t sep = lastSeparator(given);
  // A file stands for the folder that holds it: "/pkg/doc.xml" is checked as "/pkg/", and a bare
  // file name as "./".
  const std::string folder =
      backSlash(folderExists(given) ? given : sep == std::string::npos ? std::string("./") : given.substr(0, sep + 1));
  for (const char* sub : {"resources", "logs", "output"})
    if (!folderExists(folder + sub + "/"))
      return "the package folder '" + folder + "' has no '" + sub + "' folder";
  // Reached when the path exists and its three subfolders are there, yet the path check still
  // refused it.
  return "the package folder '" + given + "' cannot be used";
}

}  // namespace

void reportInterfaceProblem(const std::string& text) {
  // The local shared pointer keeps the log alive for the length of the call, even if the global
  // one is reset meanwhile.
  if (std::shared_ptr<TLog> log = g_log) {
    g_logExclamation(log, "%s", text);
    return;
  }
  std::fprintf(stderr, "%s: %s\n", "LibMorvikPac.so", text.c_str());
}

// The inventory outlives releaseInstances(), so its presence alone does not tell whether the
// library is up.
bool isInitialised() { return g_settings && g_files && g_fontsLib && g_inventory && !g_packagePath.empty(); }

// Clears the old state first, then builds in order of need. The settings come first because they
// supply the home when packagePath is empty; the inventory needs the resulting path, and the
// collected files need the inventory. The fonts library must exist before replaceInventory() runs,
// since that call is what hands it the inventory pointer.
void initInstances(const std::string& packagePath, LogOut logOut) {
  releaseInstances();
  std::shared_ptr<TSettings> settings = initLibrarySettings(packagePath, logOut, -1);
  g_packagePath = packagePath.empty() ? backSlash(settings->packageHome()) : packagePath;
  g_fontsLib = std::make_unique<TFontsLib>(logOut);
  replaceInventory(std::make_unique<TInventory>(g_packagePath));
  g_files = std::make_unique<TFiles>(g_inventory.get());
}

// Exceptions end here: a failure is reported as text and returned as false. A null packagePath is
// treated like an empty one.
bool libInit(const char* packagePath, LogOut logOut) {
  try {
    const std::string given = packagePath ? packagePath : "";
    std::string path = g_validatePackagePath(given);
    // A folder that fails the check is refused, not silently replaced by the home.
    if (!given.empty() && path.empty()) throw TException(packageFolderFault(given));
    // An empty path is passed on as it is, because initInstances() reads it as a request for the
    // package home.
    if (!path.empty()) path = backSlash(absolutePath(path));
    initInstances(path, logOut);
    return true;
  } catch (const std::exception& e) {
    reportInterfaceProblem(std::string("Could not initialized LibPac: ") + e.what());
  }
  return false;
}

void releaseInstances() {
  if (g_fontsLib) g_fontsLib->inventory(nullptr);
  g_files.reset();
  g_fontsLib.reset();
  releaseLibrarySettings();
  g_packagePath.clear();
}

bool setFontsLibHandler(void* module) { return g_fontsLib && g_fontsLib->initLibrary(module); }

// Returns the size of the list whether or not the file was taken, so a caller sees a failure as an
// unchanged number. Only the base name is stored, and compress() looks it up from the package
// folder.
std::size_t addXmlFile(const std::string& xmlFile) {
  const TCurrentDirGuard dir(g_packagePath);
  // Names written elsewhere may separate with "\".
  if (!xmlFile.empty() && fileExists(toSlashes(xmlFile))) {
    g_info("Inserting file: '%s' OK", xmlFile);
    g_xmlFiles.push_back(baseName(xmlFile));
  } else {
    g_info("Failed! Inserting file: '%s'", xmlFile);
  }
  return g_xmlFiles.size();
}

// Replaces the list, where addXmlFile() appends to it. Names without a file in the package folder
// are dropped, so the count can be lower than the number of names the tags selected.
std::size_t setTagsForLib(bool mode, const std::string& hashTags) {
  const TCurrentDirGuard dir;
  g_xmlFiles.clear();
  for (const std::string& name : g_getFilesByTags(mode, hashTags, g_packagePath))
    if (fileExists(g_packagePath + name)) g_xmlFiles.push_back(name);
  g_info("Selected documents: %u", static_cast<std::uint64_t>(g_xmlFiles.size()));
  return g_xmlFiles.size();
}

// Documents and collected files are cleared together; otherwise the files gathered for an earlier
// run would be written into the next package too.
void resetXmlFiles() {
  g_xmlFiles.clear();
  if (g_files) g_files->freeFiles();
  g_info("Files reset");
}

void loadResources() {
  // Comes before the fonts check, so the directory changes even without a fonts library:
  // TFiles::add() looks up relative names from the current directory.
  changeDir(g_packagePath);
  if (!g_fontsLib) return;
  // A host that handed no fonts module leaves the loading to us.
  g_fontsLib->initLibrary(nullptr);
  g_fontsLib->inventory(g_inventory.get());
  g_fontsLib->loadFontsFromPackage(false);
}

void processXmlFiles(const std::string& zipFile, const std::string& sessionHash, const std::string& inventoryJson,
                     bool validate) {
  const TCurrentDirGuard dir;
  if (!inventoryJson.empty()) {
    // Text that starts with "{" and mentions "resources" is parsed as the inventory itself. Other
    // text is tried as a file name, and if no such file exists the present inventory stays in
    // force.
    if (inventoryJson[0] == '{' && inventoryJson.find("resources", 1) != std::string::npos) {
      try {
        g_inventory->parse(inventoryJson);
      } catch (const std::exception& e) {
        // Without a readable inventory nothing may be left out.
        g_exclamation("The receiver's inventory cannot be read, every file is taken: %s", std::string(e.what()));
        replaceInventory(std::make_unique<TInventory>(g_packagePath));
      }
    } else if (fileExists(inventoryJson)) {
      try {
        g_inventory->load(inventoryJson);
      } catch (const std::exception& e) {
        g_exclamation("The receiver's inventory cannot be read, every file is taken: %s", std::string(e.what()));
        replaceInventory(std::make_unique<TInventory>(g_packagePath));
      }
    }
  }
  // Must follow the inventory handling above, because the fonts library is given g_inventory in
  // this call and loads its fonts with it.
  loadResources();
  if (!isAbsolute(zipFile)) {
    g_exclamation("The ZIP path '%s' is not absolute: nothing is collected", zipFile);
    return;
  }
  const std::string workFolder = createWorkFolder(zipFile);
  if (workFolder.empty()) {
    g_exclamation("The work folder for '%s' cannot be created", zipFile);
    return;
  }
  try {
    TSettings::testPackageFolder(workFolder);
  } catch (const std::exception& e) {
    g_exclamation("The work folder '%s' cannot be prepared: %s", workFolder, std::string(e.what()));
    return;
  }
  for (const std::string& name : g_xmlFiles) {
    // The try block sits inside the loop so that a document that fails is reported and the ones
    // after it are still processed.
    try {
      TDocPackger packger;
      packger.prepare(name, validate, sessionHash);
      packger.loadResources();
    } catch (const std::exception& e) {
      g_exclamation("Generating document failed: %s - [%s]", std::string(e.what()), name);
    }
  }
  waitThreadsAll(10);
}

bool compress(const std::string& zipFile, const std::string& sessionHash) {
  if (!isAbsolute(zipFile)) {
    g_exclamation("The ZIP path '%s' is not absolute: no package is written", zipFile);
    return false;
  }
  // The folder is looked up, not derived: processXmlFiles() must have run with exactly this ZIP
  // path, or there is nothing to pack.
  const std::string workFolder = rememberedWorkFolder(zipFile);
  if (workFolder.empty() || !folderExists(workFolder)) {
    g_exclamation("No documents were collected for '%s': no package is written", zipFile);
    return false;
  }
  {
    // Document names and the schema name are relative, so the copying below has to run from the
    // package folder.
    const TCurrentDirGuard dir(g_packagePath);
    for (const std::string& name : g_xmlFiles) {
      if (!fileExists(name)) continue;
      // With a session hash the copy takes the name that session() builds; the document in the
      // package folder keeps its own.
      const std::string target = workFolder + (sessionHash.empty() ? name : session(name, sessionHash));
      if (!copyFileKeep(name, target)) g_exclamation("File '%s' cannot be written", target);
    }
    const std::string fontsFolder = workFolder + "resources/" + "fonts/";
    const int fonts = g_fontsLib ? g_fontsLib->saveLoadedFontsTo(fontsFolder, g_inventory->jsonFileName()) : 0;
    // A negative result is shown as 0, since the cast would turn -1 into 18446744073709551615.
    g_info("Fonts: %u", static_cast<std::uint64_t>(fonts < 0 ? 0 : fonts));
    if (fonts > 0) {
      // The catalogue goes with the fonts: a package unpacked by hand formats in them too.
      const std::string catalog = TSettings::getFontsFolder() + "catalog.json";
      if (fileExists(catalog) && !copyFileKeep(catalog, fontsFolder + "catalog.json"))
        g_exclamation("File '%s' cannot be written", fontsFolder + "catalog.json");
      const std::string aliases = TSettings::getFontsFolder() + "aliases.json";
      if (fileExists(aliases)) {
        if (!copyFileKeep(aliases, fontsFolder + "aliases.json"))
          g_exclamation("File '%s' cannot be written", fontsFolder + "aliases.json");
      } else {
        g_info("Fonts: No aliases file to copy");
      }
    }
    const std::size_t files = g_files ? g_files->saveLoadedFilesTo(workFolder) : 0;
    g_info("Files: %u", static_cast<std::uint64_t>(files));
    // The schema too: the unpacked folder validates its documents as this package does.
    const std::string schema = TSettings::schemaFileName();
    // The schema may already be in the work folder as a collected file, in which case that copy is
    // kept. The inventory can also rule it out, as it can in TFiles::add().
    if (fileExists(schema) && !fileExists(workFolder + schema) && (!g_inventory || g_inventory->acceptFile(schema)) &&
        !copyFileKeep(schema, workFolder + schema))
      g_exclamation("File '%s' cannot be written", workFolder + schema);
  }
  std::shared_ptr<TSettings> settings = g_settings;
  if (!settings || !settings->isValidPackageFolder(workFolder)) return false;
  // Only an archive written now counts: an older file of that name is never the answer.
  if (asciiLower(zipExtension(zipFile)) != ".zip" || !zipFolder(workFolder, zipFile, true)) return false;
  // Forgotten only once the archive is written. After any earlier return the path stays paired
  // with its folder, and a later call for the same path looks there again.
  forgetWorkFolder(zipFile);
  return fileExists(zipFile);
}

// Unpacks the archive, then refreshes the fonts catalogue only if the unpacking changed the fonts.
// The result is that of extractZipSafely(), except that a missing destination that cannot be made,
// a failed catalogue update or an exception gives false.
bool extract(const std::string& zipFile, const std::string& destFolder) {
  try {
    const std::string destination = backSlash(absolutePath(destFolder));
    if (!fileExists(zipFile)) throw TException(strFormat("File '%s' does not exists", zipFile));
    // Checked before the destination is created, so an unreadable archive does not leave a new
    // folder behind.
    checkZipReadable(zipFile);
    if (!folderExists(destination) && !createFolders(destination)) {
      g_exclamation("Failed to create the directory");
      return false;
    }
    // Records the folder as it is before unpacking. Set against the state afterwards, it keeps
    // fonts that were already there and did not change from triggering a catalogue update.
    TInventory before(destination);
    before.update();
    const bool complete = extractZipSafely(zipFile, destination);
    const std::string changed = compareInventories(destination, before);
    // The answer looks like "|fonts|images|", so the search can start at 1, past the leading bar.
    // An empty answer also ends here.
    if (changed.find("fonts", 1) == std::string::npos) return complete;
    const std::string fonts = destination + TSettings::getFontsFolder();
    if (!folderExists(fonts) || g_listDir(fonts).empty()) {
      g_info("Resources fonts directory is empty!");
      return complete;
    }
    if (g_fontsLib && g_fontsLib->initLibrary(nullptr)) {
      g_fontsLib->initFontSettings(destination, true, "");
      g_info("Fonts catalog file updated");
      return complete;
    }
    // The files are already unpacked at this point; this false is about the catalogue alone.
    g_exclamation("Fonts catalog update failed");
    return false;
  } catch (const EZipUnreadable& e) {
    g_exclamation("ZIP error: The archive is corrupted or could not be parsed: %s", std::string(e.what()));
  } catch (const EUnzipFileSystem& e) {
    g_exclamation("File system error: Read or write operation failed: %s", std::string(e.what()));
  } catch (const EFileError& e) {
    g_exclamation("File system error: Read or write operation failed: %s", std::string(e.what()));
  } catch (const std::filesystem::filesystem_error& e) {
    g_exclamation("File system error: Read or write operation failed: %s", std::string(e.what()));
  } catch (const std::exception& e) {
    // This handler has to stand last: filesystem_error derives from std::exception and would
    // otherwise be caught here with the general message.
    g_exclamation("An unexpected error occurred: %s", std::string(e.what()));
  }
  return false;
}

std::string compareInventories(const std::string& folder, TInventory& inventory) {
  TInventory current(backSlash(absolutePath(folder)));
  current.update();
  return current.compare(inventory);
}

bool makeInventory(const std::string& inventoryFile) {
  // The new inventory also becomes the one used by the collected files and the fonts library, so a
  // receiver's inventory read earlier no longer applies.
  replaceInventory(std::make_unique<TInventory>(g_packagePath));
  // An empty file name sends the inventory to standard output.
  if (inventoryFile.empty()) return writeStandardOutput(g_inventory->make());
  return g_inventory->save(inventoryFile);
}

}  // namespace pac
