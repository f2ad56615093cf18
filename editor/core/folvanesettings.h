#pragma once
// What the editor keeps in Folvane.ini between runs, read when the main window is shown
// and written whole when it closes, and the start-up decisions taken from it.
#include <string>
#include <vector>

#include "editor/core/inifile.h"

struct TGeometry {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const TGeometry&) const = default;
};

// A secondary window: Used once its position has been saved.
struct TWindowPlace {
  bool used = false;
  TGeometry geometry;
};

// The windows' designed values, the defaults of what the file lacks.
struct TDesignedValues {
  TGeometry main{0, 0, 1000, 720};
  int cssHeight = 220;
  TGeometry wizard{0, 0, 720, 560};
  TGeometry packageFormat{0, 0, 640, 480};
  TGeometry preview{0, 0, 800, 900};
  int previewSize = 1;  // "Medium"
  TGeometry log{0, 0, 640, 420};
};

enum class EBackEnd { Folvane, CommandLine, Remote };

struct TFolvaneSettings {
  bool firstStart = true;
  TGeometry main;
  int cssHeight = 0;
  std::string initialDir;
  int docBufferSize = 512;
  bool autoFormat = false;
  bool cached = true;
  std::string sourceXml;
  std::string cliLocation;
  bool cliInUse = false;
  std::string remoteUrl;
  std::string remoteApiKey;  // plain in memory, protected in the file
  std::string remoteApiExtract = "/package/extract";
  std::string remoteApiInventory = "/package/inventory";
  bool remoteInUse = false;
  TWindowPlace wizard, packageFormat, preview;
  int previewSize = 1;
  std::string previewZoom = "100 %";
  TGeometry log;
  bool logSortAsc = true;
  bool logSortDesc = false;
  std::vector<std::string> recentFiles;  // top first
  std::vector<std::string> packages;

  // home: the package home, the default of InitialDir and the one package when none of
  // the file's exists. keyFile: where the API key's key lives.
  static TFolvaneSettings Read(const TIniFile& ini, const std::string& home, const TDesignedValues& designed,
                               const std::string& keyFile);
  // Every key; FirstStart is always written false, the recent files and packages replace
  // their sections whole.
  void Write(TIniFile& ini, EBackEnd backEnd, const std::string& keyFile) const;
};

// The back-end at start: the command-line formatter when its file exists and it was in
// use, the remote service over it when in use with a URL, else the in-process one.
EBackEnd g_chooseBackEnd(const std::string& cliLocation, bool cliInUse, const std::string& remoteUrl,
                         bool remoteInUse);

// The folder whose package the libraries serve: the open document's, else InitialDir
// when it exists, else the home.
std::string g_workingFolder(const std::string& sourceXml, const std::string& initialDir, const std::string& home);

// "Folvane [path] (count)".
std::string g_mainCaptionText(const std::string& sourceXml, int formatCount);
