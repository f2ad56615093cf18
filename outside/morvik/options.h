#pragma once
// The command line of morvik.
#include <cstdint>
#include <string>
#include <vector>

struct SOptions {
  std::vector<std::string> documents;  // the XML files to format, in turn
  std::string output;       // -o: where the PDF goes; "" leaves it in the output folder
  std::string package;      // --package: "" means the document's folder
  std::int32_t timeLimit = -1;  // seconds; negative keeps the configuration's
  bool validate = true;
  bool quiet = false;
  bool verbose = false;
  bool progress = false;    // progress lines even when stderr is no terminal
  // Scan the system's font folders again into the home's fonts catalogue.
  bool refreshFonts = false;
  bool createConf = false;  // write the default configuration into a home without one
  bool help = false;
  bool version = false;
  // The editor's form ("--pdf -i FILE ..."): messages go to standard output, which the
  // editor reads.
  bool editorForm = false;
  // A package folder after -i: the documents chosen by these hash tags ("" takes every
  // document), "and" needing every tag and "or" any, up to threadCount at once.
  std::string tags;
  std::string tagsMode;
  std::string threads;       // as given: digits, or "max" in any letter case
  unsigned threadCount = 0;  // 0 when --threads was not given
};

// Reads the arguments after the program name. false with the reason in error.
bool parseOptions(const std::vector<std::string>& args, SOptions& options, std::string& error);

// The text of --help.
std::string usageText();
// The text of --version: the product and its build.
std::string versionText();
