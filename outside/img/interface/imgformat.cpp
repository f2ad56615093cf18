/*
 * Gives the image base class its default answers. The name, size and PDF version come from stored
 * fields; the other calls do nothing or answer empty, false, zero or null, so a derived image
 * overrides just what it supports.
 */
#include "outside/img/interface/imgformat.h"


TImageFormat::~TImageFormat() = default;

const std::string& TImageFormat::src() const { return src_; }
void TImageFormat::src(const std::string& name) { src_ = name; }
void TImageFormat::addSubImageSource(const std::string&) {}
bool TImageFormat::hasSubResources() const { return false; }
std::vector<SRawFont> TImageFormat::getRawFonts() const { return {}; }
void TImageFormat::setFont(SRawFont) {}
void TImageFormat::swapSubImage(const std::string&, const std::string&) {}
std::vector<std::string> TImageFormat::getSubImageSources() const { return {}; }
void TImageFormat::setSubImageIds(const std::vector<SLinkSrcId>&) {}
const TGradients* TImageFormat::getGradiens() const { return nullptr; }
// Null says this image cannot be copied, so callers must check before use.
TImageFormat* TImageFormat::getCopy() const { return nullptr; }
// 0 is the agreed sign that no object was written.
std::uint64_t TImageFormat::writeObjects(TObjects&, const std::string&, TGradients*, ColorSpace, ConvertImages) {
  return 0;
}
void TImageFormat::writeObjectsPass2(TObjects&) {}
void TImageFormat::writeObjectsPass3(TObjects&) {}
bool TImageFormat::hasGradients() const { return false; }
bool TImageFormat::hasMask() const { return false; }
bool TImageFormat::isIndexed() const { return false; }
bool TImageFormat::isFormObject() const { return false; }
std::int32_t TImageFormat::positionX() const { return 0; }
std::int32_t TImageFormat::positionY() const { return 0; }
// Both sizes stay 0 until a derived class sets the fields, as TImageFile does in its constructor.
std::int32_t TImageFormat::origWidth() const { return origWidth_; }
std::int32_t TImageFormat::origHeight() const { return origHeight_; }
void TImageFormat::colorProfile(const std::uint8_t*, std::uint64_t) {}
float TImageFormat::minPDFVer() const { return minPDFVer_; }
