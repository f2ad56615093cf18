#pragma once
// The client side of the fonts library: a library that needs fonts keeps one proxy
// (g_fontsLib) and reaches the fonts library only through it. The proxy binds a
// module handle given by the host or loads the library by its file name, resolves
// the exports once on binding (a missing one gives that operation's empty result) and
// never closes the module. It holds no lock: the fonts library serialises itself.
#include "commons/consts.h"
#include "commons/log.h"
#include "fnt/fontfamilyinfo.h"
#include "fnt/libfnt.h"

#include <memory>
#include <string>

class TFont;
class TInventory;

class TFontsLib {
public:
  // logOut is handed to the library's initialisation when the proxy loads it itself.
  explicit TFontsLib(LogOut logOut);
  virtual ~TFontsLib() = default;
  TFontsLib(const TFontsLib&) = delete;
  TFontsLib& operator=(const TFontsLib&) = delete;

  // Binds the given module (whose owner has initialised it) or, with none, loads the
  // library by name and initialises it for the package home of g_settings. True
  // when a module is bound; a bound proxy ignores the argument.
  virtual bool initLibrary(void* module);
  virtual void inventory(TInventory* inventory);
  virtual bool addFontFamilyInfo(const SFontFamilyInfo* info);
  virtual bool isLoaded() const { return loaded_; }
  virtual void reset();
  virtual TFont* loadFont(const std::string& family, Weight weight, Style style, bool standard);
  // A copy the caller owns and destroys.
  virtual TFont* getCopyOfFont(const std::string& styleKey);
  virtual TFont* getFontByStyleKey(const std::string& styleKey);
  // True once the library's refresh has been called.
  virtual bool initFontSettings(const std::string& packagePath, bool refresh, const std::string& catalogName);
  virtual int saveLoadedFontsTo(const std::string& folder, const std::string& second);
  // Registers the families of the package's catalogue (resources/fonts/ of the current
  // directory) once until reset; with preload, loads the styles of each new family.
  virtual void loadFontsFromPackage(bool preload);

private:
  LogOut logOut_;
  void* module_ = nullptr;
  bool loaded_ = false;

  libfnt::SExports fn_;
};

// The proxy of the library that links this code; made by its initialisation.
extern std::unique_ptr<TFontsLib> g_fontsLib;
