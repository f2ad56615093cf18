// The files the packages and variables dialogs read: any bytes as a fonts catalogue, as
// an aliases file and as a variables file. What a variables file gives is written and
// must read back the same.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "commons/platform.h"
#include "editor/core/fontfamily.h"
#include "editor/core/variablesfiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string file = "/tmp/fuzz_dialog_files." + std::to_string(getpid()) + ".xml";
  static const std::string again = "/tmp/fuzz_dialog_files." + std::to_string(getpid()) + ".back.xml";
  if (!writeFileReplacing(file, std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
  std::vector<TFontFamily> families = g_readCatalog(file);
  g_applyAliases(families, file);
  for (const TFontFamily& f : families)
    if (f.Empty()) __builtin_trap();
  (void)g_aliasesJson(families);
  std::optional<TXmlFile> vars = g_readVariablesFile(file, nullptr);
  if (vars) {
    vars->path = again;
    if (!g_writeVariablesFile(*vars)) return 0;
    const std::optional<TXmlFile> back = g_readVariablesFile(again, nullptr);
    // Control characters other than tab and line breaks cannot be written: those values differ.
    bool plain = true;
    for (const TKeyVar& v : vars->vars)
      for (unsigned char c : v.id + v.value)
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') plain = false;
    if (!back || (plain && back->vars != vars->vars)) __builtin_trap();
  }
  return 0;
}
