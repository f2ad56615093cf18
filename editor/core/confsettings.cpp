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

void takeBool(const nlohmann::json& o, const char* key, bool& to) {
  auto it = o.find(key);
  if (it != o.end() && it->is_boolean()) to = it->get<bool>();
}

void takeText(const nlohmann::json& o, const char* key, std::string& to) {
  auto it = o.find(key);
  if (it != o.end() && it->is_string()) to = it->get<std::string>();
}

}  // namespace

bool g_readConfJsonText(const std::string& text, TConfSettings& conf) {
  nlohmann::json root = nlohmann::json::parse(lenientJsonText(text), nullptr, false);
  if (root.is_discarded() || !root.is_object()) return false;
  resetSwitches(conf);
  conf.threads = "1";
  auto log = root.find("log");
  if (log == root.end() || !log->is_object()) log = root.find("logs");
  if (log != root.end() && log->is_object()) {
    auto out = log->find("out");
    if (out != log->end() && out->is_string()) {
      const std::string v = asciiLower(out->get<std::string>());
      conf.log.out = v == "quiet" ? ELogOut::Quiet : v == "stdout" ? ELogOut::StandardOutput : ELogOut::File;
    }
    takeBool(*log, "info", conf.log.info);
    takeBool(*log, "warnings", conf.log.warnings);
    takeBool(*log, "start-end", conf.log.startEnd);
    takeBool(*log, "auto-clear", conf.log.autoClear);
    takeText(*log, "path", conf.log.path);
  }
  auto threads = root.find("threads");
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
