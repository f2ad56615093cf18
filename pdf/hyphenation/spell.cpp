#include "pdf/hyphenation/spell.h"

#include <dlfcn.h>

#include "commons/log.h"
#include "pdf/words/utf16.h"

std::unique_ptr<TSpell> g_spell;

namespace {

using FVoikkoInit = void* (*)(const char** error, const char* language, const char* path);
using FVoikkoHyphenate = char* (*)(void* handle, const char* word);
using FVoikkoFree = void (*)(char* text);
using FVoikkoTerminate = void (*)(void* handle);

// The language the library is started for; the dictionary comes from its standard folders.
constexpr const char* kVoikkoLanguage = "fi_FI";

}  // namespace

TSpell::TSpell(std::string libraryFile) : libraryFile_(std::move(libraryFile)) {}

void TSpell::_ensureLoaded() const {
  std::call_once(loaded_, [this] { const_cast<TSpell*>(this)->_initLib(); });
}

TSpell::~TSpell() { _free(); }

void* TSpell::_function(const char* name) const { return module_ ? dlsym(module_, name) : nullptr; }

void TSpell::_initLib() {
  if (module_) return;
  // Kept mapped until the process ends: the library leaves exit handlers behind it.
  module_ = dlopen(libraryFile_.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (!module_) return;
  auto init = reinterpret_cast<FVoikkoInit>(_function("voikkoInit"));
  const char* error = nullptr;
  if (init) handle_ = init(&error, kVoikkoLanguage, nullptr);
  if (!handle_) {
    if (error) g_exclamation("%s", std::string(error));
    dlclose(module_);
    module_ = nullptr;
  }
}

void TSpell::_free() {
  std::call_once(loaded_, [] {});  // let go before it was ever asked for: stays unloaded
  if (handle_) {
    if (auto terminate = reinterpret_cast<FVoikkoTerminate>(_function("voikkoTerminate"))) terminate(handle_);
    handle_ = nullptr;
  }
  if (module_) {
    dlclose(module_);
    module_ = nullptr;
  }
}

std::vector<std::int32_t> TSpell::hyphenate(const std::string& word) {
  std::vector<std::int32_t> out;
  if (!isActive() || !handle_) return out;  // loads it the first time
  auto hyphenateCstr = reinterpret_cast<FVoikkoHyphenate>(_function("voikkoHyphenateCstr"));
  if (!hyphenateCstr) return out;
  char* pattern = hyphenateCstr(handle_, word.c_str());
  if (!pattern) return out;
  // The pattern has one mark per character; the words count UTF-16 units.
  const std::u16string units = utf8ToUtf16(word);
  std::size_t unit = 0;
  for (std::size_t k = 0; pattern[k] && unit < units.size(); ++k) {
    if (pattern[k] == '-') out.push_back(static_cast<std::int32_t>(unit));
    const bool pair = units[unit] >= 0xD800 && units[unit] <= 0xDBFF && unit + 1 < units.size() &&
                      units[unit + 1] >= 0xDC00 && units[unit + 1] <= 0xDFFF;
    unit += pair ? 2 : 1;
  }
  // The answer is the library's own memory.
  if (auto freeCstr = reinterpret_cast<FVoikkoFree>(_function("voikkoFreeCstr"))) freeCstr(pattern);
  return out;
}
