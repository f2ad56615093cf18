// Declarations of a hostile style sheet through the border, text, font, format, frame,
// document and bleed getters. Only the conversion error of an unreadable number may
// come out; anything else (another exception, a crash) is a finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "commons/errors.h"
#include "commons/nonumber.h"
#include "commons/tags.h"
#include "css/documentstyle.h"
#include "css/framestyle.h"
#include "css/textstyles.h"
#include "css/viewstyle.h"

namespace {

// Each getter gets a call of its own, so a value that does not convert ends that getter alone and
// the ones after it still run.
template <class F>
void guarded(F&& f) {
  try {
    f();
  } catch (const EConvertError&) {
  }
}

// The corners come back as objects, so enabled() is called on each within the same guard.
void readBorders(IBorders& b) {
  guarded([&] { (void)b.borderTop(); });
  guarded([&] { (void)b.borderRight(); });
  guarded([&] { (void)b.borderBottom(); });
  guarded([&] { (void)b.borderLeft(); });
  guarded([&] { (void)b.cornerLeftTop().enabled(); });
  guarded([&] { (void)b.cornerRightTop().enabled(); });
  guarded([&] { (void)b.cornerRightBottom().enabled(); });
  guarded([&] { (void)b.cornerLeftBottom().enabled(); });
  guarded([&] { (void)b.borderDecorations(); });
}

// parentSize reaches fontSize alone; callers pass kNoNumber to read the fonts without a parent
// size.
void readFonts(IFonts& f, float parentSize) {
  guarded([&] { (void)f.fontFamily(); });
  guarded([&] { (void)f.fontStyle(); });
  guarded([&] { (void)f.fontWeight(); });
  guarded([&] { (void)f.fontVariant(); });
  guarded([&] { (void)f.fontSize(parentSize); });
  guarded([&] { (void)f.fontKerning(); });
  guarded([&] { (void)f.fontSubset(); });
}

// Takes the interface, so that view styles and the document style go through the same calls.
void readFormats(IFormats& f) {
  guarded([&] { (void)f.textFormat(); });
  guarded([&] { (void)f.formatNumber(false); });
  guarded([&] { (void)f.decimalPoint(); });
  guarded([&] { (void)f.thousandsSeparator(); });
  guarded([&] { (void)f.zero(); });
  guarded([&] { (void)f.formatDate(); });
  guarded([&] { (void)f.formatTime(); });
}

// Reads the three shared groups first, then the getters called on the view style itself; the font
// size is read against a parent size of 12.
void readView(TViewStyle& v) {
  readBorders(v);
  readFonts(v, 12.0f);
  readFormats(v);
  guarded([&] { (void)v.textAlign(); });
  guarded([&] { (void)v.textAlignLast(); });
  guarded([&] { (void)v.baselineShift(); });
  guarded([&] { (void)v.textTransform(); });
  guarded([&] { (void)v.textLineGrids(); });
  guarded([&] { (void)v.textIndent(); });
  guarded([&] { (void)v.tracking(); });
  guarded([&] { (void)v.lineHeight(); });
  guarded([&] { (void)v.leadingSpace(); });
  guarded([&] { (void)v.color(); });
  guarded([&] { (void)v.textDecoration(); });
  guarded([&] { (void)v.verticalAlign(); });
  guarded([&] { (void)v.headingNumberFormat(); });
  guarded([&] { (void)v.headingSpace(); });
  guarded([&] { (void)v.useTopicLevels(); });
  guarded([&] { (void)v.stops(); });
  guarded([&] { (void)v.stopsLine(); });
  guarded([&] { (void)v.height(); });
  guarded([&] { (void)v.blockBreak(); });
  guarded([&] { (void)v.hideNoVarMatch(); });
  // Filled through a reference and never read afterwards, so a conversion error halfway through
  // leaves nothing that matters.
  SFont2Package record;
  guarded([&] { v.font2Package(record); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Bounds the cost of one run, as the same text is parsed for five styles; 4096 bytes are still
  // read, 4097 are not.
  if (size > 4096) return 0;
  const std::string css(reinterpret_cast<const char*>(data), size);

  // Parsing and linking run outside guarded, so even an EConvertError thrown there leaves the
  // target. The parent is declared before the styles linked to it and is therefore destroyed after
  // them.
  TViewStyle parent(nullptr, Tag::Ellipse);
  parent.initialize(css);
  TViewStyle view(nullptr, Tag::P);
  view.initialize(css);
  view.parent(&parent);
  readView(view);
  // Read again as a style with no parent set, where view had one.
  readView(parent);

  // Completes a chain of three styles with the same declarations: inl, view, parent. Its fonts are
  // read twice, without a parent size and with 7.5.
  TInlineStyle inl(nullptr);
  inl.addProperties({css}, true);
  inl.parent(&view);
  readFonts(inl, kNoNumber);
  readFonts(inl, 7.5f);

  // No parent is set here, so the page getters work from the frame's own declarations.
  TFrameStyle frame(nullptr, Tag::Page);
  frame.initialize(css);
  readFonts(frame, kNoNumber);
  guarded([&] { (void)frame.paperWidth(); });
  guarded([&] { (void)frame.paperHeight(); });
  guarded([&] { (void)frame.pageMode(); });
  guarded([&] { (void)frame.isEvenPageBlank(); });
  guarded([&] { (void)frame.precedence(); });

  // The document style answers the format and font groups too, so both helpers run before its own
  // colour, hyphenation, bleed and mark getters.
  TDocumentStyle doc(nullptr);
  doc.initialize(css);
  readFormats(doc);
  readFonts(doc, kNoNumber);
  guarded([&] { (void)doc.colorSpace(); });
  guarded([&] { (void)doc.colorProfileType(); });
  guarded([&] { (void)doc.hyphenatorMethod(); });
  guarded([&] { (void)doc.bleedMargin(); });
  guarded([&] { (void)doc.offset(); });
  guarded([&] { (void)doc.isMarkColorBar(); });
  guarded([&] { (void)doc.isMarkInformation(); });
  return 0;
}
