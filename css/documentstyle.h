#pragma once
// The style of the document as a whole (colour space, images, bookmarks, hyphenation).
#include "commons/tags.h"
#include "css/mixins.h"
#include "css/style.h"

class TDocumentStyle : public TStyle, public IFormats, public IBleeds, public IFonts {
public:
  explicit TDocumentStyle(TCSSPath* owner) : TStyle(owner, Tag::Document) {}

  TStyle* style() override { return this; }
  TStyleDescs getDescription() const override;
};
