// The editor's settings file and configuration: any bytes read as Folvane.ini (then
// written and read again, which must give the same text) and as .conf.json, by the
// window and by the settings dialog, whose Save never writes over a file it could not read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <unistd.h>

#include "commons/files.h"
#include "commons/platform.h"
#include "editor/core/confcopy.h"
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

  static const std::string home = [] {
    const std::string h = "/tmp/fuzz_settings_file." + std::to_string(getpid()) + "/";
    createFolder(h);
    return h;
  }();
  if (!writeFileReplacing(home + ".conf.json", bytes)) return 0;
  TConfCopy copy(home);
  if (!copy.Open()) return 0;
  SConfValues values;
  copy.Fill(values);
  values.pathOut.clear();  // no folders made from fuzzed text
  const std::string error = copy.Save(values);
  if (!copy.ParseError().empty() && getFileContents(home + ".conf.json") != bytes) __builtin_trap();
  if (error.empty() && copy.ParseError().empty() && !g_readConfJsonText(getFileContents(home + ".conf.json"), conf))
    __builtin_trap();
  copy.Close();
  return 0;
}
