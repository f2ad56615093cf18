#pragma once
// The process-wide registry of resource files: files that documents list, the
// package's hyphenation pattern files and colour profiles. Documents on several
// threads share it, so one guard serialises every change, walk and lookup.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "pdf/document/file.h"

class TFiles {
public:
  TFiles() = default;
  virtual ~TFiles() = default;
  TFiles(const TFiles&) = delete;
  TFiles& operator=(const TFiles&) = delete;

  virtual void freeFiles();
  virtual bool isHyphenationFilesLoaded() const;
  virtual void hyphenationFilesLoaded();
  virtual bool isColorProfilesLoaded() const;
  virtual void colorProfilesLoaded();
  // Registers the file under its "src" attribute. A file without one, or whose source
  // is taken already, is refused and destroyed (the first registration stays): false.
  virtual bool addFile(std::unique_ptr<TPDFFile> file);
  // The file registered under the path, else the file at that path loaded and registered.
  virtual TPDFFile* findResourceByID(const std::string& path);
  virtual std::vector<TPDFFile*> getImageFiles() const;
  virtual bool hasImagesFiles() const;
  virtual std::vector<TPDFFile*> getFontFiles() const;
  virtual TPDFFile* findFontFile(const std::string& family, Weight weight, Style style) const;
  // The "HYPHENATION" file registered as the language + ".json"; null for "".
  virtual TPDFFile* getHyphenatorPatternFileByLang(const std::string& lang) const;

  std::size_t count() const;

private:
  bool addLocked(std::unique_ptr<TPDFFile> file);

  mutable std::mutex lock_;
  std::map<std::string, std::unique_ptr<TPDFFile>> files_;
  bool hyphenationLoaded_ = false;
  bool profilesLoaded_ = false;
};

// The library's registry; made by the library's initialisation, null before.
extern std::unique_ptr<TFiles> g_files;
