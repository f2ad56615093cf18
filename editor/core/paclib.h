/*
 * Wraps the packaging library's calls for building a ZIP. A run clears the file list, adds its
 * documents, processes them and then compresses, giving the last two steps the same ZIP name and
 * session hash.
 */
#pragma once
// Binding of the packaging library: documents with their resources into ZIP packages.
#include <cstddef>
#include <string>

#include "editor/core/morvlib.h"

class TLibPac : public TLibMorvik {
public:
  explicit TLibPac(std::string folder);
  bool Init(const std::string& packagePath, int logMode) override;
  void ResetResources() override;

  void ResetXmlFiles() const;
  std::string GenerateSessionHash() const;
  std::size_t AddXmlFile(const std::string& xmlFile) const;
  void ProcessXmlFiles(const std::string& zipFile, const std::string& sessionHash,
                       const std::string& inventoryJson) const;
  bool Compress(const std::string& zipFile, const std::string& sessionHash) const;
};
