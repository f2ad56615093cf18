/*
 * Forwards each operation to an export of the extractor module. The methods share one pattern:
 * give a neutral answer if no module is held or the export is missing, otherwise take the
 * operation's lock where it has one and make the call. The module must be set through initLibrary
 * first.
 */
#include "pdf/bindings/pex.h"

#include <dlfcn.h>

#include <mutex>

#include "commons/objects.h"

std::unique_ptr<TPDFExtractor> g_pex;

namespace {

// One lock per operation, shared by the whole process: two different operations may run
// at once, two calls of one never.
std::mutex setPdfDataLock, importPageLock, useTemplateLock, xobjectDictLock, setupImagesLock;

// Nothing checks the cast, so the type named must match the signature of the export.
template <class F>
F as(void* p) {
  return reinterpret_cast<F>(p);
}

}  // namespace

void* TPDFExtractor::symbol(const char* name) const { return module_ ? dlsym(module_, name) : nullptr; }

bool TPDFExtractor::initLibrary(void* module) {
  if (!module_ && !module) return false;
  // The first module stays; a later handle is ignored, yet the answer is true.
  if (!module_) module_ = module;
  g_info("PEX Enabled");
  return true;
}

void TPDFExtractor::setPdfData(const std::string& name, std::uint64_t size, const void* data) {
  if (!isActive()) return;
  auto f = as<libpex::SetPdfDataFn>(symbol(libpex::kSetPdfData));
  if (!f) return;
  std::lock_guard<std::mutex> guard(setPdfDataLock);
  // The data pointer is passed on as it is, with no copy made here.
  f(name.c_str(), size, data);
}

std::int64_t TPDFExtractor::getPageCount(const std::string& name) {
  if (!isActive()) return -1;
  auto f = as<libpex::PageCountFn>(symbol(libpex::kPageCount));
  // Also -1 when the export is missing. This call and requiredVersion take no lock.
  return f ? f(name.c_str()) : -1;
}

float TPDFExtractor::requiredVersion() {
  if (!isActive()) return 0.0f;
  auto f = as<libpex::RequiredVersionFn>(symbol(libpex::kRequiredVersion));
  return f ? f() : 0.0f;
}

std::string TPDFExtractor::importPage(std::int64_t page, const std::string& name) {
  if (!isActive()) return {};
  auto f = as<libpex::ImportPageFn>(symbol(libpex::kImportPage));
  if (!f) return {};
  std::lock_guard<std::mutex> guard(importPageLock);
  const char* text = f(page, name.c_str());
  // The text is copied before the lock is released, so no other import runs through this method
  // meanwhile.
  return text ? std::string(text) : std::string();
}

std::unique_ptr<TBuffer> TPDFExtractor::useTemplate(const std::string& name, float a, float b, float c, float d,
                                                    float e, bool flag) {
  // Made before the checks, so the caller gets a buffer, never null, in every case.
  auto buffer = std::make_unique<TBuffer>(1024, 8192);
  if (!isActive()) return buffer;
  auto f = as<libpex::UseTemplateFn>(symbol(libpex::kUseTemplate));
  if (!f) return buffer;
  std::lock_guard<std::mutex> guard(useTemplateLock);
  // The export expects the buffer after the first number, unlike the order of this method's
  // parameters.
  f(name.c_str(), a, buffer.get(), b, c, d, e, flag);
  return buffer;
}

std::unique_ptr<TBuffer> TPDFExtractor::getXobjectDict(const std::map<std::string, bool>& names) {
  if (!isActive()) return nullptr;
  auto f = as<libpex::XobjectDictFn>(symbol(libpex::kXobjectDict));
  if (!f) return nullptr;
  std::lock_guard<std::mutex> guard(xobjectDictLock);
  // The caller becomes the owner of the buffer the extractor returns, and it is destroyed with
  // delete.
  return std::unique_ptr<TBuffer>(f(&names));
}

void TPDFExtractor::setupImages(const std::map<std::string, bool>& names, TObjects& objects) {
  if (!isActive()) return;
  auto f = as<libpex::SetupImagesFn>(symbol(libpex::kSetupImages));
  if (!f) return;
  std::lock_guard<std::mutex> guard(setupImagesLock);
  // Both arguments go by address, so the extractor works directly on the caller's objects.
  f(&names, &objects);
}
