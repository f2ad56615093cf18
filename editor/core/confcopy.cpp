/*
 * Edits a configuration file through a working copy beside it. Open makes the copy and parses it,
 * Fill hands the known settings to the caller, Save writes them to the copy and then over the
 * configuration, and Close removes the copy. The parsed root and the parse error are kept between
 * these calls: the root carries settings the caller doesn't know, and the error blocks saving.
 */
#include "editor/core/confcopy.h"

#include <cmath>
#include <cstdint>
#include <filesystem>

#include "commons/files.h"
#include "commons/lenientjson.h"
#include "commons/platform.h"
#include "commons/textutil.h"

namespace {

void takeText(const nlohmann::json& o, const char* key, std::string& to) {
  auto it = o.find(key);
  if (it != o.end() && it->is_string()) to = it->get<std::string>();
}

// A value that is missing, of another type or outside the int range, such as 2147483648, leaves
// the target as it was.
void takeInt(const nlohmann::json& o, const char* key, int& to) {
  auto it = o.find(key);
  if (it != o.end() && it->is_number_integer()) {
    const long long v = it->get<long long>();
    if (v >= INT32_MIN && v <= INT32_MAX) to = static_cast<int>(v);
  }
}

const char* outText(ELogOut out) { return out == ELogOut::Quiet ? "quiet" : out == ELogOut::StandardOutput ? "stdout" : "file"; }

}  // namespace

TConfCopy::TConfCopy(std::string home) : home_(backSlash(home)) {}

bool TConfCopy::HasCopy() const { return fileExists(CopyPath()); }

// False means there is no configuration or it couldn't be copied. Unreadable or malformed content
// still returns true, as the copy exists; the reason is kept for Save.
bool TConfCopy::Open() {
  root_.reset();
  parseError_.clear();
  if (!fileExists(ConfPath()) || !copyFileKeep(ConfPath(), CopyPath())) return false;
  std::string text;
  try {
    text = getFileContents(CopyPath());
  } catch (const std::exception& e) {
    parseError_ = e.what();
    return true;
  }
  try {
    nlohmann::json root = nlohmann::json::parse(lenientJsonText(text));
    if (root.is_object())
      root_ = std::move(root);
    else
      parseError_ = std::string("the configuration is not a JSON object but ") + root.type_name();
  } catch (const std::exception& e) {
    parseError_ = e.what();
  }
  return true;
}

// Only settings found with a fitting type are overwritten, so the caller puts the defaults into v
// first.
void TConfCopy::Fill(SConfValues& v) const {
  if (!root_) return;
  const nlohmann::json& root = *root_;
  g_readLogSettings(root, v.log);
  takeText(root, "pathout", v.pathOut);
  auto scale = root.find("scale-small-caps");
  if (scale != root.end() && scale->is_number()) v.scaleSmallCaps = scale->get<double>();
  auto threads = root.find("threads");
  // The thread count may be a number or a string: 4 becomes "4" here, and a string is taken by the
  // next line.
  if (threads != root.end() && threads->is_number_integer()) v.threads = std::to_string(threads->get<long long>());
  takeText(root, "threads", v.threads);
  takeInt(root, "mem-opt-on-every-page", v.memOpt);
  takeInt(root, "time-limit", v.timeLimit);
}

// Returns an error text, or an empty one on success and also when there is no copy to save to.
std::string TConfCopy::Save(const SConfValues& v) const {
  if (!HasCopy()) return "";
  if (!parseError_.empty())
    return "The settings are not saved: \"" + ConfPath() + "\" could not be read (" + parseError_ +
           "), and saving would lose every setting this dialog does not show.";
  // Starting from the parsed root keeps the keys that aren't set below.
  nlohmann::json root = root_ ? *root_ : nlohmann::json::object();
  root.erase("logs");  // earlier files named it so; the libraries read "log"
  const TLogSettings& log = v.log;
  root["log"] = {{"out", outText(log.out)},      {"info", log.info},           {"warnings", log.warnings},
                 {"start-end", log.startEnd},    {"auto-clear", log.autoClear}, {"path", log.path}};
  root["pathout"] = v.pathOut;
  // JSON has no NaN or infinity; the library would write null for them.
  root["scale-small-caps"] = std::isfinite(v.scaleSmallCaps) ? v.scaleSmallCaps : 0.75;
  root["threads"] = v.threads;
  root["mem-opt-on-every-page"] = v.memOpt;
  root["time-limit"] = v.timeLimit;
  // "$DEFAULT" stands for the package's own folder: no folder of that name is made.
  if (!v.pathOut.empty() && asciiUpper(v.pathOut) != "$DEFAULT" && !folderExists(v.pathOut)) {
    // The error code keeps a failure from throwing; it isn't reported, and the settings are saved
    // all the same.
    std::error_code ec;
    std::filesystem::create_directories(v.pathOut, ec);
  }
  // Invalid UTF-8 in a path is replaced, where the default handler would throw.
  const std::string text = root.dump(3, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  // The copy goes first: if writing it fails, the configuration is still untouched.
  if (!writeFileReplacing(CopyPath(), text)) return "The file \"" + CopyPath() + "\" could not be written";
  if (!copyFileKeep(CopyPath(), ConfPath())) return "The file \"" + ConfPath() + "\" could not be written";
  return "";
}

// After this Save does nothing until Open has made a new copy.
void TConfCopy::Close() const {
  if (pathExists(CopyPath())) removeFile(CopyPath());
}
