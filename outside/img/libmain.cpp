// The image library's C interface and its process-wide table of loaded images.
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "commons/exports.h"
#include "commons/files.h"
#include "commons/platform.h"
#include "outside/img/imglog.h"
#include "commons/settings.h"
#include "outside/img/interface/libimg.h"
#include "outside/img/imagefile.h"

namespace {

// Larger files are not read at all: no picture within the limits needs them.
constexpr std::uint64_t kMaxFileBytes = 512ull << 20;

std::recursive_mutex g_lock;
std::map<std::string, std::unique_ptr<img::TImageFile>, std::less<>> g_images;
std::set<std::string, std::less<>> g_failed;
// Images of an earlier initialisation: callers may still hold them, so they live on as
// long as the module does. Not a pointer to a heap vector: the host unloads the module
// when a run needed no image, and a vector only this module pointed to, with the images
// in it, would then be lost.
std::vector<std::unique_ptr<img::TImageFile>> g_dropped;
// The colour-space library the host hands over; never freed here.
void* g_wanda = nullptr;
// The last name handed out; valid until the next load.
thread_local std::string t_name;

std::string text(const char* s) { return s ? std::string(s) : std::string(); }

template <class R, class F>
R guarded(const char* where, R failure, F&& body) noexcept {
  try {
    return body();
  } catch (const std::exception& e) {
    img::warning("%s", e.what());
  } catch (...) {
    img::warning("Unknown failure in %s", where);
  }
  return failure;
}

// The file's bytes; null with the reason when it cannot be read.
std::shared_ptr<const std::string> readFile(const std::string& path, std::string& error) {
  if (folderExists(path)) {
    error = "the path is a folder, not an image file";
    return nullptr;
  }
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    error = "the file cannot be opened";
    return nullptr;
  }
  const std::streamoff size = in.tellg();
  if (size < 0 || static_cast<std::uint64_t>(size) > kMaxFileBytes) {
    error = "the file is too large";
    return nullptr;
  }
  auto bytes = std::make_shared<std::string>(static_cast<std::size_t>(size), '\0');
  in.seekg(0);
  if (!in.read(bytes->data(), size)) {
    error = "the file cannot be read";
    return nullptr;
  }
  return bytes;
}

// A name that asks for a converted copy: the source and the model.
bool converted(const std::string& name, std::string& source, img::Model& model) {
  static const std::pair<const char*, img::Model> suffixes[] = {
      {libimg::kToGray, img::Model::Gray}, {libimg::kToCmyk, img::Model::Cmyk}, {libimg::kToRgb, img::Model::Rgb}};
  for (const auto& [suffix, m] : suffixes) {
    const std::string s(suffix);
    if (name.size() > s.size() + 1 && name.compare(name.size() - s.size(), s.size(), s) == 0) {
      source = name.substr(0, name.size() - s.size());
      model = m;
      return true;
    }
  }
  return false;
}

img::TImageFile* loadLocked(const std::string& name) {
  if (auto it = g_images.find(name); it != g_images.end()) return it->second.get();
  if (g_failed.count(name)) return nullptr;
  std::string source;
  img::Model model = img::Model::Rgb;
  std::unique_ptr<img::TImageFile> image;
  std::string error;
  if (converted(name, source, model)) {
    if (img::TImageFile* base = loadLocked(source)) {
      image = std::make_unique<img::TImageFile>(base->bytes(), base->header());
      image->src(name);
      image->convertTo(model);
    }
  } else if (std::shared_ptr<const std::string> bytes = readFile(name, error)) {
    image = img::TImageFile::read(std::move(bytes), name, error);
  }
  if (!image) {
    if (!error.empty()) img::warning("Image '%s' cannot be loaded: %s", name, error);
    g_failed.insert(name);
    return nullptr;
  }
  return g_images.emplace(name, std::move(image)).first->second.get();
}

}  // namespace

MORVIK_EXPORT bool libimg_init(const char* packagePath, int logOut) {
  return guarded("libimg_init", false, [&] {
    initLibrarySettings(text(packagePath), static_cast<LogOut>(logOut), -1);
    return true;
  });
}

MORVIK_EXPORT const char* libimg_loadImage(const char* path, const void* /*second*/) {
  return guarded("libimg_loadImage", static_cast<const char*>(nullptr), [&]() -> const char* {
    const std::string name = text(path);
    if (name.empty()) return nullptr;
    std::lock_guard<std::recursive_mutex> guard(g_lock);
    if (!loadLocked(name)) return nullptr;
    t_name = name;
    return t_name.c_str();
  });
}

MORVIK_EXPORT TImageFormat* libimg_getImage(const char* name) {
  return guarded("libimg_getImage", static_cast<TImageFormat*>(nullptr), [&]() -> TImageFormat* {
    std::lock_guard<std::recursive_mutex> guard(g_lock);
    auto it = g_images.find(text(name));
    return it == g_images.end() ? nullptr : it->second.get();
  });
}

MORVIK_EXPORT TImageFormat* libimg_copyImage(const char* name) {
  return guarded("libimg_copyImage", static_cast<TImageFormat*>(nullptr), [&]() -> TImageFormat* {
    std::lock_guard<std::recursive_mutex> guard(g_lock);
    auto it = g_images.find(text(name));
    return it == g_images.end() ? nullptr : it->second->getCopy();
  });
}

// No image kind of this library has gradients.
MORVIK_EXPORT const TGradients* libimg_getGradients(TImageFormat* /*image*/) { return nullptr; }

MORVIK_EXPORT void libimg_setWandaLibHandler(void* module) {
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  g_wanda = module;
}

MORVIK_EXPORT void lib_uninit() {
  guarded("lib_uninit", 0, [] {
    {
      std::lock_guard<std::recursive_mutex> guard(g_lock);
      for (auto& [name, image] : g_images) g_dropped.push_back(std::move(image));
      g_images.clear();
      g_failed.clear();
    }
    releaseLibrarySettings();
    return 0;
  });
}

// The exports keep the types their callers bind them with.
static_assert(std::is_same_v<decltype(&libimg_init), libimg::InitFn>);
static_assert(std::is_same_v<decltype(&libimg_loadImage), libimg::LoadImageFn>);
static_assert(std::is_same_v<decltype(&libimg_getImage), libimg::GetImageFn>);
static_assert(std::is_same_v<decltype(&libimg_copyImage), libimg::CopyImageFn>);
static_assert(std::is_same_v<decltype(&libimg_getGradients), libimg::GetGradientsFn>);
static_assert(std::is_same_v<decltype(&libimg_setWandaLibHandler), libimg::SetWandaLibHandlerFn>);
static_assert(std::is_same_v<decltype(&lib_uninit), libimg::UninitFn>);
