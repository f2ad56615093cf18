#pragma once
// The binding of the PDF extractor library, which takes pages and objects of existing PDF
// files over into the output. It resolves the library's exports by name at every call.
// Nothing in this library hands it a module, so it stays inactive and every operation
// gives its inactive answer.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "commons/core/buffer.h"
#include "commons/log.h"

class TObjects;

class TPDFExtractor {
public:
  explicit TPDFExtractor(LogOut logMode) : logMode_(logMode) {}
  virtual ~TPDFExtractor() = default;
  TPDFExtractor(const TPDFExtractor&) = delete;
  TPDFExtractor& operator=(const TPDFExtractor&) = delete;

  // Keeps the module given (never loaded or freed here); true when one is held afterwards.
  virtual bool initLibrary(void* module);
  virtual bool isActive() const { return module_ != nullptr; }
  virtual void setPdfData(const std::string& name, std::uint64_t size, const void* data);
  // -1 when inactive.
  virtual std::int64_t getPageCount(const std::string& name);
  // 0 when inactive.
  virtual float requiredVersion();
  // The name of the imported page; empty when inactive.
  virtual std::string importPage(std::int64_t page, const std::string& name);
  // The drawing of a template, filled by the extractor; empty when inactive.
  virtual std::unique_ptr<TBuffer> useTemplate(const std::string& name, float a, float b, float c, float d, float e,
                                               bool flag);
  // Null when inactive.
  virtual std::unique_ptr<TBuffer> getXobjectDict(const std::map<std::string, bool>& names);
  virtual void setupImages(const std::map<std::string, bool>& names, TObjects& objects);

  LogOut logMode() const { return logMode_; }

private:
  void* symbol(const char* name) const;

  LogOut logMode_;
  void* module_ = nullptr;
};

// The process-wide binding; nothing creates it.
extern std::unique_ptr<TPDFExtractor> g_pex;

// The extractor's exports as this library calls them.
namespace libpex {
using SetPdfDataFn = void (*)(const char* name, std::uint64_t size, const void* data);
using PageCountFn = std::int64_t (*)(const char* name);
using RequiredVersionFn = float (*)();
using ImportPageFn = const char* (*)(std::int64_t page, const char* name);
using UseTemplateFn = void (*)(const char* name, float a, TBuffer* buffer, float b, float c, float d, float e,
                               bool flag);
using XobjectDictFn = TBuffer* (*)(const std::map<std::string, bool>* names);
using SetupImagesFn = void (*)(const std::map<std::string, bool>* names, TObjects* objects);

inline constexpr const char* kSetPdfData = "libpex_setPdfData";
inline constexpr const char* kPageCount = "libpex_pagecount";
inline constexpr const char* kRequiredVersion = "libpex_required_version";
inline constexpr const char* kImportPage = "libpex_importpage";
inline constexpr const char* kUseTemplate = "libpex_use_template";
inline constexpr const char* kXobjectDict = "libpex_get_xobject_dict";
inline constexpr const char* kSetupImages = "libpex_setupImages";
}  // namespace libpex
