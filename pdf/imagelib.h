#pragma once
// The binding of the outside image library. Only the binding itself exists so far:
// it takes the host's module handle, or loads the library by its file name and
// initialises it; images are not read through it yet.
#include <memory>
#include <string>

#include "commons/log.h"
#include "commons/platform.h"

class TImageFormat;

class TImageLib {
public:
  explicit TImageLib(LogOut logMode) : logMode_(logMode) {}
  virtual ~TImageLib() = default;
  TImageLib(const TImageLib&) = delete;
  TImageLib& operator=(const TImageLib&) = delete;

  // True when a module is held afterwards. A handle given by the host is kept as it is
  // (the host initialised the library); without one the library is loaded by name.
  virtual bool initLibrary(void* module);
  // A module is held.
  virtual bool isActive() const { return module_ != nullptr; }
  // The image the library holds under the name; images are not read yet: none.
  virtual TImageFormat* getBySource(const std::string& /*name*/) { return nullptr; }

private:
  LogOut logMode_;
  void* module_ = nullptr;  // never freed when the host gave it
  TDynLib own_;             // the module this binding loaded itself
};

// The library's binding; made by the library's initialisation, null before.
extern std::unique_ptr<TImageLib> g_imageLib;
