// The style factory: which class and which Tag each element kind gets.
#include <gtest/gtest.h>

#include <typeindex>
#include <typeinfo>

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

namespace {

// What createStyle must return for one requested Tag. The asked and carried Tags are separate
// because some kinds share a class: Caption gives a TRectangleStyle that carries Rectangle.
struct SFactoryCase {
  Tag asked;
  // std::type_index rather than std::type_info, because the latter cannot be copied into a table.
  std::type_index cls;
  const char* className;
  Tag carried;
};

// Writes the class once and uses it twice, as the type to compare and, through #cls, as readable
// text for messages, since the names typeid returns depend on the compiler.
#define CASE(asked, cls, carried) SFactoryCase{Tag::asked, typeid(cls), #cls, Tag::carried}

// Every Tag of the vocabulary, in number order.
const SFactoryCase kCases[] = {
    CASE(None, TStyle, Style),
    CASE(Unknown, TStyle, Style),
    CASE(Document, TDocumentStyle, Document),
    CASE(Star, TStyle, Style),
    CASE(Files, TStyle, Style),
    CASE(File, TViewStyle, File),
    CASE(Output, TStyle, Style),
    CASE(Style, TStyle, Style),
    CASE(Variables, TTextStyle, Variables),
    CASE(Variable, TTextStyle, Variable),
    CASE(Var, TInlineStyle, Inline),
    CASE(Quote, TInlineStyle, Inline),
    CASE(WithVariable, TTextStyle, WithVariable),
    CASE(Author, TStyle, Style),
    CASE(Title, TTitleStyle, Title),
    CASE(Canvas, TCanvasStyle, Canvas),
    CASE(Path, TStyle, Style),
    CASE(Pen, TPenStyle, Pen),
    CASE(Arrow, TArrowStyle, Arrow),
    CASE(Rectangle, TRectangleStyle, Rectangle),
    CASE(Caption, TRectangleStyle, Rectangle),
    CASE(Ellipse, TEllipseStyle, Ellipse),
    CASE(Circle, TEllipseStyle, Circle),
    CASE(Diamond, TDiamondStyle, Diamond),
    CASE(Doc, TCanvasDocStyle, Doc),
    CASE(Subject, TStyle, Style),
    CASE(Keywords, TStyle, Style),
    CASE(Page, TFrameStyle, Page),
    CASE(Frame, TFrameStyle, Frame),
    CASE(Toc, TTocStyle, Toc),
    CASE(Region, TRegionStyle, Region),
    CASE(RegionBefore, TRegionStyle, RegionBefore),
    CASE(RegionAfter, TRegionStyle, RegionAfter),
    CASE(RegionStart, TRegionStyle, RegionStart),
    CASE(RegionEnd, TRegionStyle, RegionEnd),
    CASE(RegionBody, TRegionStyle, RegionBody),
    CASE(Tab, TTypographyStyle, Text),
    CASE(Topic, TTopicStyle, Topic),
    CASE(Body, TRegionStyle, Body),
    CASE(Text, TTypographyStyle, Text),
    CASE(P, TViewStyle, P),
    CASE(B, TBoldStyle, B),
    CASE(I, TItalicStyle, I),
    CASE(U, TUnderlineStyle, U),
    CASE(H, TTypographyStyle, Text),
    CASE(Fig, TViewStyle, Fig),
    CASE(Sup, TSuperScriptStyle, Sup),
    CASE(Sub, TSubScriptStyle, Sub),
    CASE(Inline, TInlineStyle, Inline),
    CASE(Leader, TLeaderStyle, Leader),
    CASE(Uni, TStyle, Style),
    CASE(Ng, TNumberGeneratorStyle, Ng),
    CASE(Rn, TTypographyStyle, Text),
    CASE(Br, TBrStyle, Br),
    CASE(Barcode, TBarcodeStyle, Barcode),
    CASE(CanvasBarcode, TBarcodeStyle, Barcode),
    CASE(Image, TImageStyle, Image),
    CASE(CanvasImage, TImageStyle, Image),
    CASE(Ul, TListStyle, Ul),
    CASE(Ol, TListStyle, Ol),
    CASE(Li, TLiStyle, Li),
    CASE(Table, TTableStyle, Table),
    CASE(Columns, TStyle, Style),
    CASE(Column, TColumnStyle, Column),
    CASE(Theader, TTableGroupStyle, Theader),
    CASE(Tbody, TTableGroupStyle, Tbody),
    CASE(Tfooter, TTableGroupStyle, Tfooter),
    CASE(Trow, TRowStyle, Trow),
    CASE(Collection, TViewStyle, Collection),
    CASE(Template, TViewStyle, Template),
    CASE(Entry, TEntryStyle, Entry),
};

#undef CASE

TEST(CreateStyle, EveryTagGetsItsClassAndCarriedTag) {
  // Must stop the test on a mismatch: the loop below indexes kCases up to kTagCount and would read
  // past its end if a Tag had no row.
  ASSERT_EQ(std::size(kCases), kTagCount);
  // Declared before the styles, which point back to it through owner(), so it is destroyed after
  // them.
  TCSSPath sheet;
  for (std::uint32_t n = 0; n < kTagCount; ++n) {
    const SFactoryCase& c = kCases[n];
    // Row n must describe Tag n. Without this check, a row inserted in the wrong place would look
    // like a factory error.
    ASSERT_EQ(static_cast<std::uint32_t>(c.asked), n) << "table out of order at " << n;
    std::unique_ptr<TStyle> style = sheet.createStyle(c.asked);
    ASSERT_NE(style, nullptr) << "Tag " << n;
    // typeid on the dereferenced pointer gives the exact dynamic class; a dynamic_cast would also
    // accept a class derived from the expected one.
    EXPECT_EQ(std::type_index(typeid(*style)), c.cls) << "Tag " << n << " should be " << c.className;
    EXPECT_EQ(style->tag(), c.carried) << "Tag " << n << " (" << c.className << ")";
    EXPECT_EQ(style->owner(), &sheet) << "Tag " << n;
    EXPECT_TRUE(style->isEmpty()) << "Tag " << n;
  }
}

TEST(CreateStyle, NumbersOutsideTheVocabularyGiveAPlainStore) {
  TCSSPath sheet;
  // The table has 71 rows, numbered 0 to 70, so 71 is the first number outside. It has to move up
  // when a Tag is added.
  for (std::uint32_t n : {71u, 200u, 0xFFFFFFFFu}) {
    std::unique_ptr<TStyle> style = sheet.createStyle(static_cast<Tag>(n));
    EXPECT_EQ(std::type_index(typeid(*style)), std::type_index(typeid(TStyle))) << n;
    EXPECT_EQ(style->tag(), Tag::Style) << n;
  }
}

// Both calls hand ownership to the caller, and the sheet's own list must stay empty.
TEST(CreateStyle, StylesAreNotStoredInTheSheet) {
  TCSSPath sheet;
  auto a = sheet.createStyle(Tag::P);
  auto b = sheet.createDocStyles();
  EXPECT_TRUE(sheet.styles().empty());
}

// A copy is made by the sheet's factory for the carried Tag, so it keeps the class: the
// shared classes carry a Tag that maps back to them.
TEST(CreateStyle, CopyKeepsTheClass) {
  TCSSPath sheet;
  for (const SFactoryCase& c : kCases) {
    // For Caption, the style carries Rectangle; copying asks the factory for Rectangle and gets
    // TRectangleStyle again. A carried Tag that mapped to another class would fail here.
    std::unique_ptr<TStyle> style = sheet.createStyle(c.asked);
    std::unique_ptr<TBaseStyle> copy = style->copy();
    ASSERT_NE(copy, nullptr) << c.className;
    EXPECT_EQ(std::type_index(typeid(*copy)), c.cls) << "copy of Tag " << static_cast<int>(c.asked);
    // copy() returns the base type, so a cast is needed to reach tag(). It also shows that the
    // copy is a full TStyle.
    auto* copied = dynamic_cast<TStyle*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->tag(), c.carried) << c.className;
  }
}

// Checks class, Tag and position together, since the order of the prototypes is part of the
// contract. Two of them cannot come from createStyle with the same Tag: TBlockStyle carries None,
// for which createStyle gives a TStyle, and TTextStyle carries P, for which it gives a TViewStyle.
TEST(CreateDocStyles, TwentyThreePrototypesInOrder) {
  struct SDocCase {
    std::type_index cls;
    const char* className;
    Tag tag;
  };
#define DOC(cls, tag) SDocCase{typeid(cls), #cls, Tag::tag}
  const SDocCase expected[] = {
      DOC(TDocumentStyle, Document), DOC(TFrameStyle, Frame),       DOC(TTocStyle, Toc),
      DOC(TRegionStyle, Region),     DOC(TBlockStyle, None),        DOC(TTextStyle, P),
      DOC(TNumberGeneratorStyle, Ng), DOC(TLeaderStyle, Leader),    DOC(TListStyle, Ul),
      DOC(TLiStyle, Li),             DOC(TBarcodeStyle, Barcode),   DOC(TTableStyle, Table),
      DOC(TColumnStyle, Column),     DOC(TTableGroupStyle, Tbody),  DOC(TEntryStyle, Entry),
      DOC(TImageStyle, Image),       DOC(TCanvasStyle, Canvas),     DOC(TRectangleStyle, Rectangle),
      DOC(TCanvasDocStyle, Doc),     DOC(TDiamondStyle, Diamond),   DOC(TEllipseStyle, Ellipse),
      DOC(TPenStyle, Pen),           DOC(TArrowStyle, Arrow),
  };
#undef DOC
  TCSSPath sheet;
  std::vector<std::unique_ptr<TStyle>> list = sheet.createDocStyles();
  // Stops on a wrong size because the loop uses the list's positions to index expected, which has
  // 23 entries.
  ASSERT_EQ(list.size(), 23u);
  for (std::size_t i = 0; i < list.size(); ++i) {
    ASSERT_NE(list[i], nullptr) << i;
    EXPECT_EQ(std::type_index(typeid(*list[i])), expected[i].cls)
        << "position " << i << " should be " << expected[i].className;
    EXPECT_EQ(list[i]->tag(), expected[i].tag) << "position " << i;
    EXPECT_EQ(list[i]->owner(), &sheet) << i;
  }
}

// frameStyle and regionStyle find the classes the factory made, here or up the parents.
TEST(CreateStyle, FrameAndRegionAreRecognisedUpTheParents) {
  TCSSPath sheet;
  auto page = sheet.createStyle(Tag::Page);
  auto body = sheet.createStyle(Tag::RegionBody);
  auto p = sheet.createStyle(Tag::P);
  auto text = sheet.createStyle(Tag::Text);
  // Builds the chain text, p, body, page, from the innermost style outwards. The links are raw
  // pointers, and the unique_ptrs above keep the styles alive.
  body->parent(page.get());
  p->parent(body.get());
  text->parent(p.get());

  // The cast brings both sides to TStyle*, so the comparison is about the same object, not merely
  // the same class. The search passes p and body before it reaches page.
  EXPECT_EQ(static_cast<TStyle*>(text->frameStyle()), page.get());
  EXPECT_EQ(static_cast<TStyle*>(text->regionStyle()), body.get());
  // The search begins at the style itself, so a region is its own region and a page its own frame.
  EXPECT_EQ(static_cast<TStyle*>(body->regionStyle()), body.get());
  EXPECT_EQ(static_cast<TStyle*>(page->frameStyle()), page.get());
  // The search goes upwards only: page is the parent of a region but has none above it, so the
  // result is null.
  EXPECT_EQ(page->regionStyle(), nullptr);

  auto toc = sheet.createStyle(Tag::Toc);
  // A table of contents style counts as a frame as well, although its class is TTocStyle.
  EXPECT_EQ(static_cast<TStyle*>(toc->frameStyle()), toc.get());
  // Without a parent the search ends at once, and both calls give null, which callers have to
  // expect.
  auto lone = sheet.createStyle(Tag::P);
  EXPECT_EQ(lone->frameStyle(), nullptr);
  EXPECT_EQ(lone->regionStyle(), nullptr);
}

}  // namespace
