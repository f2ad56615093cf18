// What the Format command reads of a document: any bytes as the document, the output
// name taken from it (which must stay a file in the output folder), its frames and tags.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "commons/platform.h"
#include "editor/core/framesmenu.h"
#include "editor/core/hashtags.h"
#include "editor/core/outputname.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string file = "/tmp/fuzz_format_document." + std::to_string(getpid()) + ".xml";
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (!writeFileReplacing(file, bytes)) return 0;
  const SOutputElement output = g_outputElement(file);
  const std::string folder = "/out/";
  const std::string pdf = g_outputPdfName(folder, output.name, file, SLocalTime{2026, 3, 8, 0, 0, 0});
  if (pdf.compare(0, folder.size(), folder) != 0 || pdf.find('/', folder.size()) != std::string::npos)
    __builtin_trap();
  (void)g_outputKind(output.formats);
  for (const SFrameItem& item : g_frameItems(file))
    if (item.caption.empty()) __builtin_trap();
  const std::string tags(bytes.substr(0, std::min<std::size_t>(bytes.size(), 16)));
  (void)g_documentMatchesTags(file, tags, size % 2 == 0);
  (void)g_splitTags(std::string(bytes), true);
  return 0;
}
