// Writes a file as standard base64 text, in lines of 72 characters each ended by a line
// feed, as the lines of a C++ string literal: the build embeds resource files this way,
// so the library and the tree always hold the same text.
//   embedtext_gen INPUT OUTPUT
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "commons/core/encoding.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: embedtext_gen INPUT OUTPUT\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "embedtext_gen: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string text = base64Encode(bytes);
  constexpr std::size_t kLine = 72;
  std::ostringstream out;
  out << "// Generated from " << argv[1] << " by embedtext_gen; do not edit.\n";
  if (text.empty()) out << "\"\"\n";
  for (std::size_t at = 0; at < text.size(); at += kLine) out << '"' << text.substr(at, kLine) << "\\n\"\n";
  // Written only when it changed, so an unchanged resource rebuilds nothing.
  std::ifstream old(argv[2], std::ios::binary);
  const std::string before((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
  if (old && before == out.str()) return 0;
  old.close();
  std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
  file << out.str();
  file.close();
  if (!file) {
    std::fprintf(stderr, "embedtext_gen: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
