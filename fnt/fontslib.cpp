/*
 * Forwards font requests to a dynamically loaded library through a table of resolved function
 * pointers. initLibrary fills that table and must succeed before the other calls have effect;
 * until then they return null, false or zero, or do nothing. loadFontsFromPackage then registers
 * the families of a catalogue through the same wrappers, once until reset allows it again.
 */
#include "fnt/fontslib.h"

#include "commons/errors.h"
#include "commons/libnames.h"
#include "commons/pathpolicy.h"
#include "commons/platform.h"
#include "commons/settings.h"
#include "commons/textutil.h"
#include "fnt/fntlog.h"

#include <vector>

std::unique_ptr<TFontsLib> g_fontsLib;

namespace {

// The cast takes its type from the destination field, so a field's declared signature must match
// the exported function exactly; nothing checks this at compile time or at load time.
template <class F>
void resolve(F& into, void* module, const char* name) {
  into = reinterpret_cast<F>(dynSymbol(module, name));
}

}  // namespace

libfnt::SExports libfnt::resolveExports(void* module) {
  SExports e;
  resolve(e.init, module, kInit);
  resolve(e.initFontSettings, module, kInitFontSettings);
  resolve(e.addFontFamilyInfo, module, kAddFontFamilyInfo);
  resolve(e.loadFont, module, kLoadFont);
  resolve(e.getFontByStyleKey, module, kGetFontByStyleKey);
  resolve(e.getCopyOfFont, module, kGetCopyOfFontByFontStyleKey);
  resolve(e.saveLoadedFontsTo, module, kSaveLoadedFontsTo);
  resolve(e.setInventory, module, kSetInventory);
  resolve(e.reset, module, kReset);
  resolve(e.uninit, module, kUninit);
  return e;
}

TFontsLib::TFontsLib(LogOut logOut) : logOut_(logOut) {}

// Repeated calls succeed at once without loading again. A module given by the caller is adopted as
// it is, without calling its init export; only a library opened here is initialized here.
bool TFontsLib::initLibrary(void* module) {
  if (module_) return true;
  if (module) {
    module_ = module;
    fn_ = libfnt::resolveExports(module);
    return true;
  }
  TDynLib lib;
  if (!lib.open(libnames::kFnt)) {
    g_exclamation("Failed to activate fonts library]");
    return false;
  }
  // Whatever happens next, the library stays loaded: fonts it made may be in use.
  void* handle = lib.release();
  // The exports stay in a local until init succeeds, so a failed attempt leaves the members
  // untouched and a later call can try again.
  const libfnt::SExports exports = libfnt::resolveExports(handle);
  std::shared_ptr<TSettings> settings = g_settings;
  // An empty package home would end the process inside the library.
  const std::string home = settings ? settings->packageHome() : std::string();
  if (exports.init && !home.empty() && exports.init(home.c_str(), static_cast<int>(logOut_))) {
    module_ = handle;
    fn_ = exports;
    return true;
  }
  g_exclamation("Initializing library %s failed", libnames::kFnt);
  return false;
}

void TFontsLib::inventory(TInventory* inventory) {
  if (fn_.setInventory) fn_.setInventory(inventory);
}

bool TFontsLib::addFontFamilyInfo(const SFontFamilyInfo* info) {
  if (!fn_.addFontFamilyInfo || !info) return false;
  return fn_.addFontFamilyInfo(info->family.c_str(), info->normal.c_str(), info->bold.c_str(), info->italic.c_str(),
                               info->boldItalic.c_str());
}

// Clearing the flag lets the next loadFontsFromPackage register the catalogue anew.
void TFontsLib::reset() {
  if (!module_) return;
  if (fn_.reset) fn_.reset();
  loaded_ = false;
}

TFont* TFontsLib::loadFont(const std::string& family, Weight weight, Style style, bool standard) {
  if (!fn_.loadFont) return nullptr;
  return fn_.loadFont(family.c_str(), static_cast<int>(weight), static_cast<int>(style), standard);
}

TFont* TFontsLib::getCopyOfFont(const std::string& styleKey) {
  return fn_.getCopyOfFont ? fn_.getCopyOfFont(styleKey.c_str()) : nullptr;
}

TFont* TFontsLib::getFontByStyleKey(const std::string& styleKey) {
  return fn_.getFontByStyleKey ? fn_.getFontByStyleKey(styleKey.c_str()) : nullptr;
}

// True means that the library was called, not that the scan succeeded, as the export's outcome is
// not passed on.
bool TFontsLib::initFontSettings(const std::string& packagePath, bool refresh, const std::string& catalogName) {
  if (!fn_.initFontSettings) return false;
  fn_.initFontSettings(packagePath.c_str(), refresh, catalogName.c_str());
  return true;
}

int TFontsLib::saveLoadedFontsTo(const std::string& folder, const std::string& second) {
  return fn_.saveLoadedFontsTo ? fn_.saveLoadedFontsTo(folder.c_str(), second.c_str()) : 0;
}

// The flag is set before any work, so a call that finds no settings or an unreadable catalogue is
// not repeated until reset.
void TFontsLib::loadFontsFromPackage(bool preload) {
  if (loaded_) return;
  loaded_ = true;
  std::shared_ptr<TSettings> settings = g_settings;
  if (!settings) return;
  // Without a catalogue of its own a package uses the home's, with the home's fonts.
  std::string folder = TSettings::getFontsFolder();
  const std::string homeFolder = settings->homeDir() + TSettings::getFontsFolder();
  if (!fileExists(TSettings::fontsCatalogFileName()) && fileExists(homeFolder + "catalog.json")) folder = homeFolder;
  std::vector<SFontItem> catalog;
  try {
    // The home catalogue is read directly by its path, while the package's own comes through the
    // settings object.
    catalog = folder == homeFolder ? TSettings::readFontsCatalog(homeFolder + "catalog.json") : settings->getFontsCatalog();
  } catch (const std::exception& e) {
    // An unreadable catalogue registers nothing: standard fonts serve instead.
    fntLogError(e.what());
    return;
  }
  // A catalogue name that leads out of the fonts folder is refused where confinement holds.
  auto present = [&folder](const std::string& name) {
    // Gives the full path, or "" for a name that is empty, has no file or is refused, which
    // registers the style as having no file. With folder "fonts/", an accepted "a.ttf" becomes
    // "fonts/a.ttf".
    return !name.empty() && fileExists(folder + name) && referenceAllowed(name, folder + name, folder) ? folder + name
                                                                                                        : std::string();
  };
  for (const SFontItem& item : catalog) {
    // Family names are registered in lower case, so "Arial" is stored as "arial" and lookups have
    // to use that form.
    const SFontFamilyInfo info{asciiLower(item.family), present(item.normal), present(item.bold),
                               present(item.italic), present(item.boldItalic)};
    // A family the library does not accept is skipped, and without preload registration is all
    // that happens.
    if (!addFontFamilyInfo(&info) || !preload) continue;
    // The paths are references into info, which outlives this array within the same loop pass.
    const struct {
      const std::string& path;
      Weight weight;
      Style style;
    } styles[] = {{info.normal, Weight::Normal, Style::Normal},
                  {info.bold, Weight::Bold, Style::Normal},
                  {info.italic, Weight::Normal, Style::Italic},
                  {info.boldItalic, Weight::Bold, Style::Italic}};
    // Loading is done for its effect inside the library: the returned pointer is dropped, so one
    // style failing to load does not stop the rest.
    for (const auto& s : styles)
      if (!s.path.empty()) loadFont(info.family, s.weight, s.style, false);
  }
}
