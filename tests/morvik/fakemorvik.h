#pragma once
// morvik copied into a folder beside the stand-in formatting library (fake/fakepdf.cpp),
// which does what each document's text says.
#include <string>

#include "commons/platform.h"
#include "tests/support/testutil.h"

// The program to run, or "" when the copies could not be made.
inline std::string g_fakeMorvik(const TempDir& bin) {
  const std::string program = bin / "morvik";
  if (!copyFileKeep(std::string(MORVIK_OUT_DIR) + "morvik", program)) return "";
  if (!copyFileKeep(MORVIK_FAKE_PDF, bin / "LibMorvikPdf.so")) return "";
  return program;
}
