#pragma once
// What this library asks of the fonts library's proxy: binding a module handle (or
// loading the fonts library by name) and registering the package's font families.
#include <memory>

#include "commons/log.h"
#include "commons/platform.h"

class TFontsLib {
public:
  explicit TFontsLib(LogOut logMode) : logMode_(logMode) {}
  virtual ~TFontsLib() = default;
  TFontsLib(const TFontsLib&) = delete;
  TFontsLib& operator=(const TFontsLib&) = delete;

  // Binds the given module, or loads the fonts library by its file name; true when bound.
  virtual bool initLibrary(void* module);
  // Registers the families of the package's fonts catalogue (once per proxy).
  virtual void loadFontsFromPackage(bool preload);

private:
  LogOut logMode_;
  void* module_ = nullptr;
  TDynLib own_;
  bool fontsLoaded_ = false;
};

// The library's proxy; made by the library's initialisation, null before.
extern std::unique_ptr<TFontsLib> g_fontsLib;
