// Writes the JSON pattern file of a language from a libhyphen dictionary:
//   hyphendic2json INPUT.dic OUTPUT.json
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "tools/hyphendic/dicpatterns.h"

// Exit status is 2 for wrong usage and 1 for a failed read, conversion or write.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: hyphendic2json INPUT.dic OUTPUT.json\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << argv[1] << ": cannot be read\n";
    return 1;
  }
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  try {
    // Conversion finishes before the output is opened and truncated, so a rejected dictionary
    // leaves an existing output file as it was.
    const SDicConversion c = convertHyphenDic(bytes);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << c.json;
    // Closing flushes the buffer, so the test below also catches errors that show up only then,
    // such as a full disk.
    out.close();
    if (!out) {
      std::cerr << argv[2] << ": cannot be written\n";
      return 1;
    }
    std::cout << argv[2] << ": " << c.patterns << " patterns; skipped " << c.nonStandard << " non-standard, "
              << c.withoutValue << " without a value\n";
  } catch (const std::exception& e) {
    std::cerr << argv[1] << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}
