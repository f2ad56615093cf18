// Writes the manuals' generated parts at build time:
//   manualgen properties OUT                      the property pages (style engine's help)
//   manualgen elements SCHEMA EXAMPLES OUT        the element pages (schema, element table)
//   manualgen listing SOURCE OUT                  a file shown as code
//   manualgen splice DOCUMENT FRAGMENTS OUT       the document with its fragments in place
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

#include "docs/product/generator/elementpages.h"
#include "docs/product/generator/propertypages.h"
#include "docs/product/generator/splice.h"

namespace {

void write(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) throw std::runtime_error("cannot write '" + path + "'");
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  try {
    if (mode == "properties" && argc == 3) write(argv[2], g_propertyPages());
    else if (mode == "elements" && argc == 5) write(argv[4], g_elementPages(argv[2], argv[3]));
    else if (mode == "listing" && argc == 4) write(argv[3], g_listingFragment(argv[2]));
    else if (mode == "splice" && argc == 5) g_spliceFragments(argv[2], argv[3], argv[4]);
    else {
      std::fprintf(stderr, "usage: manualgen properties OUT | elements SCHEMA EXAMPLES OUT | listing SOURCE OUT | "
                           "splice DOCUMENT FRAGMENTS OUT\n");
      return 2;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "manualgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
