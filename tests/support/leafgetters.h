#pragma once
// Reads every getter of the region, inline, table-part, list, leader, canvas, arrow and
// barcode styles for one declaration text, with the styles linked as a document links
// them. Only the conversion error of an unreadable number may come out of a getter; it
// is counted. Shared by the hostile-value test and the fuzz target.
#include <cstddef>
#include <string>

#include "commons/errors.h"
#include "commons/nonumber.h"
#include "commons/tags.h"
#include "css/arrowstyle.h"
#include "css/barcodestyle.h"
#include "css/canvasstyles.h"
#include "css/framestyle.h"
#include "css/leaderstyle.h"
#include "css/liststyles.h"
#include "css/numbergeneratorstyle.h"
#include "css/regionstyle.h"
#include "css/tablestyles.h"
#include "css/textstyles.h"

namespace leafgetters {

struct SReader {
  std::size_t conversionErrors = 0;

  template <class F>
  void operator()(F&& f) {
    try {
      f();
    } catch (const EConvertError&) {
      ++conversionErrors;
    }
  }
};

inline void readRegion(SReader& r, TRegionStyle& s) {
  r([&] { (void)s.referenceOrientation(); });
  r([&] { (void)s.left(); });
  r([&] { (void)s.top(); });
  r([&] { (void)s.width(); });
  r([&] { (void)s.height(); });
  r([&] { (void)s.extent(); });
  r([&] { (void)s.flow(); });
  r([&] { (void)s.heightNVal(); });
  r([&] { (void)s.columns(); });
  r([&] { (void)s.columnGap(); });
  r([&] { (void)s.columnRule(); });
  r([&] { (void)s.columnHeight(); });
  r([&] { (void)s.nextColumnVSync(); });
  r([&] { (void)s.nextColumnVSyncMargin(); });
  r([&] { (void)s.showColumns(); });
}

inline void readBox(SReader& r, TBlockStyle& s) {
  r([&] { (void)s.width(); });
  r([&] { (void)s.height(); });
  r([&] { (void)s.maxHeight(); });
  r([&] { (void)s.position(); });
  r([&] { (void)s.referenceOrientation(); });
  r([&] { (void)s.blockBreak(); });
  r([&] { (void)s.followNext(); });
  r([&] { (void)s.clipping(); });
  r([&] { (void)s.columnSpan(); });
  r([&] { (void)s.isFixedWidth(); });
}

inline void readText(SReader& r, TViewStyle& s, float parentSize) {
  readBox(r, s);
  r([&] { (void)s.fontWeight(); });
  r([&] { (void)s.fontStyle(); });
  r([&] { (void)s.fontSize(parentSize); });
  r([&] { (void)s.textDecoration(); });
  r([&] { (void)s.verticalAlign(); });
}

// Everything, under a page frame and a region body; runs under a paragraph.
inline std::size_t readAll(const std::string& css) {
  SReader r;
  TFrameStyle page(nullptr, Tag::Page);
  r([&] { page.initialize(css); });
  for (Tag tag : {Tag::Region, Tag::RegionBefore, Tag::RegionAfter, Tag::RegionStart, Tag::RegionEnd,
                  Tag::RegionBody, Tag::Body}) {
    TRegionStyle region(nullptr, tag);
    region.initialize(css);
    region.parent(&page);
    readRegion(r, region);
    region.reset();
    readRegion(r, region);
  }
  TViewStyle paragraph(nullptr, Tag::P);
  paragraph.initialize(css);

  TTypographyStyle text(nullptr);
  TBoldStyle bold(nullptr, Tag::B);
  TItalicStyle italic(nullptr, Tag::I);
  TUnderlineStyle underline(nullptr);
  TSubScriptStyle sub(nullptr);
  TSuperScriptStyle sup(nullptr);
  TInlineStyle inl(nullptr);
  TImageStyle image(nullptr);
  TTableStyle table(nullptr);
  TTableGroupStyle group(nullptr, Tag::Theader);
  TColumnStyle column(nullptr);
  TRowStyle row(nullptr);
  TEntryStyle entry(nullptr);
  TTitleStyle title(nullptr);
  TTopicStyle topic(nullptr);
  TBrStyle br(nullptr);
  TViewStyle* views[] = {&text, &bold, &italic, &underline, &sub, &sup, &inl, &image,
                         &table, &group, &column, &row, &entry, &title, &topic, &br};
  for (TViewStyle* v : views) {
    v->initialize(css);
    v->parent(&paragraph);
    readText(r, *v, 12.0f);
    r([&] { (void)v->fontSize(kNoNumber); });
  }
  r([&] { (void)group.repeated(); });
  r([&] { (void)column.getInheritedPropsToEntry(); });
  r([&] { (void)entry.rowSpan(); });

  TListStyle list(nullptr, Tag::Ol);
  list.initialize(css);
  list.parent(&paragraph);
  r([&] { (void)list.listStyleImage(); });
  r([&] { (void)list.listStyleType(Tag::Ol); });
  r([&] { (void)list.markerFontFamily(); });
  r([&] { (void)list.markerFontSubset(); });
  r([&] { (void)list.markerFontStyle(); });
  r([&] { (void)list.markerFontWeight(); });
  r([&] { (void)list.markerFontSize(); });
  r([&] { (void)list.markerColor(); });
  r([&] { (void)list.markerSpace(); });
  r([&] { (void)list.start(); });
  r([&] { (void)list.group(); });
  r([&] { (void)list.markerBaselineShift(); });
  r([&] { (void)list.listStyleImage(); });
  TLiStyle item(nullptr);
  item.initialize(css);
  r([&] { (void)item.listStyleImage(); });
  r([&] { (void)item.isMarkerVisible(); });
  TNumberGeneratorStyle ng(nullptr);
  ng.initialize(css);
  r([&] { (void)ng.visible(); });
  r([&] { (void)ng.group(); });
  r([&] { (void)ng.start(); });
  r([&] { (void)ng.mode(); });

  TLeaderStyle leader(nullptr);
  leader.initialize(css);
  r([&] { (void)leader.width(); });
  r([&] { (void)leader.pattern(); });
  r([&] { (void)leader.patternWidth(); });
  r([&] { (void)leader.rule(); });
  r([&] { (void)leader.spaceStart(); });
  r([&] { (void)leader.spaceEnd(); });
  r([&] { (void)leader.useTabs(); });

  TCanvasStyle canvas(nullptr);
  canvas.initialize(css);
  readBox(r, canvas);
  r([&] { (void)canvas.offsetX(); });
  r([&] { (void)canvas.offsetY(); });
  TRectangleStyle rect(nullptr);
  TEllipseStyle ellipse(nullptr, Tag::Circle);
  TDiamondStyle diamond(nullptr);
  TCanvasDocStyle doc(nullptr);
  TPenStyle pen(nullptr);
  TViewStyle* shapes[] = {&rect, &ellipse, &diamond, &doc, &pen};
  for (TViewStyle* v : shapes) {
    v->initialize(css);
    v->parent(&canvas);
    readText(r, *v, 12.0f);
  }
  r([&] { (void)doc.paperCorner(); });
  r([&] { (void)doc.multiple(); });
  r([&] { (void)pen.lineStyle(); });

  TArrowStyle arrow(nullptr);
  arrow.initialize(css);
  r([&] { (void)arrow.width(); });
  r([&] { (void)arrow.draw(); });
  r([&] { (void)arrow.route(); });
  r([&] { (void)arrow.heads(); });
  r([&] { (void)arrow.headSizeBegin(); });
  r([&] { (void)arrow.headSizeEnd(); });
  r([&] { (void)arrow.cornerSize(); });
  r([&] { (void)arrow.lineStyle(); });
  r([&] { (void)arrow.detourX(); });
  r([&] { (void)arrow.detourY(); });

  TBarcodeStyle barcode(nullptr);
  barcode.initialize(css);
  readBox(r, barcode);
  r([&] { (void)barcode.size(); });
  r([&] { (void)barcode.displayCode(); });
  return r.conversionErrors;
}

}  // namespace leafgetters
