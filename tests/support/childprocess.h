#pragma once
// Runs a program from an argument vector (never a shell) and collects what it writes.
#include <string>
#include <vector>

struct SChildResult {
  int exitCode = -1;  // -1 when it could not start or did not exit normally
  std::string out;    // standard output
  std::string err;    // standard error
};

// argv[0] is searched on PATH when it has no "/".
SChildResult runChild(const std::vector<std::string>& argv);
