#pragma once
// The view of a region: the five page regions of a frame's page (before, after, start,
// end, body), whose rectangle follows from the frame's margins, the page size, the other
// regions' extents and the frame's orientation and precedence, and the plain view of a
// region-like block. A region view holds the column layout its content is placed in and
// draws its background, its content, the rules between its columns and its border.
#include <cstdint>
#include <string>
#include <vector>

#include "commons/tags.h"
#include "css/regionstyle.h"
#include "pdf/views/view.h"

class TFrameStyle;
struct SPage;

// One piece of a column rule, from the top of the region's content.
struct SColumnRuleSlice {
  float top = 0.0f;
  float height = 0.0f;
  std::int32_t column = 0;

  bool operator==(const SColumnRuleSlice&) const = default;
};

// A column rule to draw: at x (page), from y1 to y2.
struct SColumnRuleLine {
  float x = 0.0f;
  float y1 = 0.0f;
  float y2 = 0.0f;

  bool operator==(const SColumnRuleLine&) const = default;
};

// The columns of a layout width: widths by weight after the gaps, each left after the
// earlier columns and their gaps. Weights that sum to 0, or gaps that leave no width,
// give one full-width column.
TLayoutColumns g_regionColumns(const std::vector<css::SColumn>& declared, float width, float gap);

class TRegionView : public TView {
public:
  // With a page the view joins the page's region views.
  TRegionView(TView* parent, Tag tag, const std::string& serial, TRegionStyle* style, SPage* page);
  ~TRegionView() override;

  TRegionStyle* css() const override;
  TPDFDocument* doc() const override;
  bool isRegionView() const override { return true; }
  virtual bool isHorizontallyProportional() const { return true; }
  // The layout of a region-like block: its measured width, its declared height (else
  // unbounded), the region's columns.
  void initLayout() override;
  // The main layout of a page region; other views log a warning and get none.
  void initMainLayout(Tag tag) override;
  void doDraw(std::uint32_t pageNumber) override;

  SPage* page() const { return page_; }
  // The column rules of the current layout, beside the views that span columns.
  std::vector<SColumnRuleLine> columnRuleLines();

protected:
  virtual void _drawMainRegionContents(std::uint32_t pageNumber);
  void _drawColumnRules();
  // The layout of the given size with the region's columns, pushed on the stack.
  void pushColumnsLayout(Tag tag, float width, float height);

  TPDFDocument* doc_ = nullptr;
  SPage* page_ = nullptr;
};

// A region of a frame's page. Its rectangle is computed from the page once all the
// page's region views exist.
class TMainRegionView : public TRegionView {
public:
  TMainRegionView(TPDFDocument* doc, Tag tag, const std::string& serial, TRegionStyle* style, SPage* page);

  bool isMainRegion() const override { return true; }
  bool isHorizontallyProportional() const override;
  float left() const override;
  float top() const override;
  float width() const override;
  float height() const override;
  float dispLeft() const override { return left(); }
  float dispTop() const override { return top(); }
  float dispWidth() const override { return width(); }
  float dispHeight() const override { return height(); }
  void doDraw(std::uint32_t pageNumber) override { _drawMainRegionContents(pageNumber); }

private:
  // The frame's turn in degrees: 0, 90, 180 or 270.
  int turn() const;
  float extentOf(Tag tag, bool& present) const;
  float ownExtent() const;
  void computePosition() const;
  float computeWidth() const;
  float computeHeight() const;

  mutable bool placed_ = false;
  mutable float cachedLeft_ = 0.0f;
  mutable float cachedTop_ = 0.0f;
  mutable bool sized_ = false;
  mutable float cachedWidth_ = 0.0f;
  mutable float cachedHeight_ = 0.0f;
};

class TRegionBeforeView : public TMainRegionView {
public:
  TRegionBeforeView(TPDFDocument* doc, const std::string& serial, TRegionStyle* style, SPage* page)
      : TMainRegionView(doc, Tag::RegionBefore, serial, style, page) {}
};
class TRegionAfterView : public TMainRegionView {
public:
  TRegionAfterView(TPDFDocument* doc, const std::string& serial, TRegionStyle* style, SPage* page)
      : TMainRegionView(doc, Tag::RegionAfter, serial, style, page) {}
};
class TRegionStartView : public TMainRegionView {
public:
  TRegionStartView(TPDFDocument* doc, const std::string& serial, TRegionStyle* style, SPage* page)
      : TMainRegionView(doc, Tag::RegionStart, serial, style, page) {}
};
class TRegionEndView : public TMainRegionView {
public:
  TRegionEndView(TPDFDocument* doc, const std::string& serial, TRegionStyle* style, SPage* page)
      : TMainRegionView(doc, Tag::RegionEnd, serial, style, page) {}
};
class TRegionBodyView : public TMainRegionView {
public:
  TRegionBodyView(TPDFDocument* doc, const std::string& serial, TRegionStyle* style, SPage* page)
      : TMainRegionView(doc, Tag::RegionBody, serial, style, page) {}
};
