#pragma once
// Styles of text runs and the inline elements inside them.
#include <optional>

#include "commons/graphics/textdecoration.h"
#include "commons/tags.h"
#include "css/viewstyle.h"

class TTextStyle : public TViewStyle {
public:
  TTextStyle(TCSSPath* owner, Tag tag) : TViewStyle(owner, tag) {}

  // Text grows with its lines and has no height limit, whatever the sheet says.
  SUnit height() override { return SUnit("inline"); }
  SUnit maxHeight() override { return SUnit(); }
};

// Plain text (tab, h and rn too): always carries the Tag #text. A run of text is never
// placed, turned or kept together on its own.
class TTypographyStyle : public TTextStyle {
public:
  explicit TTypographyStyle(TCSSPath* owner) : TTextStyle(owner, Tag::Text) {}

  Position position() override { return Position::Static; }
  ReferenceOrientation referenceOrientation() override { return ReferenceOrientation::R0; }
  std::int32_t blockBreak() override { return 0; }
  FollowNext followNext() override { return FollowNext::No; }

protected:
  // For the inline kinds derived from it, which carry their own Tag.
  TTypographyStyle(TCSSPath* owner, Tag tag) : TTextStyle(owner, tag) {}
};

// b: bold unless its own declarations say otherwise.
class TBoldStyle : public TTypographyStyle {
public:
  TBoldStyle(TCSSPath* owner, Tag tag) : TTypographyStyle(owner, tag) {}

  Weight fontWeight() override;
};

// i: italic unless its own declarations say otherwise.
class TItalicStyle : public TTypographyStyle {
public:
  TItalicStyle(TCSSPath* owner, Tag tag) : TTypographyStyle(owner, tag) {}

  Style fontStyle() override;
};

class TUnderlineStyle : public TTypographyStyle {
public:
  explicit TUnderlineStyle(TCSSPath* owner) : TTypographyStyle(owner, Tag::U) {}

  // A solid underline in the text colour, its thickness left to the font, changed by
  // the declared "text-decoration". Built once for the style's life.
  STextDecoration textDecoration() override;

private:
  std::optional<STextDecoration> underline_;
};

// Half the size of the declared one (10pt without any); a relative size is taken of
// the parent size (10 without one) first.
class TSubScriptStyle : public TTypographyStyle {
public:
  explicit TSubScriptStyle(TCSSPath* owner) : TTypographyStyle(owner, Tag::Sub) {}

  float fontSize(float parentSize) override;
};

class TSuperScriptStyle : public TTypographyStyle {
public:
  explicit TSuperScriptStyle(TCSSPath* owner) : TTypographyStyle(owner, Tag::Sup) {}

  float fontSize(float parentSize) override;
};

// inline, var and quote: always carries the Tag inline.
class TInlineStyle : public TTypographyStyle {
public:
  explicit TInlineStyle(TCSSPath* owner) : TTypographyStyle(owner, Tag::Inline) {}
};

// Images in the text flow and on a canvas: always carries the plain Tag image. Unlike a
// text run an image is placed, turned and kept together as a block is.
class TImageStyle : public TTypographyStyle {
public:
  explicit TImageStyle(TCSSPath* owner) : TTypographyStyle(owner, Tag::Image) {}

  TStyleDescs getDescription() const override;

  SUnit width() override;   // "inline" unless declared: the image's own size
  SUnit height() override;  // "inline" unless declared
  bool isFixedWidth() override { return true; }
  bool isFixedHeight() override { return true; }
  Position position() override { return TViewStyle::position(); }
  ReferenceOrientation referenceOrientation() override { return TViewStyle::referenceOrientation(); }
  FollowNext followNext() override { return TViewStyle::followNext(); }
  // 1 unless declared; an unknown word 1, the number 0 as a view reads it.
  std::int32_t blockBreak() override;
  // "auto" auto, a true word yes, anything else and no declaration no.
  Clipping clipping() override;
  // Baseline unless declared.
  VerticalAlign verticalAlign() override;
};
