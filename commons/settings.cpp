/*
 * Builds a library's settings from the home folder's .conf.json and prepares the folders they rely
 * on. The constructor finds the home, reads the file through loadJSONData and parseLenientJson,
 * and then fills the fields in an order where later paths build on the folders found first. The
 * static methods create a missing home, its package folders and its default configuration, and the
 * constructor can reach them through resolveHomeFolder. After construction only the log and its
 * path are replaced here, both under lock_. initLibrarySettings publishes the finished object and
 * its log as globals, and releaseLibrarySettings clears them.
 */
#include "commons/settings.h"

#include "commons/errors.h"
#include "commons/files.h"
#include "commons/lenientjson.h"
#include "commons/platform.h"
#include "commons/textutil.h"

#include <nlohmann/json.hpp>


TSharedGlobal<TSettings> g_settings;

namespace {

// The pointer leads into obj and is valid only while obj lives unchanged. A key whose value is
// JSON null still gives a pointer, so the readers below reject it as a wrong type instead of
// treating it as absent.
const nlohmann::json* member(const nlohmann::json& obj, const char* key) {
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

[[noreturn]] void wrongType(const std::string& file, const std::string& key, const char* expected,
                            const nlohmann::json& value) {
  throw TException("Configuration file '" + file + "': \"" + key + "\" must be " + expected + ", not " +
                   value.type_name());
}

// An integer member taken modulo 2^32.
bool readUInt32(const nlohmann::json& obj, const char* key, const std::string& file, std::uint32_t& into) {
  const nlohmann::json* v = member(obj, key);
  if (!v) return false;
  // For example 4294967297 becomes 1 and -1 becomes 4294967295. A number with a fraction or
  // exponent is no integer for the parser and raises the type error.
  if (v->is_number_unsigned()) into = static_cast<std::uint32_t>(v->get<std::uint64_t>());
  else if (v->is_number_integer()) into = static_cast<std::uint32_t>(static_cast<std::uint64_t>(v->get<std::int64_t>()));
  else wrongType(file, key, "an integer", *v);
  return true;
}

// An absent key leaves into untouched, so a caller sets the default beforehand; the same holds for
// readUInt32 and readBool.
bool readText(const nlohmann::json& obj, const char* key, const std::string& file, std::string& into) {
  const nlohmann::json* v = member(obj, key);
  if (!v) return false;
  if (!v->is_string()) wrongType(file, key, "a text", *v);
  into = v->get<std::string>();
  return true;
}

bool readBool(const nlohmann::json& obj, const char* key, const std::string& file, bool& into) {
  const nlohmann::json* v = member(obj, key);
  if (!v) return false;
  if (!v->is_boolean()) wrongType(file, key, "true or false", *v);
  into = v->get<bool>();
  return true;
}

// Replaces every occurrence of "$DEFAULT", in any letter case.
std::string replaceMarker(const std::string& text, const std::string& by) {
  static const std::string kMarker = "$DEFAULT";
  // Positions found in the upper-case copy are used on the original text, which works because
  // ASCII case conversion keeps the length. The inserted text is not searched again, so a marker
  // inside it cannot cause a loop.
  std::string upper = asciiUpper(text);
  std::string out;
  std::size_t from = 0;
  for (;;) {
    std::size_t at = upper.find(kMarker, from);
    if (at == std::string::npos) break;
    out.append(text, from, at - from);
    out += by;
    from = at + kMarker.size();
  }
  out.append(text, from, std::string::npos);
  return out;
}

// Relative to the package folder, with "" for the folder itself. Parents stand before their
// children, so testPackageFolder has made the upper folder by the time it reaches a lower one.
const char* const kPackageFolders[] = {"",
                                       "logs/",
                                       "output/",
                                       "resources/",
                                       "resources/fonts/",
                                       "resources/hyphenation/",
                                       "resources/images/",
                                       "resources/pdf/",
                                       "resources/profiles/",
                                       "resources/xml/"};

nlohmann::json parseLenientJson(const std::string& text, const std::string& file) {
  try {
    // Parser errors become TException here, so callers see one exception type that also names the
    // file.
    return nlohmann::json::parse(removeTrailingCommas(text));
  } catch (const nlohmann::json::exception& e) {
    throw TException("Cannot read the JSON file '" + file + "': " + e.what());
  }
}

// The schema that came with the libraries: beside them in the build's output folder,
// in PREFIX/share/morvik/ for libraries installed in PREFIX/lib/morvik/; "" when none.
std::string schemaBesideTheLibrary() {
  const std::string here = moduleFolder();
  for (const char* rel : {"resources/morvik.xsd", "../../share/morvik/morvik.xsd"})
    if (fileExists(here + rel)) return here + rel;
  return "";
}

}  // namespace

const std::string& TSettings::defaultConfigText() {
  // The "$DEFAULT" values are resolved at load time by _resolveOutputPath and _resolveLogPath, so
  // the written file holds no folder of the machine it was made on.
  static const std::string kText =
      "{\n"
      "   \"default-language\": \"\",\n"
      "   \"log\": {\n"
      "        \"out\": \"file\",\n"
      "        \"info\": true,\n"
      "        \"warnings\": true,\n"
      "        \"start-end\": false,\n"
      "        \"auto-clear\": false,\n"
      "        \"path\": \"$DEFAULT\"\n"
      "   },\n"
      "   \"pathout\": \"$DEFAULT\",\n"
      "   \"scale-small-caps\": 7.5000000000000000E-001,\n"
      "   \"threads\": \"1\",\n"
      "   \"time-limit\": 10\n"
      "}\n"
      "\n";
  return kText;
}

TSettings::TSettings(const std::string& packageFolder, LogOut logMode, std::int32_t timeLimit) {
  // The folders come first because every path below is built on them. resolveHomeFolder may create
  // the profile home together with its configuration, so the file can still be missing when
  // MORVIK_HOME names the folder or when the home existed without it.
  homeFolder_ = resolveHomeFolder();
  packageFolder_ = packageFolder.empty() ? homeFolder_ : backSlash(packageFolder);
  const std::string confPath = homeFolder_ + ".conf.json";
  if (!fileExists(confPath)) g_error("Config file is missing, create default config file with --create-conf argument");

  // The text arrives with its lines joined, so a position in a parser message counts within the
  // joined text and not in the file's lines.
  nlohmann::json conf = parseLenientJson(loadJSONData(confPath), confPath);
  if (!conf.is_object())
    throw TException("Configuration file '" + confPath + "' is not a JSON object but " + conf.type_name());

  maxThreads_ = 1;
  // A configured value below 100 counts as 0: 50 turns into 0 while 100 stays. Without the key the
  // field keeps its initial 200.
  if (readUInt32(conf, "mem-opt-on-every-page", confPath, memOpt_) && memOpt_ < 100) memOpt_ = 0;
  std::uint32_t rawLimit = 0;
  if (readUInt32(conf, "time-limit", confPath, rawLimit)) {
    // The cast brings negative numbers back: -1 was read as 4294967295, becomes -1 again and is
    // replaced by 10.
    timeLimit_ = static_cast<std::int32_t>(rawLimit);
    if (timeLimit_ < 0) timeLimit_ = 10;
  }
  // Zero is a given limit and replaces the configured one; only a negative argument leaves it in
  // force.
  if (timeLimit >= 0) timeLimit_ = timeLimit;
  readText(conf, "lang", confPath, defaultLanguage_);
  std::string pathout;
  readText(conf, "pathout", confPath, pathout);
  outputPath_ = _resolveOutputPath(pathout);

  // This path stays in force when the configuration has no "log" object or its "path" is absent or
  // empty.
  logPath_ = packageFolder_ + "logs/" + "morvik.log";
  if (const nlohmann::json* logConf = member(conf, "log")) {
    if (!logConf->is_object()) wrongType(confPath, "log", "an object", *logConf);
    std::string path;
    if (readText(*logConf, "path", confPath, path) && !path.empty()) logPath_ = _resolveLogPath(path);
    std::string out;
    // The caller's mode has priority, and "out" is read only for None. With Quiet, or without a
    // "log" object, log_ stays null although logPath_ is set.
    if (logMode == LogOut::None && readText(*logConf, "out", confPath, out)) logMode = str2LogOut(out);
    if (logMode != LogOut::Quiet) {
      // A switch missing from the configuration counts as false.
      bool info = false, warnings = false, startEnd = false, autoClear = false;
      readBool(*logConf, "info", confPath, info);
      readBool(*logConf, "warnings", confPath, warnings);
      readBool(*logConf, "start-end", confPath, startEnd);
      readBool(*logConf, "auto-clear", confPath, autoClear);
      log_ = std::make_shared<TLog>(packageFolder_, logPath_, logMode, info, warnings, false, startEnd, autoClear, "", "");
      // The path is taken back from the log because _resolveLogPath may have given it only a
      // folder, and logPath() has to name what the log really uses.
      logPath_ = log_->logPathFilename();
    }
  }

  defaultFont_ = "helvetica";
  std::string font;
  if (readText(conf, "default-font", confPath, font)) {
    // Letter case is ignored and "arial" stands for helvetica. Any other unknown name keeps
    // helvetica and leaves a warning.
    font = asciiLower(font);
    if (font == "arial") font = "helvetica";
    if (font == "helvetica" || font == "times" || font == "courier" || font == "symbol" || font == "zapfdingbats") {
      defaultFont_ = font;
    } else {
      // The warning goes to this object's own log, since initLibrarySettings sets g_log only after
      // the constructor has returned.
      g_logExclamation(log_, "Allowed default fonts are helvetica, times, courier, symbol or zapfdingbats");
    }
  }
}

// The text is ignored and the count stays 1, the value the constructor also sets.
void TSettings::maxThreads(const std::string& /*text*/) { maxThreads_ = 1; }

std::string TSettings::logPath() const {
  std::lock_guard<std::mutex> guard(lock_);
  return logPath_;
}

// The pointer is copied under the lock, so a caller's log lives on even if sessionLog replaces it
// meanwhile.
std::shared_ptr<TLog> TSettings::log() const {
  std::lock_guard<std::mutex> guard(lock_);
  return log_;
}

std::shared_ptr<TLog> TSettings::sessionLog(const std::string& session) {
  std::lock_guard<std::mutex> guard(lock_);
  if (!log_) return nullptr;
  // Log and path change under one lock, so no reader gets the new log's path while the old log is
  // still in place.
  log_ = log_->newSessionLog(session);
  logPath_ = log_->logPathFilename();
  return log_;
}

// Looks in the package, then in the home, then beside the libraries. When none has the schema, the
// answer is the path where it was expected, in the home if that folder exists and otherwise in the
// package. Asking for the home may create the profile home as a side effect.
std::string TSettings::xsdSchema() const {
  std::string inPackage = packageFolder_ + schemaFileName();
  if (fileExists(inPackage)) return inPackage;
  std::string home = resolveHomeFolder();
  const bool homeExists = folderExists(home);
  std::string inHome = home + schemaFileName();
  if (homeExists && fileExists(inHome)) return inHome;
  // Neither has one: the copy that came with the libraries keeps validation possible.
  std::string installed = schemaBesideTheLibrary();
  if (!installed.empty()) return installed;
  return homeExists ? inHome : inPackage;
}

bool TSettings::isValidPackageFolder(const std::string& folder) const {
  std::string f = backSlash(folder);
  // Only logs/ and output/ are required; missing resource folders do not make a package invalid.
  if (!f.empty() && folderExists(f + "logs/") && folderExists(f + "output/")) return true;
  g_logExclamation(log(), "Folder '%s' is not valid Morvik Packaging folder", folder);
  return false;
}

std::string TSettings::resolveHomeFolder() {
  std::string env = getEnvVar("MORVIK_HOME");
  // A home named by the variable is neither checked nor created; only the profile home below is
  // made on demand.
  if (!env.empty()) return backSlash(env);
  std::string home = backSlash(profileFolder()) + "Morvik/";
  if (!folderExists(home)) {
    testPackageFolder(home);
    // The home is passed explicitly: with an empty argument createDefaultConfigFile would call
    // back into this method.
    createDefaultConfigFile(home);
  }
  return home;
}

bool TSettings::createDefaultConfigFile(const std::string& home) {
  std::string h;
  if (home.empty()) {
    // Resolving a missing profile home creates it together with its configuration:
    // that file is the one asked for, not one that "already exists".
    bool madeByResolving = getEnvVar("MORVIK_HOME").empty() && !folderExists(backSlash(profileFolder()) + "Morvik/");
    // The test above has to run before this call, which may create the very folder it asks about.
    h = resolveHomeFolder();
    if (madeByResolving) return fileExists(h + ".conf.json");
  } else {
    h = backSlash(home);
  }
  if (h.empty() || !folderExists(h)) return false;
  std::string path = h + ".conf.json";
  if (pathExists(path)) g_error("Config file .conf.file already exists");
  filePutContents(path, defaultConfigText());
  return fileExists(path);
}

void TSettings::_createMorvikHome(const std::string& folder) {
  // An existing folder is left exactly as it is, even if parts of the package layout or the
  // configuration are missing.
  if (folder.empty() || folderExists(folder)) return;
  // The configuration goes into the folder made here, whatever home MORVIK_HOME names.
  std::string made = testPackageFolder(folder);
  createDefaultConfigFile(made);
}

std::string TSettings::loadJSONData(const std::string& path) {
  if (!fileExists(path)) return "";
  std::string all = getFileContents(path);
  std::string out;
  out.reserve(all.size());
  std::size_t start = 0;
  while (start < all.size()) {
    std::size_t end = all.find('\n', start);
    // A last line without a line end is kept too; start then moves past the size and ends the
    // loop.
    if (end == std::string::npos) end = all.size();
    std::string line;
    line.reserve(end - start);
    for (std::size_t i = start; i < end; ++i)
      if (all[i] != '\r') line += all[i];
    // Comments are cut line by line, before joining, or the first "#" would swallow the rest of
    // the file. The lines "a": 1, # note and "b": 2 become "a": 1,"b": 2.
    out.append(trimBoth(cutJsonComment(line)));
    start = end + 1;
  }
  return out;
}

std::string TSettings::testPackageFolder(const std::string& folder) {
  if (folder.empty()) {
    g_exclamation("Package folder can not be empty ''");
    return "";
  }
  std::string f = backSlash(folder);
  for (const char* sub : kPackageFolders) {
    std::string p = f + sub;
    // Existing folders are kept, and folders made before a failure are not removed again, so a
    // repeated call carries on from there.
    if (!folderExists(p) && !createFolder(p)) throw EFileError("Cannot create the folder '" + p + "'");
  }
  return f;
}

std::string TSettings::_resolveOutputPath(const std::string& text) const {
  bool marker = asciiUpper(text) == "$DEFAULT";
  bool missing = !marker && !text.empty() && !folderExists(text);
  // An existing folder is answered as written, without adding a trailing "/".
  if (!marker && !text.empty() && !missing) return text;
  std::string result;
  // An empty text and the marker reach this fallback silently, a missing folder with a warning.
  // Without a package folder the profile's Documents/ is used, and the result is "" when there is
  // no profile either.
  if (folderExists(packageFolder_)) {
    result = packageFolder_ + "output/";
  } else {
    std::string profile = profileFolder();
    if (!profile.empty()) result = backSlash(profile) + "Documents/";
  }
  if (missing) g_exclamation("Output folder '%s' does not exists, using '%s'", text, result);
  return result;
}

std::string TSettings::_resolveLogPath(const std::string& text) const {
  std::string upper = asciiUpper(text);
  // The marker counts only at the start; any other text is used as it stands.
  if (upper.rfind("$DEFAULT", 0) != 0) return text;
  bool inPackage = !packageFolder_.empty() && folderExists(packageFolder_);
  if (upper == "$DEFAULT") return inPackage ? packageFolder_ + "logs/" : homeFolder_ + "logs/" + "morvik.log";
  // "$DEFAULT\day.log" is the form a configuration written elsewhere may carry.
  return toSlashes(replaceMarker(text, inPackage ? packageFolder_ + "logs" : homeFolder_ + "logs"));
}

std::shared_ptr<TSettings> initLibrarySettings(const std::string& packageFolder, LogOut logMode,
                                               std::int32_t timeLimit) {
  auto settings = std::make_shared<TSettings>(packageFolder, logMode, timeLimit);
  g_settings = settings;
  // g_log receives null when the settings were built without a log, as with the Quiet mode.
  g_log = settings->log();
  return settings;
}

void releaseLibrarySettings() {
  g_settings.reset();
  g_log.reset();
}
