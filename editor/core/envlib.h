#pragma once
// Binding of the environment library: product and build facts, the log path, package
// folder checks and the schema check.
#include <cstdint>
#include <string>

#include "editor/core/morvlib.h"

class TLibEnv : public TLibMorvik {
public:
  explicit TLibEnv(std::string folder);
  bool Init(const std::string& packagePath, int logMode) override;

  std::string GetLogPathFilename() const;
  std::string CheckResourceFile(const std::string& name) const;
  std::string MainProductName() const;
  std::string ProductName() const;
  std::uint32_t BuildNumber() const;
  std::string BuildDate() const;
  std::string BuildTime() const;
  // Tells the user when the schema at path was rewritten for this build.
  void CheckXsdFile(const std::string& path) const;
  bool InitNewPackage(const std::string& folder) const;
  void CopyResource(const std::string& resourceName, const std::string& sourcePackage) const;
  bool IsValidPackageFolder(const std::string& folder) const;
  int GetMaxSupportedThreads() const;
  void FreeResources() const;

private:
  std::string text(const char* name, const char* notLoaded) const;
  std::string productText(const char* name) const;
};
