// The editor's settings file and configuration: any bytes read as Folvane.ini (then
// written and read again, which must give the same text) and as .conf.json.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "editor/core/confsettings.h"
#include "editor/core/inifile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const TIniFile ini = TIniFile::Parse(bytes);
  const std::string text = ini.Text();
  if (TIniFile::Parse(text).Text() != text) __builtin_trap();
  (void)ini.ReadInteger("MainForm", "Left", 0);
  (void)ini.ReadBool("App", "FirstStart", true);
  TConfSettings conf;
  g_readConfJsonText(std::string(bytes), conf);
  return 0;
}
