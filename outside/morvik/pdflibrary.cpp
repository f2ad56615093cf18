#include "outside/morvik/pdflibrary.h"

#include <climits>

TPdfLibrary::~TPdfLibrary() { uninit(); }

bool TPdfLibrary::load(const std::string& path, std::string& error) {
  if (!lib_.open(path)) {
    error = lib_.error();
    return false;
  }
  struct SBinding {
    const char* name;
    void** into;
  };
  const SBinding bindings[] = {{"libpdf_init", reinterpret_cast<void**>(&init_)},
                               {"libpdf_processXMLData", reinterpret_cast<void**>(&process_)},
                               {"lib_setCallbackOnStatusProc", reinterpret_cast<void**>(&setStatus_)},
                               {"libpdf_resetResources", reinterpret_cast<void**>(&reset_)},
                               {"lib_uninit", reinterpret_cast<void**>(&uninit_)}};
  for (const SBinding& b : bindings) {
    *b.into = lib_.symbol(b.name);
    if (!*b.into) {
      error = std::string("the export '") + b.name + "' is missing";
      lib_.close();
      return false;
    }
  }
  return true;
}

bool TPdfLibrary::init(const std::string& packagePath, std::int32_t logOut, std::int32_t timeLimit) {
  if (!init_) return false;
  initialised_ = true;  // a failed init may have made part of the state: uninit releases it
  return init_(packagePath.c_str(), nullptr, nullptr, logOut, timeLimit);
}

void TPdfLibrary::setStatusCallback(TStatusProc proc) {
  if (setStatus_) setStatus_(proc);
}

bool TPdfLibrary::process(const std::string& fileName, const std::string& data, bool validate) {
  if (!process_ || data.size() > static_cast<std::size_t>(INT_MAX)) return false;
  bool ok = process_(fileName.c_str(), data.data(), static_cast<int>(data.size()), validate);
  reset_();
  return ok;
}

void TPdfLibrary::uninit() {
  if (!initialised_) return;
  initialised_ = false;
  if (setStatus_) setStatus_(nullptr);
  uninit_();
}
