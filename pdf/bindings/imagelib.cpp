/*
 * Connects documents to the image library, which is loaded at once, taken from the host or left
 * until first needed. Every export call goes through symbol(), which asks held() for the module,
 * and held() performs a postponed load. load() records the outcome for each source in sources_,
 * and getBySource and copyBySource answer only for names in that table. Two locks are involved:
 * moduleLock_ guards the module of one binding, and loadLock() guards the table and the loading of
 * images.
 */
#include "pdf/bindings/imagelib.h"

#include <dlfcn.h>

#include "commons/libnames.h"
#include "commons/propertytext.h"
#include "commons/resources.h"
#include "commons/settings.h"
#include "outside/img/interface/imgformat.h"
#include "outside/img/interface/libimg.h"

std::unique_ptr<TImageLib> g_imageLib;

namespace {

// The first load of a source is made once, whichever document asks first.
std::mutex& loadLock() {
  // Shared by all bindings in the process, though each has its own table.
  static std::mutex lock;
  return lock;
}

// Gives the caller its own text, independent of the library's memory; null becomes empty.
std::string copied(const char* text) { return text ? std::string(text) : std::string(); }

}  // namespace

void* TImageLib::symbol(const char* name) const {
  void* module = held();
  // Null when no module is held or the export is missing, so callers test the result before the
  // call.
  return module ? dlsym(module, name) : nullptr;
}

void* TImageLib::held() const {
  const std::lock_guard<std::mutex> guard(moduleLock_);
  if (!module_ && later_) {
    auto* self = const_cast<TImageLib*>(this);
    // Cleared before the attempt, so a failed load is not repeated at every later request.
    self->later_ = false;
    self->open();
  }
  return module_;
}

void TImageLib::initWhenNeeded() {
  const std::lock_guard<std::mutex> guard(moduleLock_);
  // Only leaves a mark; it does nothing once a module is held.
  if (!module_) later_ = true;
}

bool TImageLib::initLibrary(void* module) {
  const std::lock_guard<std::mutex> guard(moduleLock_);
  later_ = false;
  // The module already held wins: another handle is ignored and the answer is still true.
  if (module_) return true;
  if (module) {
    module_ = module;
    return true;
  }
  return open();
}

// The caller holds moduleLock_, which is not recursive, so nothing in here may call held(),
// symbol() or isActive(). That is why the init export is fetched through own_.
bool TImageLib::open() {
  if (!own_.open(libnames::kImg)) {
    g_exclamation("Cannot load library %s: '%s'", libnames::kImg, own_.error());
    return false;
  }
  auto init = own_.function<libimg::InitFn>(libimg::kInit);
  // The local shared pointer keeps the settings alive while the path is read; without settings the
  // path is empty.
  std::shared_ptr<TSettings> settings = g_settings;
  std::string home = settings ? settings->packageHome() : std::string();
  if (!init || !init(home.c_str(), static_cast<int>(logMode_))) {
    g_exclamation("Initializing library %s failed", libnames::kImg);
    own_.close();
    return false;
  }
  // Set only after the initialisation succeeded, so other calls never see a module that failed to
  // start.
  module_ = own_.handle();
  return true;
}

int TImageLib::checkBySource(std::string& source) {
  source = g_checkFile2Resources(source);
  // Documents on other threads may be adding to the table.
  std::lock_guard<std::mutex> guard(loadLock());
  auto it = sources_.find(source);
  if (it == sources_.end()) return 0;
  return it->second ? 1 : -1;
}

bool TImageLib::known(const std::string& source) const {
  std::lock_guard<std::mutex> guard(loadLock());
  // A source whose load failed counts as known too.
  return sources_.count(source) != 0;
}

TImageFormat* TImageLib::getBySource(const std::string& source) {
  // The name is looked up as given, without conversion to the resources form, so pass the name
  // that load() returned.
  if (!known(source)) return nullptr;
  TImageFormat* image = _getImageObject(source);
  if (!image) g_exclamation("Could not found image by source name '%s'", source);
  return image;
}

TImageFormat* TImageLib::copyBySource(const std::string& source) {
  if (!known(source)) return nullptr;
  TImageFormat* image = _copyImageObject(source);
  if (!image) g_exclamation("Could not found image by source name '%s'", source);
  return image;
}

std::string TImageLib::convertColorSpace(const std::string& source, ColorSpace space, ConvertImages convert,
                                         const SColorProfile&) {
  if (!isActive() || convert == ConvertImages::No || hasColorSpaceModification(source)) return {};
  const char* suffix = space == ColorSpace::Gray   ? libimg::kToGray
                       : space == ColorSpace::Cmyk ? libimg::kToCmyk
                       : space == ColorSpace::Rgb  ? libimg::kToRgb
                                                   : nullptr;
  if (!suffix) return {};
  // The library reads the suffix as a request for a converted copy.
  std::string converted = load(source + suffix);
  return converted;
}

const TGradients* TImageLib::getGradients(TImageFormat* image) {
  // isActive() comes last because it may load the library; an image without gradients does not
  // cause that.
  if (!image || !image->hasGradients() || !isActive()) return nullptr;
  return _getGradients(image);
}

std::string TImageLib::load(const std::string& source) {
  std::string name = source;
  const int known = checkBySource(name);
  if (known == 1) return name;
  if (known == -1) return {};
  // The check above released this lock, hence the second look at the table. The lock stays held
  // while the image loads, so loads run one at a time. isActive() takes moduleLock_ inside it, so
  // code running under moduleLock_ must not take this lock.
  std::lock_guard<std::mutex> guard(loadLock());
  // Another document may have loaded it while this one waited.
  auto it = sources_.find(name);
  if (it != sources_.end()) return it->second ? name : std::string();
  std::string loaded = isActive() ? _loadImage(name) : std::string();
  if (loaded.empty())
    sources_[name] = false;
  else
    sources_[loaded] = true;
  return loaded;
}

TImageFormat* TImageLib::_getImageObject(const std::string& source) {
  auto get = reinterpret_cast<libimg::GetImageFn>(symbol(libimg::kGetImage));
  return get ? get(source.c_str()) : nullptr;
}

TImageFormat* TImageLib::_copyImageObject(const std::string& source) {
  auto copy = reinterpret_cast<libimg::CopyImageFn>(symbol(libimg::kCopyImage));
  return copy ? copy(source.c_str()) : nullptr;
}

const TGradients* TImageLib::_getGradients(TImageFormat* image) {
  auto get = reinterpret_cast<libimg::GetGradientsFn>(symbol(libimg::kGetGradients));
  return get ? get(image) : nullptr;
}

std::string TImageLib::_loadImage(const std::string& source) {
  auto loadImage = reinterpret_cast<libimg::LoadImageFn>(symbol(libimg::kLoadImage));
  return loadImage ? copied(loadImage(source.c_str(), nullptr)) : std::string();
}

const TImageFormat* g_formImage(const std::string& source) {
  if (!g_imageLib || source.empty()) return nullptr;
  // The object still belongs to the library, so the caller must not destroy it.
  const TImageFormat* image = g_imageLib->getBySource(source);
  return image && image->isFormObject() ? image : nullptr;
}
