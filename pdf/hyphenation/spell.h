#pragma once
// The binding of the outside hyphenation library (libvoikko, Finnish), loaded at run
// time when it is first asked for: loading it and its dictionary costs a sixth of the
// start-up of every run, and few documents use it. Every call is looked up by name when
// it is made; one that cannot be found fails that call only. Callers serialise the calls
// (the hyphenator's lock).
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The library's soname; tests name another file to run as if it were missing.
inline constexpr const char* kVoikkoLibrary = "libvoikko.so.1";

class TSpell {
public:
  explicit TSpell(std::string libraryFile = kVoikkoLibrary);
  virtual ~TSpell();
  TSpell(const TSpell&) = delete;
  TSpell& operator=(const TSpell&) = delete;

  virtual bool isActive() const {
    _ensureLoaded();
    return module_ != nullptr;
  }
  // UTF-16 indexes of the characters before which the word may be broken, increasing;
  // empty when the library is not active or has no answer.
  virtual std::vector<std::int32_t> hyphenate(const std::string& word);

  // Ends the library's session and lets the library go.
  void _free();

protected:
  void _initLib();
  // Loads the library the first time only; never again once it was let go.
  void _ensureLoaded() const;
  void* _function(const char* name) const;

  std::string libraryFile_;
  void* handle_ = nullptr;
  void* module_ = nullptr;
  mutable std::once_flag loaded_;
};

// The library's binding; made by the library's initialisation and kept until the end.
extern std::unique_ptr<TSpell> g_spell;
