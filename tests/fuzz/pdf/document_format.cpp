// Whole formatting of a document with the standard fonts only (see documentformat.h). What
// must never happen is a crash, or a hang the time limit cannot end.
#include "tests/fuzz/pdf/documentformat.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzdoc::initialize(R"({"catalog":{}})", {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzdoc::format(data, size);
  return 0;
}
