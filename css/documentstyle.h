#pragma once
// The style of the document as a whole (colour space, images, bookmarks, hyphenation).
#include <string>

#include "commons/consts.h"
#include "commons/tags.h"
#include "css/consts.h"
#include "css/mixins.h"
#include "css/style.h"

class TDocumentStyle : public TStyle, public IFormats, public IBleeds, public IFonts {
public:
  explicit TDocumentStyle(TCSSPath* owner) : TStyle(owner, Tag::Document) {}

  TStyle* style() override { return this; }

  // Declared on this style only: a parent's colour space is never taken.
  virtual ColorSpace colorSpace();
  virtual ConvertImages convertImages();
  virtual std::string colorProfileID();
  // "color-profile-type", else word 1 of "color-profile", else "generic".
  virtual std::string colorProfileType();
  virtual bool makeBookmarks();
  virtual Hyphens hyphens();
  virtual HyphenatorMethod hyphenatorMethod();
  virtual bool debugShowLinkRectangles();

  TStyleDescs getDescription() const override;
};
