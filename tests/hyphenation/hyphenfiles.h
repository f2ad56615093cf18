#pragma once
// The resource registry and the process log of a hyphenation test: pattern files are
// registered by language, and the log lines are read back.
#include <memory>
#include <string>

#include "commons/log.h"
#include "commons/platform.h"
#include "pdf/document/files.h"
#include "tests/support/testutil.h"

// The pattern file the build converts from hyph_en_US.dic.
inline std::string builtPatternFile(const std::string& lang) {
  return std::string(MORVIK_OUT_DIR) + "resources/hyphenation/" + lang + ".json";
}

// A small Finnish file: the voikko method still needs a pattern file for its language.
inline const char* kFinnishPatterns =
    R"({"leftmin": 2, "rightmin": 2, "patternArrayLength": 4, "valueStoreLength": 3,)"
    R"( "patternChars": "a_", "patterns": {"2": "1a"}})";

class SHyphenationFiles {
public:
  SHyphenationFiles() : savedFiles_(std::move(g_files)), savedLog_(g_log) {
    g_files = std::make_unique<TFiles>();
    g_log = std::make_shared<TLog>(dir_.path(), dir_ / "process.log", LogOut::File, true, true, false, false, false);
  }
  ~SHyphenationFiles() {
    g_files = std::move(savedFiles_);
    g_log = savedLog_;
  }
  SHyphenationFiles(const SHyphenationFiles&) = delete;
  SHyphenationFiles& operator=(const SHyphenationFiles&) = delete;

  void add(const std::string& lang, const std::string& text) const {
    g_files->addFile(std::make_unique<TPDFFile>(lang + ".json", "HYPHENATION", TBuffer(std::string_view(text))));
  }
  void addBuilt(const std::string& lang) const { add(lang, readFile(builtPatternFile(lang))); }
  std::string log() const { return fileExists(dir_ / "process.log") ? readFile(dir_ / "process.log") : ""; }

private:
  TempDir dir_;
  std::unique_ptr<TFiles> savedFiles_;
  std::shared_ptr<TLog> savedLog_;
};
