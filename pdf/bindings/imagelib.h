#pragma once
// The binding of the image library: it resolves the library's C exports by name at every
// call and remembers which sources it asked the library to load, so that a source is
// loaded once per library instance.
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "commons/consts.h"
#include "commons/log.h"
#include "commons/platform.h"

class TImageFormat;
class TGradients;
struct SColorProfile;

class TImageLib {
public:
  explicit TImageLib(LogOut logMode) : logMode_(logMode) {}
  virtual ~TImageLib() = default;
  TImageLib(const TImageLib&) = delete;
  TImageLib& operator=(const TImageLib&) = delete;

  // True when a module is held afterwards. A handle given by the host is kept as it is
  // (the host initialised the library); without one the library is loaded by name.
  virtual bool initLibrary(void* module);
  // The library is loaded by name when a document first asks for an image: a document
  // without one does not pay for the module and its decoders.
  void initWhenNeeded();
  // A module is held (loaded now when it was left for later).
  virtual bool isActive() const { return held() != nullptr; }
  // Turns the source into its resources form; 1 loaded, -1 failed, 0 never tried.
  virtual int checkBySource(std::string& source);
  // The library's own object (never destroyed by the caller), or null.
  virtual TImageFormat* getBySource(const std::string& source);
  // A copy the caller destroys, or null.
  virtual TImageFormat* copyBySource(const std::string& source);
  // The name of a copy of the raster image converted into the space, or empty when no
  // conversion is made.
  virtual std::string convertColorSpace(const std::string& source, ColorSpace space, ConvertImages convert,
                                        const SColorProfile& profile);
  // The gradients of a vector image; null when it has none.
  virtual const TGradients* getGradients(TImageFormat* image);
  // The name under which the image can be fetched, or empty.
  virtual std::string load(const std::string& source);

  // The exports without the table, the checks and the messages.
  TImageFormat* _getImageObject(const std::string& source);
  TImageFormat* _copyImageObject(const std::string& source);
  const TGradients* _getGradients(TImageFormat* image);
  std::string _loadImage(const std::string& source);

private:
  bool open();
  void* held() const;
  void* symbol(const char* name) const;
  bool known(const std::string& source) const;

  LogOut logMode_;
  mutable std::mutex moduleLock_;  // documents on several threads may ask first at once
  void* module_ = nullptr;  // never freed when the host gave it
  bool later_ = false;      // to be loaded by name at the first need
  TDynLib own_;             // the module this binding loaded itself
  std::map<std::string, bool> sources_;  // loaded (true) or failed (false)
};

// The library's binding; made by the library's initialisation, null before.
extern std::unique_ptr<TImageLib> g_imageLib;

// The image under the source when its content makes it a vector form, else null (a raster
// image, or a source the library does not know). Every road that places or numbers an
// image asks this, never the file name: a drawing saved as ".png" is still a form.
const TImageFormat* g_formImage(const std::string& source);
