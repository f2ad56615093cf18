// The hyphenation pattern reader: any JSON text as a language's pattern file. A file is
// refused or read; a file that was read hyphenates words without reading or writing
// outside its tables, whatever lengths it declares.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "pdf/document/files.h"
#include "pdf/hyphenation/hyphenator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  g_files = std::make_unique<TFiles>();
  g_files->addFile(std::make_unique<TPDFFile>("fz.json", "HYPHENATION", TBuffer(text)));
  THyphenator h("fz");
  if (h.initialize()) {
    static const char* words[] = {"hyphenation", "aba", "ABA", "", "\xC3\x84rger", "a",
                                  "incomprehensibilities-and-more-incomprehensibilities-and-more-a",
                                  "incomprehensibilities-and-more-incomprehensibilities-and-more"};
    for (const char* w : words) {
      (void)h.getHyphensIndexesByWord(w);
      (void)h.hyphenWord(w);
    }
    // Words of the file's own characters reach deep into its trie.
    (void)h.getHyphensIndexesByWord(std::string(text.substr(0, 62)));
  }
  g_files.reset();
  return 0;
}
