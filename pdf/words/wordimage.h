#pragma once
// An image in the text flow, or the image marker of a list item.
#include <string>

#include "commons/graphics/color.h"
#include "commons/graphics/line.h"
#include "commons/nonumber.h"
#include "pdf/words/word.h"

class TImageFormat;
class TImageStyle;
class TWordMarker;

class TWordImage : public TWord {
public:
  // width, height: points; when both are the no-number value the size comes from the
  // style and the image's pixels.
  TWordImage(TPDFDocument* doc, TImageStyle* style, const SColor& background, const std::string& source,
             float width, float height);
  // A list marker image, found by its resource identifier.
  TWordImage(TPDFDocument* doc, const SPositionableImage& image, float space);

  TWordPtr copy() const override;
  // The marker's box without the image, for the continuation lines.
  std::shared_ptr<TWordMarker> copyWithoutMarker(const STextSpecs& specs) const override;
  bool isImage() const override { return true; }
  bool hasBackground() const override { return background_.enabled(); }
  float width() const override;
  float height() const override;
  // The single character U+A78F stands for the image in texts.
  std::string to_string() const override { return "\xEA\x9E\x8F"; }

  virtual TImageStyle* css() const { return style_; }
  virtual const std::string& sourceName() const { return source_; }
  virtual float space() const { return space_; }
  virtual float marginWithoutMark() const;
  virtual float alignX() const;
  virtual float alignY() const;

  const SColor& background() const { return background_; }

  // The size of an image of pixelWidth x pixelHeight pixels under a style's width and
  // height (auto and inline take the pixels; a given side is rounded to whole pixels
  // and an auto side follows the image's proportions). Never a NaN or an infinity.
  static void sizeByStyle(const std::string& styleWidth, const std::string& styleHeight, float pixelWidth,
                          float pixelHeight, float& width, float& height);

private:
  static const TImageFormat* findImage(const std::string& source);

  SColor background_;
  float width_ = kNoNumber;
  float height_ = kNoNumber;
  std::string source_;
  TImageStyle* style_ = nullptr;
  SPositionableImage image_;
  float space_ = kNoNumber;
  float margin_ = 0.0f;
};
