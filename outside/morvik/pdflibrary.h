#pragma once
// The formatting library, loaded from the program's own folder and bound by export name.
#include <cstdint>
#include <string>

#include "commons/platform.h"

class TPdfLibrary {
public:
  using TStatusProc = void (*)(int value, int kind, const char* text);

  TPdfLibrary() = default;
  ~TPdfLibrary();
  TPdfLibrary(const TPdfLibrary&) = delete;
  TPdfLibrary& operator=(const TPdfLibrary&) = delete;

  // Loads the library file and binds every export used here; false with the reason.
  bool load(const std::string& path, std::string& error);
  bool init(const std::string& packagePath, std::int32_t logOut, std::int32_t timeLimit);
  void setStatusCallback(TStatusProc proc);
  bool process(const std::string& fileName, const std::string& data, bool validate);
  // Releases the library's state once; the destructor calls it as well.
  void uninit();

private:
  using TInit = bool (*)(const char*, void*, void*, int, int);
  using TProcess = bool (*)(const char*, const char*, int, bool);
  using TSetStatus = void (*)(TStatusProc);
  using TVoid = void (*)();

  TDynLib lib_;
  TInit init_ = nullptr;
  TProcess process_ = nullptr;
  TSetStatus setStatus_ = nullptr;
  TVoid reset_ = nullptr;
  TVoid uninit_ = nullptr;
  bool initialised_ = false;
};
