#pragma once
// What the editor takes from the package home's .conf.json.
#include <nlohmann/json_fwd.hpp>

#include <string>

enum class ELogOut { NotGiven = 0, File = 1, StandardOutput = 2, Quiet = 3 };

struct TLogSettings {
  ELogOut out = ELogOut::NotGiven;
  bool info = false;
  bool warnings = false;
  bool startEnd = false;
  bool autoClear = false;
  std::string path;
};

struct TConfSettings {
  TLogSettings log;
  std::string threads = "1";
  std::string pathOut;
};

// The log members of a parsed configuration, from "log" as the libraries read them, else
// from "logs"; each member only when present.
void g_readLogSettings(const nlohmann::json& root, TLogSettings& log);
// Reads the configuration text (the libraries' lenient JSON, "#" comments allowed) into
// conf. The log settings come from "log", as the libraries read them, else from "logs".
// Text that does not parse leaves conf as it was and returns false.
bool g_readConfJsonText(const std::string& text, TConfSettings& conf);
// The file; a missing one resets only the switches and the thread count.
bool g_readConfJson(const std::string& file, TConfSettings& conf);
