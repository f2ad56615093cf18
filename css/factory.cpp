// The style sheet's factory: one style class per element kind.
#include "commons/tags.h"
#include "css/arrowstyle.h"
#include "css/barcodestyle.h"
#include "css/canvasstyles.h"
#include "css/csspath.h"
#include "css/documentstyle.h"
#include "css/framestyle.h"
#include "css/leaderstyle.h"
#include "css/liststyles.h"
#include "css/numbergeneratorstyle.h"
#include "css/regionstyle.h"
#include "css/tablestyles.h"
#include "css/textstyles.h"

// Some kinds share a class and its Tag: a caption is styled as a rectangle, tab, h
// and rn as plain text, var and quote as inline, and the canvas image and barcode
// as the plain ones.
std::unique_ptr<TStyle> TCSSPath::createStyle(Tag tag) {
  // Each call makes a new style with this path as its owner and hands it to the caller; the
  // default case means the result is never null. Where a class serves several kinds that must stay
  // distinguishable, the tag goes to the constructor as well.
  switch (tag) {
    case Tag::Document:
      return std::make_unique<TDocumentStyle>(this);
    case Tag::File:
    case Tag::P:
    case Tag::Fig:
    case Tag::Collection:
    case Tag::Template:
      // The class matters to the children too: IFonts::fontStyle takes a parent's style only if
      // that parent is a TViewStyle, so moving a kind to or from this group can change what its
      // children inherit.
      return std::make_unique<TViewStyle>(this, tag);
    case Tag::Variables:
    case Tag::Variable:
    case Tag::WithVariable:
      return std::make_unique<TTextStyle>(this, tag);
    case Tag::Var:
    case Tag::Quote:
    case Tag::Inline:
      // The tag is not passed, so var and quote answer Tag::Inline as well. IFonts::fontSize tests
      // for that tag and works out the size again when the parent size changes.
      return std::make_unique<TInlineStyle>(this);
    case Tag::Title:
      return std::make_unique<TTitleStyle>(this);
    case Tag::Canvas:
      return std::make_unique<TCanvasStyle>(this);
    case Tag::Pen:
      return std::make_unique<TPenStyle>(this);
    case Tag::Arrow:
      return std::make_unique<TArrowStyle>(this);
    case Tag::Rectangle:
    case Tag::Caption:
      return std::make_unique<TRectangleStyle>(this);
    case Tag::Ellipse:
    case Tag::Circle:
      // Ellipse and circle share the class, and only the tag passed on tells them apart.
      return std::make_unique<TEllipseStyle>(this, tag);
    case Tag::Diamond:
      return std::make_unique<TDiamondStyle>(this);
    case Tag::Doc:
      return std::make_unique<TCanvasDocStyle>(this);
    case Tag::Page:
    case Tag::Frame:
      // A page gets the same class as a frame, and with it the paper size, orientation and page
      // mode getters.
      return std::make_unique<TFrameStyle>(this, tag);
    case Tag::Toc:
      return std::make_unique<TTocStyle>(this);
    case Tag::Region:
    case Tag::RegionBefore:
    case Tag::RegionAfter:
    case Tag::RegionStart:
    case Tag::RegionEnd:
    case Tag::RegionBody:
    case Tag::Body:
      return std::make_unique<TRegionStyle>(this, tag);
    case Tag::Tab:
    case Tag::Text:
    case Tag::H:
    case Tag::Rn:
      // These kinds all answer Tag::Text, the tag by which IFormats::zero turns to the parent
      // style for "format-zero".
      return std::make_unique<TTypographyStyle>(this);
    case Tag::Topic:
      return std::make_unique<TTopicStyle>(this);
    case Tag::B:
      return std::make_unique<TBoldStyle>(this, tag);
    case Tag::I:
      return std::make_unique<TItalicStyle>(this, tag);
    case Tag::U:
      return std::make_unique<TUnderlineStyle>(this);
    case Tag::Sup:
      return std::make_unique<TSuperScriptStyle>(this);
    case Tag::Sub:
      return std::make_unique<TSubScriptStyle>(this);
    case Tag::Leader:
      return std::make_unique<TLeaderStyle>(this);
    case Tag::Ng:
      return std::make_unique<TNumberGeneratorStyle>(this);
    case Tag::Br:
      return std::make_unique<TBrStyle>(this);
    case Tag::Barcode:
    case Tag::CanvasBarcode:
      return std::make_unique<TBarcodeStyle>(this);
    case Tag::Image:
    case Tag::CanvasImage:
      return std::make_unique<TImageStyle>(this);
    case Tag::Ul:
    case Tag::Ol:
      return std::make_unique<TListStyle>(this, tag);
    case Tag::Li:
      return std::make_unique<TLiStyle>(this);
    case Tag::Table:
      return std::make_unique<TTableStyle>(this);
    case Tag::Column:
      return std::make_unique<TColumnStyle>(this);
    case Tag::Theader:
    case Tag::Tbody:
    case Tag::Tfooter:
      // Header, body and footer groups differ by tag alone; the row has a class of its own.
      return std::make_unique<TTableGroupStyle>(this, tag);
    case Tag::Trow:
      return std::make_unique<TRowStyle>(this);
    case Tag::Entry:
      return std::make_unique<TEntryStyle>(this);
    // A tag added without a case of its own ends here with no error, and its style answers
    // Tag::Style, so the kind asked for can no longer be read from it.
    default:
      // *, files, output, style, author, path, subject, keywords, uni, columns and
      // anything unknown: a plain store.
      return std::make_unique<TStyle>(this, Tag::Style);
  }
}

// One prototype per described class, for the editor's property help; none is stored.
std::vector<std::unique_ptr<TStyle>> TCSSPath::createDocStyles() {
  std::vector<std::unique_ptr<TStyle>> list;
  // The number matches the entries pushed below. It only saves reallocation, so an entry more or
  // less does no harm to the result.
  list.reserve(23);
  list.push_back(std::make_unique<TDocumentStyle>(this));
  // For frame, toc and region the prototype comes from the same switch as a real element's style,
  // so a change of class there shows up here too.
  list.push_back(createStyle(Tag::Frame));
  list.push_back(createStyle(Tag::Toc));
  list.push_back(createStyle(Tag::Region));
  // No case of createStyle makes a bare TBlockStyle, so it has to be built directly.
  list.push_back(std::make_unique<TBlockStyle>(this, Tag::None));
  // createStyle(Tag::P) would give a TViewStyle instead; the direct call is what puts a TTextStyle
  // in the list.
  list.push_back(std::make_unique<TTextStyle>(this, Tag::P));
  list.push_back(std::make_unique<TNumberGeneratorStyle>(this));
  list.push_back(std::make_unique<TLeaderStyle>(this));
  list.push_back(std::make_unique<TListStyle>(this, Tag::Ul));
  list.push_back(std::make_unique<TLiStyle>(this));
  list.push_back(std::make_unique<TBarcodeStyle>(this));
  list.push_back(std::make_unique<TTableStyle>(this));
  list.push_back(std::make_unique<TColumnStyle>(this));
  // One tag stands for all kinds that share a class: Tbody here for the three groups, Ul above for
  // both lists, Ellipse below for the circle.
  list.push_back(std::make_unique<TTableGroupStyle>(this, Tag::Tbody));
  list.push_back(std::make_unique<TEntryStyle>(this));
  list.push_back(std::make_unique<TImageStyle>(this));
  list.push_back(std::make_unique<TCanvasStyle>(this));
  list.push_back(std::make_unique<TRectangleStyle>(this));
  list.push_back(std::make_unique<TCanvasDocStyle>(this));
  list.push_back(std::make_unique<TDiamondStyle>(this));
  list.push_back(std::make_unique<TEllipseStyle>(this, Tag::Ellipse));
  list.push_back(std::make_unique<TPenStyle>(this));
  list.push_back(std::make_unique<TArrowStyle>(this));
  return list;
}
