#pragma once
// The settings of one library: the package home and its configuration file, the
// package folder with its fixed resource folders, output and log folders, the log,
// and the fonts catalogue and aliases files of the package.
#include "commons/fontitem.h"
#include "commons/log.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class TSettings {
public:
  // packageFolder "" means the home; logMode None lets the configuration's "out"
  // decide; a timeLimit of 0 or more replaces the configuration's "time-limit".
  // A missing configuration file ends the process (g_error); an unreadable or
  // ill-typed one raises TException.
  TSettings(const std::string& packageFolder, LogOut logMode, std::int32_t timeLimit);
  virtual ~TSettings() = default;
  TSettings(const TSettings&) = delete;
  TSettings& operator=(const TSettings&) = delete;

  // Fonts catalogue and aliases files (resources/fonts/ of the package).
  virtual void initFontsLocation(const std::vector<SFontItem>& items, const std::string& folder,
                                 const std::string& fileName);
  // Reads resources/fonts/catalog.json relative to the current directory.
  virtual std::vector<SFontItem> getFontsCatalog();
  // Lower-cased alias -> lower-cased family, from resources/fonts/aliases.json relative
  // to the current directory; read on first use (and again while it stays empty). The
  // map answered never changes, so it may be read on any thread.
  virtual const std::map<std::string, std::string>& getFontFamilyAliases();

  virtual std::string packageHome() const { return packageFolder_; }
  virtual std::string homeDir() const { return homeFolder_; }
  virtual std::uint32_t maxThreads() const { return maxThreads_; }
  virtual void maxThreads(const std::string& text);
  virtual std::uint32_t memOptOnEveryPage() const { return memOpt_; }
  virtual std::int32_t measurementTimeLimit() const { return timeLimit_; }
  virtual std::string defaultLanguage() const { return defaultLanguage_; }
  virtual std::vector<std::string> getFontPaths() const { return {}; }
  virtual float scaleSmallCaps() const { return scaleSmallCaps_; }
  virtual std::string outputPath() const { return outputPath_; }
  virtual std::string logPath() const;
  // Replaces the log by its session log and answers it; null (and no change) without a log.
  virtual std::shared_ptr<TLog> sessionLog(const std::string& session);
  virtual std::string xsdSchema() const;
  virtual std::shared_ptr<TLog> log() const;
  virtual std::string defaultFont() const { return defaultFont_; }
  virtual float defaultFontSize() const { return defaultFontSize_; }
  virtual bool isValidPackageFolder(const std::string& folder) const;

  // MORVIK_HOME (as given, with a trailing "/"), else the profile folder + "Morvik/",
  // which is created with the package layout and a default configuration when missing.
  static std::string resolveHomeFolder();
  // Writes the default configuration into home ("" means resolveHomeFolder()); false when
  // that folder is empty or missing. Fatal (g_error) when the file already exists.
  static bool createDefaultConfigFile(const std::string& home = "");
  // Creates a missing folder with the package layout and the default configuration in it.
  static void _createMorvikHome(const std::string& folder);
  // The configuration text: lines without line ends, each cut at a "#" outside strings
  // and trimmed, joined. "" for a missing file.
  static std::string loadJSONData(const std::string& path);
  // Creates the folder and its package sub-folders where missing; answers the folder
  // with a trailing "/" ("" and a warning for ""). EFileError when one cannot be made.
  static std::string testPackageFolder(const std::string& folder);

  static std::string getFontsFolder() { return "resources/fonts/"; }
  static std::string getHyphenFilesFolder() { return "resources/hyphenation/"; }
  static std::string getImagesFolder() { return "resources/images/"; }
  static std::string getPDFFolder() { return "resources/pdf/"; }
  static std::string getProfilesFolder() { return "resources/profiles/"; }
  static std::string getXmlFolder() { return "resources/xml/"; }
  static std::string fontsCatalogFileName() { return "resources/fonts/catalog.json"; }
  // The catalogue file at the path; getFontsCatalog reads the package's.
  static std::vector<SFontItem> readFontsCatalog(const std::string& path);
  // The document schema and the placeholder logo of a package, relative to its folder.
  static std::string schemaFileName() { return "resources/morvik.xsd"; }
  static std::string previewLogoFileName() { return "resources/images/preview-logo.svg"; }

  // The exact bytes createDefaultConfigFile writes.
  static const std::string& defaultConfigText();

private:
  std::string _resolveOutputPath(const std::string& text) const;
  std::string _resolveLogPath(const std::string& text) const;

  std::shared_ptr<TLog> log_;
  std::string homeFolder_;
  std::string packageFolder_;
  std::uint32_t memOpt_ = 200;
  std::int32_t timeLimit_ = 10;
  std::string defaultFont_ = "helvetica";
  float defaultFontSize_ = 10.0f;
  float scaleSmallCaps_ = 0.75f;
  std::map<std::string, std::string> aliases_;
  std::string outputPath_;
  std::string logPath_;
  std::string defaultLanguage_;
  std::uint32_t maxThreads_ = 1;
  mutable std::mutex lock_;         // log_ and logPath_ (sessionLog may replace them)
  std::mutex aliasesLock_;             // filling the aliases map
  std::atomic<bool> aliasesFilled_{false};  // aliases_ is filled and never changes again
};

// The library's settings; null when the library is not initialised. Read from any thread.
extern TSharedGlobal<TSettings> g_settings;

// A library's initialisation: builds the settings and sets g_settings and g_log
// together (g_log = the settings' log). Errors of the constructor pass through and
// leave both globals as they were.
std::shared_ptr<TSettings> initLibrarySettings(const std::string& packageFolder, LogOut logMode,
                                               std::int32_t timeLimit);
// lib_uninit: clears g_settings and g_log together. Objects still held elsewhere live on.
void releaseLibrarySettings();
