#pragma once
// Styles of text runs and the inline elements inside them.
#include "commons/tags.h"
#include "css/viewstyle.h"

class TTextStyle : public TViewStyle {
public:
  TTextStyle(TCSSPath* owner, Tag tag) : TViewStyle(owner, tag) {}
};

// Plain text (tab, h and rn too): always carries the Tag #text.
class TTypographyStyle : public TTextStyle {
public:
  explicit TTypographyStyle(TCSSPath* owner) : TTextStyle(owner, Tag::Text) {}

protected:
  // For the inline kinds derived from it, which carry their own Tag.
  TTypographyStyle(TCSSPath* owner, Tag tag) : TTextStyle(owner, tag) {}
};

class TBoldStyle : public TTypographyStyle {
public:
  TBoldStyle(TCSSPath* owner, Tag tag) : TTypographyStyle(owner, tag) {}
};

class TItalicStyle : public TTypographyStyle {
public:
  TItalicStyle(TCSSPath* owner, Tag tag) : TTypographyStyle(owner, tag) {}
};

class TUnderlineStyle : public TTypographyStyle {
public:
  explicit TUnderlineStyle(TCSSPath* owner) : TTypographyStyle(owner, Tag::U) {}
};

class TSubScriptStyle : public TTypographyStyle {
public:
  explicit TSubScriptStyle(TCSSPath* owner) : TTypographyStyle(owner, Tag::Sub) {}
};

class TSuperScriptStyle : public TTypographyStyle {
public:
  explicit TSuperScriptStyle(TCSSPath* owner) : TTypographyStyle(owner, Tag::Sup) {}
};

// inline, var and quote: always carries the Tag inline.
class TInlineStyle : public TTypographyStyle {
public:
  explicit TInlineStyle(TCSSPath* owner) : TTypographyStyle(owner, Tag::Inline) {}
};

// Images in the text flow and on a canvas: always carries the plain Tag image.
class TImageStyle : public TTypographyStyle {
public:
  explicit TImageStyle(TCSSPath* owner) : TTypographyStyle(owner, Tag::Image) {}

  TStyleDescs getDescription() const override;
};
