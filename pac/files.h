#pragma once
// The collected-file set of a packaging run: every file the documents need, keyed by the
// name under which it is written into the work folder. A file found on disk is kept by
// its path and copied when the set is written, so a large resource never sits in memory.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "commons/core/buffer.h"

class TInventory;

namespace pac {

class TFiles {
public:
  // The inventory decides which files are wanted; not owned (null: every file is).
  explicit TFiles(TInventory* inventory);
  virtual ~TFiles();
  TFiles(const TFiles&) = delete;
  TFiles& operator=(const TFiles&) = delete;

  // Registers a file under `name` (or under its own name when that is empty), the buffer
  // being its content, or the file on disk when there is none. False when the name is
  // empty, the inventory does not want the file, the key is taken, the file is missing,
  // or the key would lead out of the work folder (refused before anything is read).
  virtual bool add(const std::string& fileName, std::unique_ptr<TBuffer> buffer, const std::string& name);
  // Writes every entry to folder + key; the number written. An entry whose folder the
  // work folder lacks is left out with a warning.
  virtual std::size_t saveLoadedFilesTo(const std::string& folder);
  virtual std::vector<std::string> getFileNames() const;
  virtual void freeFiles();

  // The inventory consulted from now on (the library replaces its inventory at times).
  void inventory(TInventory* inventory) { inventory_ = inventory; }

private:
  struct SEntry {
    std::string source;              // the file on disk, when there is no buffer
    std::unique_ptr<TBuffer> buffer;
  };
  std::map<std::string, SEntry> files_;
  TInventory* inventory_;
};

}  // namespace pac

// The library's collected files; null before libpac_init and after lib_uninit.
extern std::unique_ptr<pac::TFiles> g_files;
