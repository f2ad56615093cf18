#pragma once
// A package in a temporary folder that is also the package home: the folder layout, a
// configuration that logs everything to logs/morvik.log, and the document schema.
#include <string>

#include "commons/platform.h"
#include "tests/support/testutil.h"

inline const char* kPackageConf =
    R"({"log": {"out": "file", "info": true, "warnings": true, "start-end": true, "auto-clear": false,)"
    R"( "path": "$DEFAULT"}, "pathout": "$DEFAULT", "time-limit": 10})";

inline std::string schemaCopy() { return std::string(MORVIK_OUT_DIR) + "resources/morvik.xsd"; }

struct SPackage {
  TempDir home;
  TempDir profile;
  EnvGuard morvikHome{"MORVIK_HOME", home.path().c_str()};
  EnvGuard userProfile{"USERPROFILE", profile.path().c_str()};
  EnvGuard homeVar{"HOME", profile.path().c_str()};

  explicit SPackage(const std::string& conf = kPackageConf, bool withSchema = true) {
    for (const char* sub : {"logs", "output", "resources", "resources/fonts", "resources/hyphenation",
                            "resources/images", "resources/pdf", "resources/profiles", "resources/xml"})
      home.mkdir(sub);
    home.write(".conf.json", conf);
    if (withSchema) home.write("resources/morvik.xsd", readFile(schemaCopy()));
  }
  const std::string& path() const { return home.path(); }
  std::string log() const { return fileExists(home / "logs/morvik.log") ? readFile(home / "logs/morvik.log") : ""; }
  std::string write(const std::string& rel, const std::string& text) const { return home.write(rel, text); }
};

// A document around the given top-level content, with its own frame unless told.
inline std::string documentXml(const std::string& body, const std::string& rootAttrs = "") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document" + rootAttrs + ">\n" + body + "\n</document>\n";
}
