#pragma once
// An image the image library holds. Both libraries include this header: the formatting
// library measures, draws and writes images only through these virtual calls, and the
// image library's code destroys what it made.
#include <cstdint>
#include <string>
#include <vector>

#include "commons/consts.h"
#include "commons/core/reader.h"
#include "commons/linksrcid.h"
#include "commons/nonumber.h"
#include "outside/img/interface/rawfont.h"

class TObjects;
class TGradients;

class TImageFormat : public TReader {
public:
  TImageFormat() = default;
  ~TImageFormat() override;

  virtual const std::string& src() const;
  virtual void src(const std::string& name);
  virtual void addSubImageSource(const std::string& source);
  // The image carries sub-images and raw fonts to set up.
  virtual bool hasSubResources() const;
  virtual std::vector<SRawFont> getRawFonts() const;
  virtual void setFont(SRawFont font);
  virtual void swapSubImage(const std::string& oldSource, const std::string& newSource);
  virtual std::vector<std::string> getSubImageSources() const;
  virtual void setSubImageIds(const std::vector<SLinkSrcId>& ids);
  // The gradients of a vector image; null when it has none.
  virtual const TGradients* getGradiens() const;
  // A new object of the same image that the caller destroys; null when it cannot copy.
  virtual TImageFormat* getCopy() const;
  // Writes the image's XObject (and what it needs) into the table; its object number,
  // 0 when nothing was written.
  virtual std::uint64_t writeObjects(TObjects& objects, const std::string& outputName, TGradients* gradients,
                                     ColorSpace space, ConvertImages convert);
  virtual void writeObjectsPass2(TObjects& objects);
  virtual void writeObjectsPass3(TObjects& objects);
  virtual bool hasGradients() const;
  virtual bool hasMask() const;
  virtual bool isIndexed() const;
  // Placed as a form XObject.
  virtual bool isFormObject() const;
  // The origin of a form in its own units.
  virtual std::int32_t positionX() const;
  virtual std::int32_t positionY() const;
  // Pixels of a raster image; the form's own units of a vector image.
  virtual std::int32_t origWidth() const;
  virtual std::int32_t origHeight() const;
  // The document's output colour profile, for conversions by profile; null clears it.
  virtual void colorProfile(const std::uint8_t* data, std::uint64_t size);
  // The PDF version the image needs; the no-number value when it needs none.
  virtual float minPDFVer() const;

protected:
  TImageFormat(const TImageFormat&) = default;
  TImageFormat& operator=(const TImageFormat&) = default;

  std::string src_;
  std::int32_t origWidth_ = 0;
  std::int32_t origHeight_ = 0;
  float minPDFVer_ = kNoNumber;
};
