#pragma once
// A made document formatted by the built morvik in a package folder of its own, and the
// layout check of the PDF it wrote.
#include <string>
#include <vector>

#include "tests/layout/documentmaker.h"
#include "tests/support/testutil.h"

// Writes the package into folder (which must exist, ending in "/"), formats it and checks
// the PDF; returns the faults, the formatter's failure among them.
std::vector<std::string> g_formatAndCheck(const SMadeDocument& doc, const std::string& folder);

// The built morvik (MORVIK_PROGRAM names another), and the folder of the files the package
// takes from the build.
std::string g_morvikProgram();

// A profile folder of its own for the runs of morvik while it stands: the package home
// morvik makes there is the default one, whatever the user's holds.
struct SOwnProfile {
  TempDir profile;
  EnvGuard home{"HOME", profile.path().c_str()};
  EnvGuard userProfile{"USERPROFILE", profile.path().c_str()};
  EnvGuard morvikHome{"MORVIK_HOME", nullptr};
};
