// The dynamic symbols of the built LibMorvikPdf.so are exactly its C interface.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "tests/support/testutil.h"

extern char** environ;

namespace {

// Runs a program with an argument vector (no shell), its standard output into a file.
std::string outputOf(std::vector<std::string> args, const std::string& file) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return "";
  int status = 0;
  waitpid(pid, &status, 0);
  return readFile(file);
}

}  // namespace

TEST(Symbols, ExactlyTheInterface) {
  TempDir dir;
  std::string out = outputOf({"nm", "-D", "--defined-only", std::string(MORVIK_OUT_DIR) + "LibMorvikPdf.so"},
                             dir / "nm.txt");
  ASSERT_FALSE(out.empty());
  std::set<std::string> names;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string address, kind, name;
    fields >> address >> kind >> name;
    if (!name.empty()) names.insert(name);
  }
  const std::set<std::string> expected = {"libpdf_init",
                                          "libpdf_processXMLData",
                                          "libpdf_setFontsLibHandler",
                                          "libpdf_setImageLibHandler",
                                          "libpdf_setPEXLibHandler",
                                          "libpdf_isRelease",
                                          "libpdf_resetResources",
                                          "lib_setCallbackOnStatusProc",
                                          "g_onCallbackProc",
                                          "g_xmlCallbackSchemaError",
                                          "lib_uninit"};
  EXPECT_EQ(names, expected);
}
