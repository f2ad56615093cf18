#pragma once
// The C interface of the fonts library as its callers bind it: one function type and
// one export name per entry point, and the table of them that a caller resolves once.
// Fonts and inventories cross as pointers to the shared classes; texts as
// NUL-terminated UTF-8.
class TFont;
class TInventory;

namespace libfnt {

using InitFn = bool (*)(const char* packageHome, int logOut);
using InitFontSettingsFn = void (*)(const char* packagePath, bool refresh, const char* catalogName);
using AddFontFamilyInfoFn = bool (*)(const char* family, const char* normal, const char* bold, const char* italic,
                                     const char* boldItalic);
using LoadFontFn = TFont* (*)(const char* family, int weight, int style, bool standard);
using GetFontByStyleKeyFn = TFont* (*)(const char* styleKey);
using GetCopyOfFontByFontStyleKeyFn = TFont* (*)(const char* styleKey);
using SaveLoadedFontsToFn = int (*)(const char* folder, const char* second);
using SetInventoryFn = void (*)(TInventory* inventory);
using ResetFn = void (*)();
using UninitFn = void (*)();

inline constexpr const char* kInit = "libfnt_init";
inline constexpr const char* kInitFontSettings = "libfnt_initFontSettings";
inline constexpr const char* kAddFontFamilyInfo = "libfnt_addFontFamilyInfo";
inline constexpr const char* kLoadFont = "libfnt_loadFont";
inline constexpr const char* kGetFontByStyleKey = "libfnt_getFontByStyleKey";
inline constexpr const char* kGetCopyOfFontByFontStyleKey = "libfnt_getCopyOfFontByFontStyleKey";
inline constexpr const char* kSaveLoadedFontsTo = "libfnt_saveLoadedFontsTo";
inline constexpr const char* kSetInventory = "libfnt_setInventory";
inline constexpr const char* kReset = "libfnt_reset";
inline constexpr const char* kUninit = "lib_uninit";

// Every export of one module, looked up once; a missing one stays null.
struct SExports {
  InitFn init = nullptr;
  InitFontSettingsFn initFontSettings = nullptr;
  AddFontFamilyInfoFn addFontFamilyInfo = nullptr;
  LoadFontFn loadFont = nullptr;
  GetFontByStyleKeyFn getFontByStyleKey = nullptr;
  GetCopyOfFontByFontStyleKeyFn getCopyOfFont = nullptr;
  SaveLoadedFontsToFn saveLoadedFontsTo = nullptr;
  SetInventoryFn setInventory = nullptr;
  ResetFn reset = nullptr;
  UninitFn uninit = nullptr;

  bool complete() const {
    return init && initFontSettings && addFontFamilyInfo && loadFont && getFontByStyleKey && getCopyOfFont &&
           saveLoadedFontsTo && setInventory && reset && uninit;
  }
};

// Looks the exports up on a module handle (null gives an empty table).
SExports resolveExports(void* module);

}  // namespace libfnt
