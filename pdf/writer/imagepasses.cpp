// The passes of file assembly that let the image library write the document's images
// and vector images (forms) as XObjects, with the sub-images and fonts forms need.
#include <mutex>

#include "commons/graphics/gradients.h"
#include "commons/log.h"
#include "commons/nonumber.h"
#include "commons/propertytext.h"
#include "css/documentstyle.h"
#include "fnt/font.h"
#include "fnt/fontslib.h"
#include "outside/img/interface/imgformat.h"
#include "pdf/document/document.h"
#include "pdf/bindings/imagelib.h"
#include "pdf/writer/shaders.h"

namespace {

// Forms of two documents are never set up at once.
std::mutex& formsLock() {
  // A function-local static is created on first use, once even if several threads arrive together.
  static std::mutex lock;
  return lock;
}

// Destroys a copy through its own library's code.
struct SCopy {
  // May be null: deleting null does nothing, so the passes can skip a source without a copy by a
  // plain continue.
  TImageFormat* image;
  ~SCopy() { delete image; }
};

}  // namespace

// Both results are emptied before the early return, so a run without forms leaves nothing from an
// earlier one. The forms are handed gradients_ to fill and _setupShaders reads it, so the shaders
// must be set up after this pass.
void TPDFDocument::_setupFormObjects() {
  std::lock_guard<std::mutex> guard(formsLock());
  formObjects_.clear();
  if (!gradients_) gradients_ = std::make_unique<TGradients>();
  gradients_->clear();
  if (formMap_.empty() || !g_imageLib || !objects_) return;
  const ColorSpace space = docStyle_ ? docStyle_->colorSpace() : ColorSpace::Auto;
  const ConvertImages asked = docStyle_ ? docStyle_->convertImages() : ConvertImages::No;
  // Sub-images register new forms never: only raster sources join the image map.
  for (const auto& [source, number] : formMap_) {
    SCopy copy{g_imageLib->copyBySource(source)};
    if (!copy.image) continue;
    const ConvertImages convert = _convertInTime(asked);
    if (colorProfile_.memory)
      copy.image->colorProfile(colorProfile_.memory->ptr(), colorProfile_.memory->size());
    if (copy.image->hasSubResources()) {
      // Sub-image numbers and fonts go into the copy first, because writeObjects works from the
      // copy as it then stands.
      _initSubImages(copy.image, space, convert);
      _initRawFonts(copy.image);
    }
    formObjects_[source] = copy.image->writeObjects(*objects_, output(), gradients_.get(), space, convert);
    copy.image->writeObjectsPass2(*objects_);
    copy.image->writeObjectsPass3(*objects_);
  }
}

void TPDFDocument::_setupImages() {
  imageObjects_.clear();
  if (imageMap_.empty() || !g_imageLib || !objects_) return;
  const ColorSpace space = docStyle_ ? docStyle_->colorSpace() : ColorSpace::Auto;
  const ConvertImages asked = docStyle_ ? docStyle_->convertImages() : ConvertImages::No;
  for (const auto& [source, number] : imageMap_) {
    SCopy copy{g_imageLib->copyBySource(source)};
    if (!copy.image) continue;
    const ConvertImages convert = _convertInTime(asked);
    if (colorProfile_.memory)
      copy.image->colorProfile(colorProfile_.memory->ptr(), colorProfile_.memory->size());
    // Null stands where the forms pass gives gradients_: images add nothing to the gradient list.
    imageObjects_[source] = copy.image->writeObjects(*objects_, output(), nullptr, space, convert);
    copy.image->writeObjectsPass2(*objects_);
    copy.image->writeObjectsPass3(*objects_);
    const float version = copy.image->minPDFVer();
    // The version is only ever raised: with 1.4 set, an image needing 1.5 makes it 1.5, and a
    // later one needing 1.3 changes nothing. An image that states no version is passed over.
    if (!isNoNumber(version) && version > pdfVersion_) pdfVersion_ = version;
  }
}

void TPDFDocument::_initSubImages(TImageFormat* image, ColorSpace space, ConvertImages convert) {
  const bool converting = space != ColorSpace::Auto && convert != ConvertImages::No;
  std::vector<SLinkSrcId> ids;
  for (std::string source : image->getSubImageSources()) {
    std::string converted;
    // The limit is asked again for each sub-image, since it can run out in the middle of one form.
    if (converting && _convertInTime(convert) != ConvertImages::No)
      converted = g_imageLib->convertColorSpace(source, space, convert, colorProfile_);
    if (!converted.empty() && hasColorSpaceModification(converted)) {
      // The swap needs the old name, so source is overwritten only afterwards; the number below is
      // then asked for the converted image.
      image->swapSubImage(source, converted);
      source = converted;
    } else {
      g_imageLib->load(source);
    }
    ids.push_back(SLinkSrcId{getImageObjectNum(source), source});
  }
  if (!ids.empty()) image->setSubImageIds(ids);
}

// Tells which conversion may still be done. A limit below 1 means no limit. With a limit of 30, a
// call after 31 seconds gives No, and so does each later one that asks for a conversion.
ConvertImages TPDFDocument::_convertInTime(ConvertImages convert) {
  if (convert == ConvertImages::No || timeLimit() < 1) return convert;
  if (!conversionOutOfTime_ &&
      std::chrono::steady_clock::now() - generationStart_ > std::chrono::seconds(timeLimit())) {
    // The flag stays set, so the warning is logged once and the clock is not read again.
    conversionOutOfTime_ = true;
    g_logExclamation(log(),
                     "The time limit (%ds) was exceeded while converting images: the others keep their own colours",
                     timeLimit());
  }
  return conversionOutOfTime_ ? ConvertImages::No : convert;
}

void TPDFDocument::_initRawFonts(TImageFormat* image) {
  std::vector<SRawFont> fonts = image->getRawFonts();
  if (fonts.empty() || !g_fontsLib) return;
  const FontSubset docMode = docStyle_ ? docStyle_->fontSubset() : FontSubset::Cid;
  for (SRawFont& raw : fonts) {
    const Weight weight = str2Weight(raw.weight);
    const Style style = str2Style(raw.style);
    // Starts from the document's mode for each font, so one font's fallback to Standard does not
    // carry over to the next.
    FontSubset mode = docMode;
    TFont* font = g_fontsLib->loadFont(raw.name, weight, style, docMode == FontSubset::Standard);
    if (font) {
      if (font->isStandard()) mode = FontSubset::Standard;
    } else {
      // Second try, now with the last argument true whatever the document asks; a font found this
      // way is used as Standard.
      font = g_fontsLib->loadFont(raw.name, weight, style, true);
      if (!font) {
        g_logExclamation(log(), "Not any font found to an image, text may not shown");
        continue;
      }
      mode = FontSubset::Standard;
    }
    // The key must come from the mode finally chosen, and setFont hands the completed record back
    // to the image. A font that was not found never gets here.
    raw.fontKey = toSubsets(font, mode, raw.text);
    raw.subsetMode = static_cast<std::int32_t>(mode);
    image->setFont(raw);
  }
}

void TPDFDocument::_setupShaders() {
  if (!gradients_ || !gradients_->hasItems() || !objects_) return;
  g_setupShaders(*objects_, *gradients_, defaultPageWidth_, defaultPageHeight_, log().get());
}
