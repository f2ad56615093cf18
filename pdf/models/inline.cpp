/*
 * Each measuring call goes through doMeasureContents, which runs the class's measureOwn and hands
 * on to the next sibling only when that returns true. The formatting classes push a changed copy
 * of the parser's text spec, measure their content from processing_ and pop the spec again. A
 * false result travels up unchanged, and a later call pushes the look anew and goes on from
 * processing_. The parser's spec stack and link fields are shared by nested runs, so each run must
 * leave them as it found them.
 */
#include "pdf/models/inline.h"

#include "commons/graphics/color.h"
#include "commons/graphics/textspecs.h"
#include "commons/progress.h"
#include "pdf/production/docparser.h"
#include "pdf/document/document.h"
#include "pdf/document/links.h"
#include "pdf/models/measurechain.h"
#include "pdf/models/model.h"
#include "pdf/views/bandview.h"
#include "pdf/views/typographyview.h"

// ---- The measuring step of every inline object ----

TInlineObject::TPoppedAtEnd::~TPoppedAtEnd() { parser_.popTextSpec(); }

bool TInlineObject::doMeasureContents(SDocParser& parser, TTypographyView* view, TTextStyle*) {
  ++cycles_;
  if (!progressCounted_) {
    g_progressBar.progress();
    progressCounted_ = true;
  }
  // Stopping here keeps the order of the text: handing on now would place a sibling's words before
  // the rest of this object's.
  if (!measureOwn(parser, view)) return false;
  if (TModel* m = model()) m->addCommitingList(this);
  return handOn(parser, view);
}

bool TInlineObject::handOn(SDocParser& parser, TTypographyView* view) { return handOnToNext(*this, parser, view); }

bool TInlineObject::measurePushed(SDocParser& parser, TTypographyView* view, TPDFObject* content,
                                  TTextStyle* textStyle) {
  // Takes over the one spec the caller has just pushed, so a caller must push exactly once and
  // never pop. The pop comes after measureChain has returned or thrown.
  TPoppedAtEnd pushed(parser);
  return measureChain(content, parser, view, textStyle);
}

void TInlineObject::pushByStyle(SDocParser& parser, TViewStyle* style) {
  if (style)
    parser.pushTextSpecByCSS(style, true);
  else
    parser.pushTextSpec(parser.textSpecs);
}

bool TInlineObject::offerWord(TTypographyView* view, const TWordPtr& word) {
  if (!view) return false;
  // With two bands, a word that overflows the first is offered to the second once nextBandView
  // reports Placed; when no further band is given, the loop ends with false.
  for (;;) {
    TBandView* band = view->bandView();
    if (!band) return false;
    switch (band->tryAdd(word)) {
      case WordFitter::Placed:
        return true;
      case WordFitter::LineFinished:
        return false;
      case WordFitter::SkipBand:
        // Tried again on the next line.
        view->nextBandView();
        return false;
      case WordFitter::Overflow:
        // Not added: a later band of the line may take it, as it does a text's words.
        if (view->nextBandView() != WordFitter::Placed) return false;
        break;
    }
  }
}

bool TInlineObject::measureInLook(SDocParser& parser, TTypographyView* view, TTypographyStyle* style) {
  // No content counts as placed, so the chain goes on; nothing has been pushed yet, so nothing is
  // left to pop.
  if (!processing_) return true;
  STextSpecs specs = parser.textSpecs;
  if (style) {
    specs.weight = style->fontWeight();
    specs.fontStyle = style->fontStyle();
    specs.color = style->color();
  }
  // The new weight or style needs its own face.
  parser.pushTextSpecAndFont(specs);
  return measurePushed(parser, view, processing_, nullptr);
}

// ---- The formatting objects ----

bool TBold::measureOwn(SDocParser& parser, TTypographyView* view) { return measureInLook(parser, view, css(true)); }

bool TItalic::measureOwn(SDocParser& parser, TTypographyView* view) {
  return measureInLook(parser, view, css(true));
}

bool TUnderline::measureOwn(SDocParser& parser, TTypographyView* view) {
  if (!processing_) return true;
  STextSpecs specs = parser.textSpecs;
  // Without a style the copy keeps the decoration of the enclosing run.
  if (TUnderlineStyle* s = css(true)) specs.decoration = s->textDecoration();
  parser.pushTextSpec(specs);
  return measurePushed(parser, view, processing_, nullptr);
}

bool THighlight::measureOwn(SDocParser& parser, TTypographyView* view) {
  if (!processing_) return true;
  STextSpecs specs = parser.textSpecs;
  TTypographyStyle* s = css(true);
  // A missing style and a style that declares no background both give yellow.
  specs.secondColor = s && s->hasDProperty("background-color") ? s->backgroundColor() : SColor("yellow");
  parser.pushTextSpec(specs);
  return measurePushed(parser, view, processing_, nullptr);
}

// Sub- and superscripts go on from where their content stopped, as the other runs do:
// starting again at the first child would hand on past a later child that was placed
// only in part, and its remaining words would be lost.
bool TSub::measureOwn(SDocParser& parser, TTypographyView* view) {
  if (processing_) {
    pushByStyle(parser, css(true));
    if (!measurePushed(parser, view, processing_, nullptr)) return false;
  }
  // Reached only with the content placed in full or with none; an unfinished line returns earlier
  // and leaves the flag alone.
  measured_ = true;
  return true;
}

bool TSup::measureOwn(SDocParser& parser, TTypographyView* view) {
  if (processing_) {
    pushByStyle(parser, css(true));
    if (!measurePushed(parser, view, processing_, nullptr)) return false;
  }
  measured_ = true;
  return true;
}

// ---- inline ----

void TInline::parseXml(_xmlNode* node, std::uint64_t& count, bool withSiblings) {
  TPDFObject::parseXml(node, count, withSiblings);
  if (hasAttribute("link")) {
    TPDFDocument* d = doc();
    TLinks* links = d ? d->links() : nullptr;
    // Without a document or registry the name comes from keyOf, so the run still has a link.
    link_ = links ? links->initLink(getAttribute("link")) : TLinks::keyOf(getAttribute("link"));
  }
  linkRef_ = getAttribute("linkref");
}

bool TInline::measureOwn(SDocParser& parser, TTypographyView* view) {
  if (!processing_) return true;
  TInlineStyle* s = css(true);
  pushByStyle(parser, s);
  // For an inline with link B inside one with link A, the inner words see B and those after it see
  // A again. An inner run without a link of its own keeps A.
  const std::string savedLink = parser.link;
  const std::string savedLinkRef = parser.linkRef;
  if (!link_.empty()) parser.link = link_;
  if (!linkRef_.empty()) parser.linkRef = linkRef_;
  bool placed = false;
  try {
    placed = measurePushed(parser, view, processing_, s);
  } catch (...) {
    parser.link = savedLink;
    parser.linkRef = savedLinkRef;
    throw;
  }
  parser.link = savedLink;
  parser.linkRef = savedLinkRef;
  return placed;
}
