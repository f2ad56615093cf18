/*
 * Reads the log switches, log target, thread count and output path out of the configuration JSON.
 * The text form first passes through the lenient-JSON step and a parse, and a result that is not
 * an object is refused. The file form adds the check for a missing file, and the log part takes an
 * already parsed root, so it can be used without the rest.
 */
#include "editor/core/confsettings.h"

#include <nlohmann/json.hpp>

#include "commons/files.h"
#include "commons/lenientjson.h"
#include "commons/platform.h"
#include "commons/textutil.h"

namespace {

void resetSwitches(TConfSettings& conf) {
  conf.log.info = conf.log.warnings = conf.log.startEnd = conf.log.autoClear = false;
}

// A member that is absent or of another type leaves the target alone: "info": 1 does not switch
// info on.
void takeBool(const nlohmann::json& o, const char* key, bool& to) {
  auto it = o.find(key);
  if (it != o.end() && it->is_boolean()) to = it->get<bool>();
}

void takeText(const nlohmann::json& o, const char* key, std::string& to) {
  auto it = o.find(key);
  if (it != o.end() && it->is_string()) to = it->get<std::string>();
}

}  // namespace

void g_readLogSettings(const nlohmann::json& root, TLogSettings& log) {
  auto o = root.find("log");
  // A "log" that exists but is not an object also falls through to "logs".
  if (o == root.end() || !o->is_object()) o = root.find("logs");
  if (o == root.end() || !o->is_object()) return;
  auto out = o->find("out");
  if (out != o->end() && out->is_string()) {
    const std::string v = asciiLower(out->get<std::string>());
    // The comparison is on lowered text, so "STDOUT" means standard output; an unknown word
    // selects File, while a missing or non-text "out" keeps the earlier value.
    log.out = v == "quiet" ? ELogOut::Quiet : v == "stdout" ? ELogOut::StandardOutput : ELogOut::File;
  }
  takeBool(*o, "info", log.info);
  takeBool(*o, "warnings", log.warnings);
  takeBool(*o, "start-end", log.startEnd);
  takeBool(*o, "auto-clear", log.autoClear);
  takeText(*o, "path", log.path);
}

bool g_readConfJsonText(const std::string& text, TConfSettings& conf) {
  // With exceptions off a syntax error yields a discarded value, which is tested before conf is
  // touched.
  nlohmann::json root = nlohmann::json::parse(lenientJsonText(text), nullptr, false);
  if (root.is_discarded() || !root.is_object()) return false;
  // Switches and threads go back to their defaults first, so a member deleted from the file does
  // not survive from an earlier reading into the same conf.
  resetSwitches(conf);
  conf.threads = "1";
  g_readLogSettings(root, conf.log);
  auto threads = root.find("threads");
  // The count may be a number or a text: 4 becomes "4", a text is taken as written by the next
  // step, and 2.5 matches neither and leaves "1".
  if (threads != root.end() && threads->is_number_integer()) conf.threads = std::to_string(threads->get<long long>());
  takeText(root, "threads", conf.threads);
  takeText(root, "pathout", conf.pathOut);
  return true;
}

bool g_readConfJson(const std::string& file, TConfSettings& conf) {
  if (!fileExists(file)) {
    resetSwitches(conf);
    conf.threads = "1";
    return false;
  }
  return g_readConfJsonText(getFileContents(file), conf);
}
