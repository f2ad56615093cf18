/*
 * Works out image sizes in points along two paths. An image with a style gets its size from
 * sizeByStyle() when neither side is given; a list marker is looked up by identifier and has one
 * missing side filled in from the image's proportions. A side may stay NaN in the fields, and
 * width() and height() then report 0.
 */
#include "pdf/words/wordimage.h"

#include <climits>
#include <cmath>

#include "commons/log.h"
#include "commons/unit.h"
#include "css/textstyles.h"
#include "pdf/document/document.h"
#include "outside/img/interface/imgformat.h"
#include "pdf/bindings/imagelib.h"
#include "pdf/words/wordmarker.h"

namespace {

constexpr float kPointsPerPixel = 0.75f;

float finiteOr0(float v) { return std::isfinite(v) ? v : 0.0f; }

// A length rounded to whole CSS pixels, in points.
float wholePixels(const std::string& length) {
  // INT32_MIN stands for no usable pixel length, whether px() returns it or throws, and ends as 0.
  // A length of 10 pixels gives 7.5 points.
  std::int32_t px = INT32_MIN;
  try {
    px = SUnit(length).px();
  } catch (const TException&) {
    px = INT32_MIN;
  }
  return px == INT32_MIN ? 0.0f : static_cast<float>(px) * kPointsPerPixel;
}

// b x num / den, with no proportion at all for an image without pixels.
float proportional(float b, float num, float den) { return den > 0.0f ? finiteOr0(b * num / den) : 0.0f; }

}  // namespace

// Null covers an empty source and an absent library as well as a failed search, so callers need
// one check.
const TImageFormat* TWordImage::findImage(const std::string& source) {
  if (source.empty() || !g_imageLib) return nullptr;
  return g_imageLib->getBySource(source);
}

void TWordImage::sizeByStyle(const std::string& styleWidth, const std::string& styleHeight, float pixelWidth,
                             float pixelHeight, float& width, float& height) {
  const bool givenWidth = SUnit(styleWidth).isStaticDimension();
  const bool givenHeight = SUnit(styleHeight).isStaticDimension();
  width = pixelWidth * kPointsPerPixel;
  height = pixelHeight * kPointsPerPixel;
  // For 200 x 100 pixels with a height of 40px and an auto width, the height is 30 points and the
  // width 30 x 200 / 100 = 60. With both sides given, neither is derived and the proportions may
  // change.
  if (givenHeight) {
    height = wholePixels(styleHeight);
    if (!givenWidth) width = proportional(height, pixelWidth, pixelHeight);
  }
  if (givenWidth) {
    width = wholePixels(styleWidth);
    if (!givenHeight) height = proportional(width, pixelHeight, pixelWidth);
  }
  width = finiteOr0(width);
  height = finiteOr0(height);
}

TWordImage::TWordImage(TPDFDocument* doc, TImageStyle* style, const SColor& background, const std::string& source,
                       float width, float height)
    : TWord(doc), background_(background), width_(width), height_(height), source_(source), style_(style) {
  if (std::isnan(width_) && std::isnan(height_)) {
    const TImageFormat* image = findImage(source_);
    // An image that is not found counts as 0 x 0 pixels, so a side the style does not give becomes
    // 0.
    const float pw = image ? static_cast<float>(image->origWidth()) : 0.0f;
    const float ph = image ? static_cast<float>(image->origHeight()) : 0.0f;
    sizeByStyle(style_ ? style_->width().text : "auto", style_ ? style_->height().text : "auto", pw, ph, width_,
                height_);
  }
}

TWordImage::TWordImage(TPDFDocument* doc, const SPositionableImage& image, float space)
    : TWord(doc), width_(image.width), height_(image.height), image_(image), space_(space) {
  const std::string name = doc ? doc->getFileSrcNameByID(image.id) : std::string();
  const TImageFormat* found = findImage(name);
  if (!found) {
    if (doc) g_logExclamation(doc->log(), "Image not in library '%s'", name.empty() ? image.id : name);
    // Leaving here keeps the sizes as passed, source_ empty and margin_ 0, so marginWithoutMark()
    // falls back to the width.
    return;
  }
  source_ = name;
  const float pw = static_cast<float>(found->origWidth());
  const float ph = static_cast<float>(found->origHeight());
  // At most one of these two lines acts. An image of 50 x 100 pixels with height 12 gets width 6;
  // if both sides are NaN, both stay so.
  if (std::isnan(width_) && !std::isnan(height_)) width_ = proportional(height_, pw, ph);
  if (std::isnan(height_) && !std::isnan(width_)) height_ = proportional(width_, ph, pw);
  margin_ = std::isnan(space) ? 0.0f : space;
}

TWordPtr TWordImage::copy() const {
  std::shared_ptr<TWordImage> c;
  // A marker is built again from its description, with a new lookup; a styled image passes on its
  // finished size, so it is not worked out twice.
  if (!style_)
    c = std::make_shared<TWordImage>(doc_, image_, space_);
  else
    c = std::make_shared<TWordImage>(doc_, style_, background_, source_, width_, height_);
  c->collectionOf(*this);
  return c;
}

std::shared_ptr<TWordMarker> TWordImage::copyWithoutMarker(const STextSpecs& specs) const {
  // With a space of 20 and an image 6 wide, the marker is given 14; without a space the value is
  // NaN.
  auto m = std::make_shared<TWordMarker>(doc_, "", space_ - width(), specs);
  m->collectionOf(*this);
  return m;
}

float TWordImage::width() const { return finiteOr0(width_); }

float TWordImage::height() const { return finiteOr0(height_); }

// A margin of 20 and an image 6 wide leave 14; with no positive margin the image's own width is
// returned.
float TWordImage::marginWithoutMark() const { return margin_ > 0.0f ? margin_ - width() : width(); }

float TWordImage::alignX() const { return finiteOr0(image_.alignX); }

float TWordImage::alignY() const { return finiteOr0(image_.alignY); }
