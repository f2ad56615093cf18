// The fonts library's C interface and its process-wide registry of font families and
// loaded fonts.
#include "commons/consts.h"
#include "commons/core/buffer.h"
#include "commons/errors.h"
#include "commons/exports.h"
#include "commons/files.h"
#include "commons/inventory.h"
#include "commons/log.h"
#include "commons/platform.h"
#include "commons/settings.h"
#include "commons/textutil.h"
#include "fnt/fntlog.h"
#include "fnt/font.h"
#include "fnt/fontcourierboldobliquestand.h"
#include "fnt/fontcourierboldstand.h"
#include "fnt/fontcourierobliquestand.h"
#include "fnt/fontcourierstand.h"
#include "fnt/fontcustom.h"
#include "fnt/fontfamilyinfo.h"
#include "fnt/fonthelveticaboldobliquestand.h"
#include "fnt/fonthelveticaboldstand.h"
#include "fnt/fonthelveticaobliquestand.h"
#include "fnt/fonthelveticastand.h"
#include "fnt/fontsettings.h"
#include "fnt/fontsymbolstand.h"
#include "fnt/fonttimesbolditalicstand.h"
#include "fnt/fonttimesboldstand.h"
#include "fnt/fonttimesitalicstand.h"
#include "fnt/fonttimesstand.h"
#include "fnt/fontzapfdingbatsstand.h"
#include "fnt/libfnt.h"

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace {

// ---- Registry state ---------------------------------------------------------------
// One recursive lock guards every map below: fonts are resolved from several threads.
std::recursive_mutex g_fontsLock;

// Every loaded font under its style key.
std::map<std::string, std::unique_ptr<TFont>, std::less<>> g_fonts;
// Registered families in registration order, and their names.
std::vector<std::unique_ptr<const SFontFamilyInfo>> g_ffiList;
// Holds names exactly as registered, so names that differ only in case count as two families.
std::set<std::string, std::less<>> g_ffiNames;
// Family lookups by a name that is not the family's own.
std::map<std::string, const SFontFamilyInfo*, std::less<>> g_ffiCache;
// Borrowed, not owned here; while it is null, libfnt_saveLoadedFontsTo copies each listed file
// without asking.
TInventory* g_inventory = nullptr;
// Every file a font was registered from, in load order.
std::vector<std::string> g_loadedFiles;
// Files that did not parse: not read again until reset.
std::set<std::string, std::less<>> g_failedFiles;
// An aliases file that did not read is reported once per settings.
bool g_aliasesFailed = false;

// Answers already given, so a repeated request costs one lookup; cleared whenever
// fonts or families change. A null answer is not kept: it may change once the
// family's regular font is loaded.
struct SRequestView {
  // Borrows the caller's text, so a lookup in g_requests builds no string; the view must not
  // outlive that text.
  std::string_view family;
  int weight;
  int style;
  bool standard;
};
struct SRequestKey {
  // The stored form owns its text, because the buffer a request is looked up with is reused by the
  // thread's next call.
  std::string family;
  int weight;
  int style;
  bool standard;
};
// Orders both request forms alike; is_transparent lets find() take an SRequestView without first
// building an SRequestKey.
struct SRequestLess {
  using is_transparent = void;
  template <class R>
  static auto tie(const R& r) {
    // The explicit tuple types turn the key's string into a view, so a comparison copies no text.
    return std::tuple<std::string_view, int, int, bool>(r.family, r.weight, r.style, r.standard);
  }
  template <class A, class B>
  bool operator()(const A& a, const B& b) const {
    return tie(a) < tie(b);
  }
};
// The values point at fonts owned by g_fonts, so this map has to be cleared whenever that one is.
std::map<SRequestKey, TFont*, SRequestLess> g_requests;

// Fonts of an earlier initialisation: others may still hold them, so they are never
// destroyed; kept reachable here.
std::vector<std::unique_ptr<TFont>>* g_dropped = new std::vector<std::unique_ptr<TFont>>();

// The package home given to the initialisation; only used to build the settings.
thread_local std::string t_packageHome;

// ---- Helpers --------------------------------------------------------------------
std::string text(const char* s) { return s ? std::string(s) : std::string(); }


// Weight 0 and style 0 have to give family plus "-normal-normal", the spelling loadFont falls back
// to; standard fonts carry a further "-standard".
std::string styleKey(const std::string& family, int weight, int style) {
  return family + "-" + weight2Str(static_cast<Weight>(weight)) + "-" + style2Str(static_cast<Style>(style));
}

// Takes no lock itself: callers hold g_fontsLock. Null means not loaded, and the returned font
// stays owned by g_fonts.
TFont* registered(std::string_view key) {
  auto it = g_fonts.find(key);
  return it == g_fonts.end() ? nullptr : it->second.get();
}

// Turns an exception from an export's body into a log line and the failure value, since it must
// not cross the C interface. Locks taken inside the body are already released by unwinding when
// the failure is logged. Being noexcept, it ends the process if the logging itself throws.
template <class R, class F>
R guarded(const char* where, R failure, F&& body) noexcept {
  try {
    return body();
  } catch (const std::exception& e) {
    fntLogError(e.what());
  } catch (...) {
    fntLogError(std::string("Unknown failure in ") + where);
  }
  return failure;
}

template <class F>
void guardedVoid(const char* where, F&& body) noexcept {
  guarded<int>(where, 0, [&] {
    body();
    return 0;
  });
}

// ---- Standard fonts --------------------------------------------------------------
struct SStandardFace {
  const char* key;  // the font's own style key
  std::unique_ptr<TFont> (*make)();
};

template <class T>
std::unique_ptr<TFont> makeFont() {
  return std::make_unique<T>();
}

// Regular, bold, italic, bold italic of the three families with styles.
const SStandardFace kTimes[4] = {{"times-normal-normal-standard", makeFont<TFontTimesStandard>},
                                 {"times-bold-normal-standard", makeFont<TFontTimesBoldStandard>},
                                 {"times-normal-italic-standard", makeFont<TFontTimesItalicStandard>},
                                 {"times-bold-italic-standard", makeFont<TFontTimesBoldItalicStandard>}};
// standardFace indexes these rows by number, so their order must hold: 0 regular, 1 bold, 2
// italic, 3 bold italic.
const SStandardFace kHelvetica[4] = {
    {"helvetica-normal-normal-standard", makeFont<TFontHelveticaStandard>},
    {"helvetica-bold-normal-standard", makeFont<TFontHelveticaBoldStandard>},
    {"helvetica-normal-italic-standard", makeFont<TFontHelveticaObliqueStandard>},
    {"helvetica-bold-italic-standard", makeFont<TFontHelveticaBoldObliqueStandard>}};
const SStandardFace kCourier[4] = {{"courier-normal-normal-standard", makeFont<TFontCourierStandard>},
                                   {"courier-bold-normal-standard", makeFont<TFontCourierBoldStandard>},
                                   {"courier-normal-italic-standard", makeFont<TFontCourierObliqueStandard>},
                                   {"courier-bold-italic-standard", makeFont<TFontCourierBoldObliqueStandard>}};
const SStandardFace kSymbol = {"symbol-normal-normal-standard", makeFont<TFontSymbolStandard>};
const SStandardFace kZapfDingbats = {"zapfdingbats-normal-normal-standard", makeFont<TFontZapfDingbatsStandard>};

const SStandardFace& standardFace(const std::string& name, int weight, int style) {
  // Any non-zero weight counts as bold and any non-zero style as italic: weight 1 with style 0
  // gives 1, weight 0 with style 2 gives 2, and both set give 3.
  const int styled = (weight != 0 ? 1 : 0) + (style != 0 ? 2 : 0);
  if (name == "arial" || name == "helvetica") return kHelvetica[styled];
  if (name == "times" || name == "times new roman") return kTimes[styled];
  if (name == "courier") return kCourier[styled];
  if (name == "symbol") return kSymbol;
  if (name == "zapfdingbats") return kZapfDingbats;
  // An unknown family keeps the weight and slant it asked for.
  return kTimes[styled];
}

// The font of a standard family for a name; a known key is answered without making
// a font.
TFont* initStandardFont(const std::string& name, int weight, int style) {
  std::lock_guard<std::recursive_mutex> guard(g_fontsLock);
  const SStandardFace& face = standardFace(asciiLower(name), weight, style);
  if (TFont* font = registered(face.key)) return font;
  std::unique_ptr<TFont> font = face.make();
  font->initialize("");
  const std::string key = font->fontStyleKey();
  // The key the font reports may be registered although face.key was not. The new font is then
  // destroyed on return and the known one kept, so pointers handed out earlier stay valid.
  if (TFont* known = registered(key)) return known;
  TFont* result = font.get();
  g_fonts.emplace(key, std::move(font));
  return result;
}

// The standard family a standard request is served by; others go to the default.
std::string standardFamily(const std::string& name) {
  if (name == "arial") return "helvetica";
  if (name == "times" || name == "symbol" || name == "courier" || name == "helvetica" || name == "zapfdingbats")
    return name;
  // Holds its own reference, so the settings stay alive while the default is read; without
  // settings the answer is Helvetica.
  std::shared_ptr<TSettings> settings = g_settings;
  return settings ? settings->defaultFont() : std::string("helvetica");
}

// ---- TrueType families -----------------------------------------------------------
const std::map<std::string, std::string>* aliases() {
  std::shared_ptr<TSettings> settings = g_settings;
  if (!settings) return nullptr;
  try {
    return &settings->getFontFamilyAliases();
  } catch (const std::exception& e) {
    // Families are still found by their own names.
    if (!g_aliasesFailed) fntLogError(e.what());
    // Later calls try the aliases again but stay silent until libfnt_init clears the flag.
    g_aliasesFailed = true;
    return nullptr;
  }
}

// Tries the cache, then the alias map, then the first family in registration order whose name
// starts with the lower-cased name: with "dejavu sans" registered, "dejavu" finds it. Null means
// no family fits, and resolveFont turns to a standard font.
const SFontFamilyInfo* getFontFamilyInfoByShortFamilyName(const std::string& name) {
  std::lock_guard<std::recursive_mutex> guard(g_fontsLock);
  if (auto it = g_ffiCache.find(name); it != g_ffiCache.end()) return it->second;
  const SFontFamilyInfo* hit = nullptr;
  const std::map<std::string, std::string>* map = aliases();
  if (map && !map->empty()) {
    if (auto alias = map->find(name); alias != map->end()) {
      if (g_ffiList.empty()) return nullptr;
      for (const auto& info : g_ffiList) {
        // Only the registered name is lowered, so an alias target has to be in lower case to
        // match.
        if (asciiLower(info->family) == alias->second) {
          hit = info.get();
          break;
        }
      }
    }
  }
  const std::string lower = asciiLower(name);
  if (!hit) {
    for (const auto& info : g_ffiList) {
      if (startsWith(info->family, lower)) {
        hit = info.get();
        break;
      }
    }
  }
  // Misses are not cached, so they are searched again after more families are registered. The
  // pointer stays good while g_ffiList grows, because each info is its own allocation; libfnt_init
  // clears list and cache together.
  if (hit && name != hit->family) g_ffiCache.emplace(name, hit);
  return hit;
}

TFont* addFontGet(const SFontFamilyInfo& info, const std::string& file, int weight, int style) {
  std::lock_guard<std::recursive_mutex> guard(g_fontsLock);
  const std::string key = styleKey(info.family, weight, style);
  // A font is read and parsed once per key.
  if (TFont* known = registered(key)) return known;
  auto font = std::make_unique<TFontCustom>();
  try {
    std::unique_ptr<TBuffer> data = TBuffer::loadFromFile(file);
    // A null result from loadFromFile is replaced by an empty buffer, so parse gets a real object
    // either way.
    font->parse(data ? *data : TBuffer());
  } catch (const std::exception& e) {
    // Recorded before the throw, so the next request for this file gets null from loadFont without
    // reading it again. The exception ends in guarded, which logs it with the path and makes
    // libfnt_loadFont return null.
    g_failedFiles.insert(file);
    throw TException(std::string(e.what()) + ": '" + file + "'");
  }
  font->initialize(key);
  // Reached only after a successful parse, so a failed load adds nothing to the list that
  // libfnt_saveLoadedFontsTo copies.
  g_loadedFiles.push_back(file);
  TFont* result = font.get();
  g_fonts.emplace(key, std::move(font));
  return result;
}

// The font of a family's style: its own file, else the family's regular font when
// that is loaded, else null.
TFont* loadFont(const SFontFamilyInfo& info, int weight, int style) {
  std::lock_guard<std::recursive_mutex> guard(g_fontsLock);
  // Stays null for a combination with no file of its own, such as weight 0 with style 2, which
  // then falls through to the regular font.
  const std::string* file = nullptr;
  if (weight == 0 && style == 0) file = &info.normal;
  else if (weight == 1 && style == 0) file = &info.bold;
  else if (weight == 0 && style == 1) file = &info.italic;
  else if (weight == 1 && style != 0) file = &info.boldItalic;
  if (file && !file->empty()) {
    // A file that failed to parse gives null at once, without the fallback that an unnamed or
    // missing file gets.
    if (g_failedFiles.count(*file)) return nullptr;
    if (fileExists(*file)) return addFontGet(info, *file, weight, style);
  }
  // Looks the regular font up but does not load it: a bold request without a bold file gets null
  // until the regular font has been requested, and that font afterwards.
  return registered(info.family + "-normal-normal");
}

// The answer to a request.
TFont* resolveFont(const std::string& family, int weight, int style, bool standard) {
  if (standard) {
    const std::string chosen = standardFamily(family);
    const std::string key = styleKey(chosen, weight, style) + "-standard";
    // A weighted Symbol request can miss here, since its one face has a normal key;
    // initStandardFont then finds it by face.key.
    if (TFont* font = registered(key)) return font;
    return initStandardFont(chosen, weight, style);
  }
  const SFontFamilyInfo* info = getFontFamilyInfoByShortFamilyName(family);
  // Passes the requested name on without standardFamily, so standardFace sees it: "times new
  // roman" becomes Times by name, not by default.
  if (!info) return initStandardFont(family, weight, style);
  // The key uses the family's full name, so requests through an alias or a shortened name share
  // one font.
  if (TFont* font = registered(styleKey(info->family, weight, style))) return font;
  return loadFont(*info, weight, style);
}

// Callers hold g_fontsLock. Requests go together with the fonts they point at, and forgetting the
// failed files lets them be read again. Registered families and their name cache stay.
void dropFonts() {
  g_fonts.clear();
  g_requests.clear();
  g_failedFiles.clear();
}

}  // namespace

// ---- C interface ------------------------------------------------------------------

MORVIK_EXPORT bool libfnt_init(const char* packageHome, int logOut) {
  t_packageHome = text(packageHome);
  if (t_packageHome.empty()) g_error("Package home path is missing, when initializing Fonts lib");
  return guarded("libfnt_init", false, [logOut] {
    // Runs before the registry is touched, so if it throws, the call returns false with fonts and
    // families as they were.
    initLibrarySettings(t_packageHome, static_cast<LogOut>(logOut), -1);
    std::lock_guard<std::recursive_mutex> guard(g_fontsLock);
    // Moving the owner leaves the font at its address, so pointers to it still work; the clear
    // below then removes only emptied entries.
    for (auto& [key, font] : g_fonts) g_dropped->push_back(std::move(font));
    g_fonts.clear();
    g_requests.clear();
    g_failedFiles.clear();
    g_ffiList.clear();
    g_ffiNames.clear();
    g_ffiCache.clear();
    g_aliasesFailed = false;
    return true;
  });
}

MORVIK_EXPORT void libfnt_initFontSettings(const char* packagePath, bool refresh, const char* catalogName) {
  guardedVoid("libfnt_initFontSettings", [&] { initFontSettings(text(packagePath), refresh, text(catalogName)); });
}

MORVIK_EXPORT bool libfnt_addFontFamilyInfo(const char* family, const char* normal, const char* bold,
                                            const char* italic, const char* boldItalic) {
  return guarded("libfnt_addFontFamilyInfo", false, [&] {
    std::lock_guard<std::recursive_mutex> guard(g_fontsLock);
    std::string name = text(family);
    // The first registration of a name wins: a repeat returns false and its files are ignored.
    if (g_ffiNames.count(name)) return false;
    // The set takes its copy here because name is moved from in the next statement.
    g_ffiNames.insert(name);
    g_ffiList.push_back(std::make_unique<const SFontFamilyInfo>(
        SFontFamilyInfo{std::move(name), text(normal), text(bold), text(italic), text(boldItalic)}));
    // A name that fell back to a standard font may now name this family.
    g_requests.clear();
    return true;
  });
}

MORVIK_EXPORT TFont* libfnt_loadFont(const char* family, int weight, int style, bool standard) {
  return guarded<TFont*>("libfnt_loadFont", nullptr, [&]() -> TFont* {
    // Kept per thread so that its storage is reused: once it is large enough, a repeated request
    // is lowered and answered without allocating.
    thread_local std::string lower;
    lower.assign(family ? family : "");
    for (char& c : lower)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // Held across lookup, loading and storing, so two threads asking for one font cannot load it
    // twice. The functions called below lock again, which the recursive mutex allows.
    std::lock_guard<std::recursive_mutex> guard(g_fontsLock);
    const SRequestView request{lower, weight, style, standard};
    if (auto it = g_requests.find(request); it != g_requests.end()) return it->second;
    TFont* font = resolveFont(lower, weight, style, standard);
    if (font) g_requests.emplace(SRequestKey{lower, weight, style, standard}, font);
    return font;
  });
}

MORVIK_EXPORT TFont* libfnt_getFontByStyleKey(const char* styleKey) {
  return guarded<TFont*>("libfnt_getFontByStyleKey", nullptr, [&] {
    std::lock_guard<std::recursive_mutex> guard(g_fontsLock);
    // Matches the key exactly, with no lower-casing and no loading; an unregistered key gives
    // null.
    return registered(styleKey ? styleKey : "");
  });
}

MORVIK_EXPORT TFont* libfnt_getCopyOfFontByFontStyleKey(const char* styleKey) {
  return guarded<TFont*>("libfnt_getCopyOfFontByFontStyleKey", nullptr, [&]() -> TFont* {
    std::lock_guard<std::recursive_mutex> guard(g_fontsLock);
    TFont* font = registered(styleKey ? styleKey : "");
    // release() hands the copy to the caller, who then owns it, while the registry keeps its own
    // font.
    return font ? font->copy().release() : nullptr;
  });
}

MORVIK_EXPORT int libfnt_saveLoadedFontsTo(const char* folder, const char* /*second*/) {
  return guarded("libfnt_saveLoadedFontsTo", 0, [&] {
    const std::string target = backSlash(text(folder));
    std::vector<std::string> files;
    TInventory* inventory = nullptr;
    {
      // Copies the list under the lock and lets go, so the file work below does not hold up font
      // requests from other threads.
      std::lock_guard<std::recursive_mutex> guard(g_fontsLock);
      files = g_loadedFiles;
      inventory = g_inventory;
    }
    int count = 0;
    for (const std::string& path : files) {
      if (inventory && !inventory->acceptFile(path)) continue;
      TBuffer data;
      // A file that cannot be read or written is reported and passed over, and the remaining files
      // are still copied.
      if (!data.load(path)) {
        g_exclamation("Font file '%s' cannot be read, it is not copied", path);
        continue;
      }
      const std::size_t slash = lastSeparator(path);
      const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
      if (data.save(target + name) < 0) {
        g_exclamation("Font file '%s' cannot be written", target + name);
        continue;
      }
      // Counts files written, so refused and failed ones make the result smaller than the list; 0
      // is also the answer after an exception.
      ++count;
    }
    return count;
  });
}

MORVIK_EXPORT void libfnt_setInventory(TInventory* inventory) {
  std::lock_guard<std::recursive_mutex> guard(g_fontsLock);
  g_inventory = inventory;
}

MORVIK_EXPORT void libfnt_reset() {
  guardedVoid("libfnt_reset", [] {
    std::lock_guard<std::recursive_mutex> guard(g_fontsLock);
    // Families stay registered, so the next load request reads their files afresh without a new
    // libfnt_addFontFamilyInfo.
    dropFonts();
    g_inventory = nullptr;
  });
}

MORVIK_EXPORT void lib_uninit() {
  guardedVoid("lib_uninit", [] {
    {
      // The inner block ends the lock before releaseLibrarySettings runs, and the fonts are
      // destroyed while the settings are still held.
      std::lock_guard<std::recursive_mutex> guard(g_fontsLock);
      dropFonts();
      g_inventory = nullptr;
    }
    releaseLibrarySettings();
  });
}

// The exports keep the types their callers bind them with.
static_assert(std::is_same_v<decltype(&libfnt_init), libfnt::InitFn>);
// A changed parameter or result type stops the build here; callers look the exports up by name,
// where a mismatch would go unnoticed.
static_assert(std::is_same_v<decltype(&libfnt_initFontSettings), libfnt::InitFontSettingsFn>);
static_assert(std::is_same_v<decltype(&libfnt_addFontFamilyInfo), libfnt::AddFontFamilyInfoFn>);
static_assert(std::is_same_v<decltype(&libfnt_loadFont), libfnt::LoadFontFn>);
static_assert(std::is_same_v<decltype(&libfnt_getFontByStyleKey), libfnt::GetFontByStyleKeyFn>);
static_assert(std::is_same_v<decltype(&libfnt_getCopyOfFontByFontStyleKey), libfnt::GetCopyOfFontByFontStyleKeyFn>);
static_assert(std::is_same_v<decltype(&libfnt_saveLoadedFontsTo), libfnt::SaveLoadedFontsToFn>);
static_assert(std::is_same_v<decltype(&libfnt_setInventory), libfnt::SetInventoryFn>);
static_assert(std::is_same_v<decltype(&libfnt_reset), libfnt::ResetFn>);
static_assert(std::is_same_v<decltype(&lib_uninit), libfnt::UninitFn>);
