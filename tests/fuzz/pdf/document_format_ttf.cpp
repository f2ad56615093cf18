// Whole formatting of a document whose catalogue holds a TrueType family ("Liberation
// Serif"), so that text in it is measured with the font's metrics and the font is subset
// and embedded when the file is assembled (see documentformat.h).
#include "tests/fuzz/pdf/documentformat.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string dir = MORVIK_FUZZ_FONTS "/";
  fuzzdoc::initialize(R"({"catalog":{"Liberation Serif":{"family":"Liberation Serif",)"
                      R"("normal":"LiberationSerif-Regular.ttf","bold":"LiberationSerif-Bold.ttf",)"
                      R"("italic":"LiberationSerif-Italic.ttf","bold-italic":"LiberationSerif-BoldItalic.ttf"}}})",
                      {dir + "LiberationSerif-Regular.ttf", dir + "LiberationSerif-Bold.ttf",
                       dir + "LiberationSerif-Italic.ttf", dir + "LiberationSerif-BoldItalic.ttf"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzdoc::format(data, size);
  return 0;
}
