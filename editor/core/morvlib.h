#pragma once
// The base of the editor's library bindings: one loaded module, whose exports are looked
// up by name at every call (a library may be reloaded between two calls).
#include <atomic>
#include <string>
#include <utility>

#include "commons/platform.h"

class TLibMorvik {
public:
  // folder: where the editor keeps the libraries (its own folder), ending in "/".
  TLibMorvik(std::string folder, const char* fileName);
  // Calls the library's lib_uninit and unloads it.
  virtual ~TLibMorvik();
  TLibMorvik(const TLibMorvik&) = delete;
  TLibMorvik& operator=(const TLibMorvik&) = delete;

  virtual bool Init(const std::string& packagePath, int logMode);
  // Gives the module up without uninitialising it: it stays loaded until the process ends.
  void Abandon() { lib_.release(); }
  virtual void ResetResources() {}

  void* Handle() const { return lib_.handle(); }
  const std::string& FileName() const { return fileName_; }
  // A worker is inside one of this binding's calls: unloading now would pull the code
  // from under it.
  bool Busy() const { return calls_.load() > 0; }
  // A request holds the binding for its whole run, so no reload frees it in between.
  void Acquire() const { ++calls_; }
  void Release() const { --calls_; }

protected:
  // Loads the module from the folder, else by name; false keeps the loader's message.
  bool load();
  // "Cannot load library " + file name + ": " + the loader's message, in a warning box.
  void showFailure() const;

  // One call of an export; notLoaded when no module is loaded or it lacks the export.
  template <class Fn, class R, class... A>
  R invoke(const char* name, R notLoaded, A&&... args) const {
    SCall call(calls_);
    auto f = reinterpret_cast<Fn>(lib_.symbol(name));
    if (!f) return notLoaded;
    return f(std::forward<A>(args)...);
  }
  // The same for an export without result; true when the call was made.
  template <class Fn, class... A>
  bool invokeVoid(const char* name, A&&... args) const {
    SCall call(calls_);
    auto f = reinterpret_cast<Fn>(lib_.symbol(name));
    if (!f) return false;
    f(std::forward<A>(args)...);
    return true;
  }

private:
  struct SCall {
    explicit SCall(std::atomic<int>& n) : count(n) { ++count; }
    ~SCall() { --count; }
    std::atomic<int>& count;
  };

  std::string folder_;
  std::string fileName_;
  TDynLib lib_;
  mutable std::atomic<int> calls_{0};
};

// Module handles that the bindings hand from one library to another; each is set while
// its binding has the module loaded and none otherwise. Main thread only.
extern void* g_fontsModule;
extern void* g_imageModule;
extern void* g_pexModule;
extern void* g_colorSpaceModule;
