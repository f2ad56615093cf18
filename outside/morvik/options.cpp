/*
 * Turns the program's arguments into an SOptions and supplies the texts for help and version.
 * parseOptions walks the arguments once from left to right, storing flags directly and passing
 * numeric values to readSeconds or readThreads, which judge the text while parseOptions words the
 * error. Checks that need the whole line, such as a missing document, run after the walk. Nothing
 * here looks at the file system, so a path that parses may still fail later.
 */
#include "outside/morvik/options.h"

#include <charconv>
#include <limits>

#include "commons/buildinfo.h"
#include "commons/platform.h"
#include "commons/product.h"
#include "commons/textutil.h"

namespace {

// from_chars reports how far it read, and the whole text must be used up: "10" gives 10, while
// "10s" stops at the s and is refused. "-5" parses but fails the sign test, and 2147483648 comes
// back as out of range. A refused value leaves into as it was.
bool readSeconds(const std::string& text, std::int32_t& into) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value < 0) return false;
  into = value;
  return true;
}

// A whole number from 1, or "max" (the configuration's "threads" may say MAX) for the
// processor count.
bool readThreads(const std::string& text, unsigned& into) {
  if (asciiLower(text) == "max") {
    into = processorCount();
    return true;
  }
  // Four characters at most keep std::stoul well inside its range, so the largest count is 9999.
  // Leading zeros use up the four: "0008" gives 8, "00008" is refused.
  if (text.empty() || text.size() > 4) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  // "0" passes the digit test and is stored before the return value refuses it, so into means
  // something only after true.
  into = static_cast<unsigned>(std::stoul(text));
  return into > 0;
}

}  // namespace

// One literal built from adjacent pieces, so each output line needs its own \n and is wrapped by
// hand. Options and defaults are spelled out here separately from parseOptions: a change there
// must be repeated in this text.
std::string usageText() {
  return "Usage: morvik DOCUMENT.xml [DOCUMENT.xml ...] [-o OUT.pdf] [options]\n"
         "Formats XML documents with their style sheets into PDF files.\n"
         "\n"
         "A document's folder is its package: the PDF goes to its output/ folder; the\n"
         "folders logs/, output/ and resources/ are made when missing, and nothing else\n"
         "is needed: without resources/morvik.xsd the document is checked against the\n"
         "schema installed with morvik, without a fonts catalogue (resources/fonts/\n"
         "catalog.json) the home's serves, which morvik fills from the system's font\n"
         "folders the first time it is missing, and hyphenation patterns\n"
         "(resources/hyphenation/LANG.json) are the package's, else the home's, else\n"
         "those installed with morvik. The configuration is read from the\n"
         "package home (MORVIK_HOME, else ~/Morvik), which is made, with a default\n"
         "configuration, when it does not exist. Each path written is reported on\n"
         "standard error. Several documents are formatted in turn, each in its own\n"
         "package unless --package names one; a failed one does not stop the others.\n"
         "\n"
         "Options:\n"
         "  -o, --output PATH       move the PDF to PATH (a file, or an existing folder;\n"
         "                          with several documents, a folder)\n"
         "  -p, --package FOLDER    the package folder, when it is not the document's\n"
         "  -t, --time-limit SECS   stop after SECS seconds (0: no limit); the limit covers\n"
         "                          measuring and drawing: out of time while measuring,\n"
         "                          no PDF is written; while drawing, the PDF is written\n"
         "                          with its late pages blank (exit status 4);\n"
         "                          default: the configuration's \"time-limit\" (10)\n"
         "      --no-validate       do not check the document against the schema\n"
         "  -q, --quiet             no progress and no report of the path written;\n"
         "                          warnings and errors are still shown\n"
         "  -v, --verbose           show the library's information lines as well\n"
         "      --progress          show progress even when standard error is no terminal\n"
         "      --refresh-fonts     scan the system's font folders again into the home's\n"
         "                          fonts catalogue (no document needed)\n"
         "      --create-conf       write the default configuration into the package\n"
         "                          home when it has none (no document needed)\n"
         "  -h, --help              show this text\n"
         "      --version           show the product and its build\n"
         "\n"
         "The editor's form, whose messages go to standard output:\n"
         "  morvik --pdf -i DOCUMENT.xml\n"
         "  morvik --pdf -i PACKAGE/ [-tags-mode and|or --tags TAGS] [--threads N|max]\n"
         "A package folder has its documents formatted, each as by the first form in a\n"
         "morvik of its own, and their lines passed on whole, document after document.\n"
         "Its documents are the .xml files directly in it whose root element is document;\n"
         "with --tags, those whose <tags> hold every tag of TAGS (-tags-mode and) or any\n"
         "(-tags-mode or, the default), and none tagged #todo, #ignore or #skip. TAGS are\n"
         "separated by blanks, with or without their \"#\". --threads formats up to N\n"
         "documents at once (max: as many as there are processors; default 1). Each\n"
         "document ends in one line, \"morvik: wrote PDF\" or why it failed; a package\n"
         "with no document chosen says so. -o and --package do not go with a package.\n"
         "\n"
         "Exit status: 0 when this run wrote the PDF; 1 on a configuration or\n"
         "installation problem; 2 on a usage error; 3 when the document failed and no PDF\n"
         "was written; 4 when the PDF was written incomplete (the time limit ran out while\n"
         "drawing). With several documents, the worst of theirs: 1, then 3, then 4;\n"
         "a package with no document chosen: 0; a package folder that does not exist: 3.\n";
}

std::string versionText() {
  return std::string("morvik (") + g_mainProductName() + ") Build: " + MORVIK_BUILD + " - " + MORVIK_BUILD_DATE +
         " " + MORVIK_BUILD_TIME + "\n";
}

// Results go straight into o, so after false it still holds what was read before the fault. A
// repeated option overwrites the earlier value ("-t 5 -t 9" leaves 9), while document names add up
// in the order given.
bool parseOptions(const std::vector<std::string>& args, SOptions& o, std::string& error) {
  bool onlyFiles = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the option's value and moves i past it, so the loop does not read
    // it again. It is taken whatever it looks like: "-o -q" makes "-q" the output path. a still
    // refers to the option after the step, so the second message quotes the right word.
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) {
        error = "option '" + a + "' needs a value";
        return false;
      }
      into = args[++i];
      if (into.empty()) {
        error = "option '" + a + "' needs a value that is not empty";
        return false;
      }
      return true;
    };
    auto document = [&](const std::string& name) {
      o.documents.push_back(name);
      return true;
    };
    // The test for empty must come before a[0] is looked at. A lone "-" counts as a document name,
    // and after "--" so does each later argument: "-- -x.xml" names the file "-x.xml".
    if (onlyFiles || a.empty() || a[0] != '-' || a == "-") {
      if (a.empty()) {
        error = "an empty document name";
        return false;
      }
      if (!document(a)) return false;
    } else if (a == "--") {
      onlyFiles = true;
    } else if (a == "-h" || a == "--help") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "-o" || a == "--output") {
      if (!value(o.output)) return false;
    } else if (a == "-p" || a == "--package") {
      if (!value(o.package)) return false;
    } else if (a == "-t" || a == "--time-limit") {
      std::string text;
      if (!value(text)) return false;
      if (!readSeconds(text, o.timeLimit)) {
        // Text made of digits alone can fail in readSeconds only by being too large, so
        // 99999999999 gets the message with the maximum, while "1.5" and "-5" get the one about
        // the form.
        const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
        error = digits ? "the time limit '" + text + "' is more seconds than can be told apart: at most " +
                             std::to_string(std::numeric_limits<std::int32_t>::max()) + ", or 0 for none"
                       : "the time limit must be a whole number of seconds, 0 or more, not '" + text + "'";
        return false;
      }
    } else if (a == "--no-validate") {
      o.validate = false;
    } else if (a == "-q" || a == "--quiet") {
      o.quiet = true;
    } else if (a == "-v" || a == "--verbose") {
      o.verbose = true;
    } else if (a == "--refresh-fonts") {
      o.refreshFonts = true;
    } else if (a == "--create-conf") {
      o.createConf = true;
    } else if (a == "--progress") {
      o.progress = true;
    } else if (a == "--pdf") {
      o.editorForm = true;
    } else if (a == "-i") {
      std::string name;
      // -i is enough to select the editor's form, with or without --pdf. The name joins the same
      // list as plain arguments, which lets the count check after the loop catch "-i a.xml b.xml".
      if (!value(name) || !document(name)) return false;
      o.editorForm = true;
    } else if (a == "-tags-mode" || a == "--tags-mode") {
      if (!value(o.tagsMode)) return false;
      // Compared exactly, so "AND" is refused, unlike the thread count's "MAX".
      if (o.tagsMode != "and" && o.tagsMode != "or") {
        error = "the tags mode is 'and' or 'or', not '" + o.tagsMode + "'";
        return false;
      }
    } else if (a == "--tags") {
      if (!value(o.tags)) return false;
    } else if (a == "--threads") {
      if (!value(o.threads)) return false;
      if (!readThreads(o.threads, o.threadCount)) {
        error = "the thread count must be a whole number from 1, or max, not '" + o.threads + "'";
        return false;
      }
    } else {
      // Options are matched as whole words, so joined forms such as "-qv" or "--output=x.pdf" end
      // up here.
      error = "unknown option '" + a + "'";
      return false;
    }
  }
  // Help and version need no document, so they skip the checks below; a faulty option anywhere on
  // the line has already returned false by now.
  if (o.help || o.version) return true;
  if (o.documents.empty() && !o.refreshFonts && !o.createConf) {
    error = "no document given";
    return false;
  }
  if (o.editorForm && o.documents.size() > 1) {
    error = "the editor's form takes one document ('" + o.documents[0] + "' and '" + o.documents[1] + "')";
    return false;
  }
  if (o.quiet && o.progress) {
    error = "--quiet and --progress exclude each other";
    return false;
  }
  return true;
}
