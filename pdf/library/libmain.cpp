/*
 * Holds the life of the library's singletons and the way of one document through them. libInit
 * settles the package path and initInstances replaces the singletons; processXMLData then refuses
 * to work until they exist. For each document it enters the package folder, has loadResources fill
 * the fonts and the file registry, and hands the bytes to a TDocBuilder. Resource folders are
 * partly relative, so the current directory must be the package folder before anything is loaded.
 * The registry remembers what was loaded, so later documents do not register it again.
 */
#include "pdf/library/libmain.h"

#include <algorithm>
#include <cstdio>

#include "commons/files.h"
#include "commons/platform.h"
#include "commons/randomhash.h"
#include "commons/settings.h"
#include "pdf/library/docbuilder.h"
#include "pdf/document/file.h"
#include "pdf/document/files.h"
#include "fnt/fontslib.h"
#include "pdf/bindings/imagelib.h"
#include "pdf/document/schemacache.h"
#include "pdf/hyphenation/spell.h"

std::string g_packagePath;

namespace {

// The regular files of a folder by full name.
std::vector<std::string> filesOf(const std::string& folder) {
  // The names are appended directly, so the folder must end in a separator.
  std::vector<std::string> out;
  for (const std::string& name : g_listDir(folder)) out.push_back(folder + name);
  return out;
}

std::string bareName(const std::string& path) {
  std::size_t sep = lastSeparator(path);
  return sep == std::string::npos ? path : path.substr(sep + 1);
}

// "en" of ".../en.json".
std::string languageOf(const std::string& path) {
  // Only the last extension is cut: "en.json" gives "en", "a.b.json" gives "a.b".
  const std::string name = bareName(path);
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

void registerFile(const std::string& path, const char* kind) {
  // An unreadable file is logged and left out; the caller goes on with the next one.
  std::unique_ptr<TBuffer> data = TBuffer::loadFromFile(path);
  if (!data) {
    g_exclamation("File can not be read '%s'", path);
    return;
  }
  g_files->addFile(std::make_unique<TPDFFile>(bareName(path), kind, std::move(*data)));
}

}  // namespace

void reportInterfaceProblem(const std::string& text) {
  // Calls before initialisation or after release find no log, and their report goes to standard
  // error. The text is passed as an argument, so a percent sign in it is not read as a format.
  if (std::shared_ptr<TLog> log = g_log) {
    g_logExclamation(log, "%s", text);
    return;
  }
  std::fprintf(stderr, "%s: %s\n", "LibMorvikPdf.so", text.c_str());
}

bool initInstances(const std::string& packagePath, LogOut logOut, const std::string& maxThreads,
                   std::int32_t timeLimit) {
  // Makes a repeated initialisation start afresh; at the first one the pointers are null and
  // resetting them does nothing.
  releaseInstances();
  g_packagePath = packagePath;
  std::shared_ptr<TSettings> settings = initLibrarySettings(packagePath, logOut, timeLimit);
  if (!maxThreads.empty()) settings->maxThreads(maxThreads);
  // Needs the settings made above: a package path that is empty or names no folder is replaced by
  // their home.
  if (g_packagePath.empty() || !folderExists(g_packagePath)) g_packagePath = settings->packageHome();
  g_imageLib = std::make_unique<TImageLib>(logOut);
  g_files = std::make_unique<TFiles>();
  g_fontsLib = std::make_unique<TFontsLib>(logOut);
  g_spell = std::make_unique<TSpell>();
  g_randomHashGen = std::make_unique<TRandomHashGenerator>();
  return true;
}

bool libInit(const char* packagePath, std::int32_t logOut, std::int32_t timeLimit) {
  std::string path = g_validatePackagePath(packagePath ? packagePath : "");
  // Made absolute because processXMLData changes the current directory, which would give a
  // relative path another meaning. An empty path stays empty, so that initInstances puts the
  // settings' home in its place.
  if (!path.empty()) path = backSlash(absolutePath(path));
  return initInstances(path, logOutFromInt(logOut), "", timeLimit);
}

void releaseInstances() {
  g_releaseCompiledSchemas();
  g_files.reset();
  g_fontsLib.reset();
  releaseLibrarySettings();
  g_imageLib.reset();
  g_packagePath.clear();
}

bool isInitialised() { return g_settings && g_files && g_fontsLib && g_imageLib; }

std::vector<std::string> hyphenFilesFolders() {
  // The order is the precedence. This first folder is looked up from the current directory, the
  // others from the home and from the library's own place.
  std::vector<std::string> out = {TSettings::getHyphenFilesFolder()};
  if (std::shared_ptr<TSettings> settings = g_settings)
    out.push_back(settings->homeDir() + TSettings::getHyphenFilesFolder());
  const std::string here = moduleFolder();
  for (const char* rel : {"resources/hyphenation/", "../../share/morvik/hyphenation/"}) out.push_back(here + rel);
  return out;
}

void loadHyphenFilesFromPackage() {
  if (!g_files || g_files->isHyphenationFilesLoaded()) return;
  // A language's patterns are found as the schema is: the package's, else the home's,
  // else those that came with the library; the first file of a name is the one kept.
  for (const std::string& folder : hyphenFilesFolders()) {
    if (!folderExists(folder)) continue;
    std::vector<std::string> names = filesOf(folder);
    // Sorting makes the registration order independent of how the folder is listed. If the first
    // folder has "en.json" and the second "en.json" and "fr.json", the first "en" is kept and only
    // "fr" is added from the second.
    std::sort(names.begin(), names.end());
    for (const std::string& path : names)
      if (g_checkFileType(path) == "JSON" && !g_files->getHyphenatorPatternFileByLang(languageOf(path)))
        registerFile(path, "HYPHENATION");
  }
  // Marked even when nothing was found, so the folders are searched once for each registry.
  g_files->hyphenationFilesLoaded();
}

void loadColorProfileFileFromPackage() {
  if (!g_files || g_files->isColorProfilesLoaded()) return;
  const std::string folder = TSettings::getProfilesFolder();
  // Unlike the hyphenation files, a missing or empty folder leaves the mark unset, and the next
  // document looks again.
  if (!folderExists(folder)) return;
  std::vector<std::string> names = filesOf(folder);
  if (names.empty()) return;
  for (const std::string& path : names) registerFile(path, "COLOR-PROFILE");
  g_files->colorProfilesLoaded();
}

void loadResources(bool preload) {
  // Comes first, since the hyphenation and profile folders below are looked up from here.
  changeDir(g_packagePath);
  if (g_fontsLib) {
    // A host that handed no fonts module leaves the loading to us.
    g_fontsLib->initLibrary(nullptr);
    g_fontsLib->loadFontsFromPackage(preload);
  }
  // Likewise the image library, at the first image; without it every image is left out
  // with a warning.
  if (g_imageLib) g_imageLib->initWhenNeeded();
  loadHyphenFilesFromPackage();
  loadColorProfileFileFromPackage();
}

std::uint32_t cleanSessionFiles(const std::string& session) {
  // An empty session name selects nothing, so no file of the package can be removed by it.
  if (session.empty()) return 0;
  std::uint32_t removed = 0;
  for (const std::string& name : g_listDir(g_packagePath, "", session)) {
    const std::string path = g_packagePath + name;
    // Folders are passed over, and a file that could not be removed is not counted.
    if (fileExists(path) && removeFile(path)) ++removed;
  }
  return removed;
}

bool processXMLData(const char* fileName, const char* data, std::int32_t size, bool validate) {
  if (!isInitialised()) {
    reportInterfaceProblem("libpdf_processXMLData called before libpdf_init or after lib_uninit");
    return false;
  }
  // A size of 0 with a data pointer is let through; the document's load decides about it.
  if (!data || size < 0) {
    reportInterfaceProblem(strFormat("libpdf_processXMLData: no document bytes (size %d)", size));
    return false;
  }
  const TCurrentDirGuard callerFolder;  // the caller's folder is back on every way out
  if (std::shared_ptr<TLog> log = g_log; log && log->autoClear()) log->clean();
  if (!changeDir(g_packagePath)) {
    reportInterfaceProblem(strFormat("The package folder '%s' cannot be entered", g_packagePath));
    return false;
  }
  loadResources(false);
  // Declared after callerFolder and so destroyed before it: the document is released while the
  // package folder is still current.
  TDocBuilder builder(callerFolder.saved(), 1);
  builder.prepare(fileName ? fileName : "", "", validate, "");
  return builder.buildFromMemory(data, size);
}
