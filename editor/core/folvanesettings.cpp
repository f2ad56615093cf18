/*
 * Carries the editor's state between the ini file and a settings object, and takes the start-up
 * decisions that follow from it. Read fills a fresh object, replacing missing or out-of-range
 * entries by designed values and dropping listed paths that no longer exist; Write stores the
 * object under the same sections and keys. A key changed in one must therefore be changed in the
 * other. Back-end, working folder and caption are worked out by free functions from the values
 * passed to them.
 */
#include "editor/core/folvanesettings.h"

#include <algorithm>

#include "commons/files.h"
#include "commons/platform.h"
#include "editor/core/paths.h"
#include "editor/core/secretstore.h"
#include "editor/core/ui.h"

namespace {

// The geometry passed in by value supplies the defaults, so each number missing from the file
// falls back on its own; without size, width and height keep the passed values.
TGeometry readGeometry(const TIniFile& ini, const char* section, TGeometry g, bool withSize = true) {
  g.left = ini.ReadInteger(section, "Left", g.left);
  g.top = ini.ReadInteger(section, "Top", g.top);
  if (withSize) {
    g.width = ini.ReadInteger(section, "Width", g.width);
    g.height = ini.ReadInteger(section, "Height", g.height);
  }
  return g;
}

void writeGeometry(TIniFile& ini, const char* section, const TGeometry& g, bool withSize = true) {
  ini.WriteInteger(section, "Left", g.left);
  ini.WriteInteger(section, "Top", g.top);
  if (withSize) {
    ini.WriteInteger(section, "Width", g.width);
    ini.WriteInteger(section, "Height", g.height);
  }
}

// Keys "0", "1", … up to the first missing or empty one; entries that fail the test are
// skipped without ending the walk, and each path is taken once.
template <class Test>
std::vector<std::string> readList(const TIniFile& ini, const char* section, Test exists) {
  // Because the walk ends at the first gap, keys 0, 1 and 3 yield two candidates and key 3 is not
  // reached.
  std::vector<std::string> out;
  for (int i = 0;; ++i) {
    const std::string v = ini.ReadString(section, std::to_string(i), "");
    if (v.empty()) break;
    if (exists(v) && std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
  }
  return out;
}

void writeList(TIniFile& ini, const char* section, const std::vector<std::string>& list) {
  // The old section goes first, since a shorter list would otherwise leave numbered keys behind:
  // after five entries, writing three would keep keys 3 and 4, and readList would bring them back.
  ini.EraseSection(section);
  for (std::size_t i = 0; i < list.size(); ++i) ini.WriteString(section, std::to_string(i), list[i]);
}

}  // namespace

TFolvaneSettings TFolvaneSettings::Read(const TIniFile& ini, const std::string& home, const TDesignedValues& d,
                                        const std::string& keyFile) {
  TFolvaneSettings s;
  s.firstStart = ini.ReadBool("App", "FirstStart", true);
  // On a first start any stored main position is ignored in favour of the designed one.
  s.main = s.firstStart ? d.main : readGeometry(ini, "MainForm", d.main);
  s.cssHeight = ini.ReadInteger("MainForm", "CssHeight", d.cssHeight);
  s.initialDir = ini.ReadString("MainForm", "InitialDir", backSlash(home));
  // Clamped here and again in Write, so neither a hand-edited file nor a value set in memory
  // leaves the range: 4 becomes 16 and 10000 becomes 8192.
  s.docBufferSize = std::clamp(ini.ReadInteger("MainForm", "DocBufferSize", 512), 16, 8192);
  s.autoFormat = ini.ReadBool("MainForm", "AutoFormat", false);
  s.cached = ini.ReadBool("MainForm", "Cached", true);
  s.sourceXml = ini.ReadString("MainForm", "SourceXml", "");
  s.cliLocation = ini.ReadString("CLIApp", "Location", "");
  s.cliInUse = ini.ReadBool("CLIApp", "InUse", false);
  s.remoteUrl = ini.ReadString("Remote", "Url", "");
  const std::string stored = ini.ReadString("Remote", "ApiKey", "");
  // A key that cannot be recovered is not fatal: remoteApiKey stays empty, a warning is logged and
  // the remaining settings are still read.
  if (auto key = g_unprotectSecret(stored, keyFile)) {
    s.remoteApiKey = *key;
  } else {
    g_editorLogWarning("The stored API key of the remote service could not be read; it must be entered again");
  }
  s.remoteApiExtract = ini.ReadString("Remote", "ApiExtract", "/package/extract");
  s.remoteApiInventory = ini.ReadString("Remote", "ApiInventory", "/package/inventory");
  s.remoteInUse = ini.ReadBool("Remote", "InUse", false);

  s.wizard.used = ini.ReadBool("NewDocWizardForm", "Used", false);
  // The wizard's size is neither read nor written; it comes from the designed values each time.
  s.wizard.geometry = readGeometry(ini, "NewDocWizardForm", d.wizard, false);
  s.packageFormat.used = ini.ReadBool("PackageFormatForm", "Used", false);
  s.packageFormat.geometry = readGeometry(ini, "PackageFormatForm", d.packageFormat);
  s.preview.used = ini.ReadBool("PdfPreviewForm", "Used", false);
  s.preview.geometry = readGeometry(ini, "PdfPreviewForm", d.preview);
  const int size = ini.ReadInteger("PdfPreviewForm", "Size", d.previewSize);
  // A size outside 0 to 3 is replaced by the designed one instead of being moved to the nearest
  // bound.
  s.previewSize = (size >= 0 && size <= 3) ? size : d.previewSize;
  s.previewZoom = ini.ReadString("PdfPreviewForm", "Zoom", "100 %");
  TGeometry logDefault = d.log;
  // The log window's default place depends on the main window, so s.main must be read before this:
  // a main window at 100, 50 puts it at 160, 110. A stored place still wins.
  logDefault.left = s.main.left + 60;
  logDefault.top = s.main.top + 60;
  s.log = readGeometry(ini, "LogForm", logDefault);
  s.logSortAsc = ini.ReadBool("LogForm", "SortAsc", true);
  s.logSortDesc = ini.ReadBool("LogForm", "SortDesc", false);
  // Equal flags, both set or both clear, are resolved to ascending.
  if (s.logSortAsc == s.logSortDesc) {  // exactly one of the two is down
    s.logSortAsc = true;
    s.logSortDesc = false;
  }

  // Paths that are gone at this moment are dropped from the list, and the next Write removes them
  // from the file as well.
  s.recentFiles = readList(ini, "OpenRecent", [](const std::string& p) { return fileExists(p); });
  s.packages = readList(ini, "Packages", [](const std::string& p) { return folderExists(p); });
  // Ensures that packages holds at least one entry after reading.
  if (s.packages.empty()) s.packages.push_back(backSlash(home));
  return s;
}

// The two InUse keys follow the backEnd argument, not the members cliInUse and remoteInUse, so at
// most one of them is written true; with EBackEnd::Folvane both are false.
void TFolvaneSettings::Write(TIniFile& ini, EBackEnd backEnd, const std::string& keyFile) const {
  ini.WriteBool("App", "FirstStart", false);
  writeGeometry(ini, "MainForm", main);
  ini.WriteInteger("MainForm", "CssHeight", cssHeight);
  ini.WriteString("MainForm", "InitialDir", initialDir);
  ini.WriteInteger("MainForm", "DocBufferSize", std::clamp(docBufferSize, 16, 8192));
  ini.WriteBool("MainForm", "AutoFormat", autoFormat);
  ini.WriteBool("MainForm", "Cached", cached);
  ini.WriteString("MainForm", "SourceXml", sourceXml);
  ini.WriteString("CLIApp", "Location", cliLocation);
  ini.WriteBool("CLIApp", "InUse", backEnd == EBackEnd::CommandLine);
  ini.WriteString("Remote", "Url", remoteUrl);
  // The plain key is passed through g_protectSecret with the same keyFile that Read needs to
  // recover it.
  ini.WriteString("Remote", "ApiKey", g_protectSecret(remoteApiKey, keyFile));
  ini.WriteString("Remote", "ApiExtract", remoteApiExtract);
  ini.WriteString("Remote", "ApiInventory", remoteApiInventory);
  ini.WriteBool("Remote", "InUse", backEnd == EBackEnd::Remote);
  ini.WriteBool("NewDocWizardForm", "Used", wizard.used);
  writeGeometry(ini, "NewDocWizardForm", wizard.geometry, false);
  ini.WriteBool("PackageFormatForm", "Used", packageFormat.used);
  writeGeometry(ini, "PackageFormatForm", packageFormat.geometry);
  ini.WriteBool("PdfPreviewForm", "Used", preview.used);
  writeGeometry(ini, "PdfPreviewForm", preview.geometry);
  ini.WriteInteger("PdfPreviewForm", "Size", previewSize);
  ini.WriteString("PdfPreviewForm", "Zoom", previewZoom);
  writeGeometry(ini, "LogForm", log);
  ini.WriteBool("LogForm", "SortAsc", logSortAsc);
  ini.WriteBool("LogForm", "SortDesc", logSortDesc);
  writeList(ini, "OpenRecent", recentFiles);
  writeList(ini, "Packages", packages);
}

EBackEnd g_chooseBackEnd(const std::string& cliLocation, bool cliInUse, const std::string& remoteUrl,
                         bool remoteInUse) {
  // Tested first, so the remote service wins when both are marked in use. The URL is tested for
  // being non-empty, not for being reachable.
  if (remoteInUse && !remoteUrl.empty()) return EBackEnd::Remote;
  // A formatter that has been moved or deleted since the last run falls through to the in-process
  // back-end.
  if (!cliLocation.empty() && cliInUse && fileExists(cliLocation)) return EBackEnd::CommandLine;
  return EBackEnd::Folvane;
}

// Each candidate is checked on disk before it is taken, so a document or folder deleted since the
// last run falls to the next choice; the home is returned unchecked.
std::string g_workingFolder(const std::string& sourceXml, const std::string& initialDir, const std::string& home) {
  if (!sourceXml.empty() && fileExists(sourceXml)) return g_folderOf(sourceXml);
  if (!initialDir.empty() && folderExists(initialDir)) return backSlash(initialDir);
  return backSlash(home);
}

std::string g_mainCaptionText(const std::string& sourceXml, int formatCount) {
  return std::string(kProductTitle) + " [" + sourceXml + "] (" + std::to_string(formatCount) + ")";
}
