#pragma once
// The style of every element that occupies a box of its own.
#include <cstdint>
#include <memory>

#include "commons/consts.h"
#include "commons/unit.h"
#include "css/consts.h"
#include "css/mixins.h"
#include "css/orientationbox.h"
#include "css/style.h"

class TBlockStyle : public TStyle,
                    public IMargins,
                    public IPaddings,
                    public ISpaces,
                    public IGraphics,
                    public IBorders,
                    public ITransforms {
public:
  TBlockStyle(TCSSPath* owner, Tag tag);
  ~TBlockStyle() override;

  TStyle* style() override { return this; }
  virtual Display display();
  virtual Position position();
  // Only an absolutely placed element repeats on every page.
  virtual bool repeat();
  // 0 degrees here; the view, frame and region styles read "reference-orientation".
  virtual ReferenceOrientation referenceOrientation() { return ReferenceOrientation::R0; }
  virtual std::int32_t zIndex();
  virtual SUnit left();
  virtual SUnit top();
  // Without a declaration "inline" when absolute or floating, else "auto".
  virtual SUnit width();
  virtual SUnit minWidth();
  virtual SUnit maxWidth();
  // Without a declaration "inline" when absolute, else "auto".
  virtual SUnit height();
  virtual SUnit minHeight();
  virtual SUnit maxHeight();
  virtual bool isFixedWidth();
  virtual bool isFixedHeight();
  virtual bool isLimitedOrStaticHeight();
  // A whole number as written; "avoid" 1, "avoid-more" 2, "no" -1, else 0.
  virtual std::int32_t blockBreak();
  virtual FollowNext followNext();
  virtual Clipping clipping();
  // At least 1; "all" and "*" span the columns of the enclosing region.
  virtual std::int32_t columnSpan();
  virtual PageBreak pageBreak();
  virtual NextColumn nextColumn();
  virtual Float blockFloat();
  // Points; not-a-number without a length.
  virtual float floatAware();
  virtual TOrientationBox& orientationBox() { return *orientationBox_; }

  // Asked up the parent styles on every call.
  bool someParentWidthInline() override;
  TStyleDescs getDescription() const override;

  Clear clear();
  // Inherited from the nearest style that declares them.
  Hyphens hyphens();
  HyphenatorMethod hyphenatorMethod();

private:
  std::unique_ptr<TOrientationBox> orientationBox_;
};
