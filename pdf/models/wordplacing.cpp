#include "pdf/models/wordplacing.h"

#include "pdf/production/docparser.h"
#include "pdf/views/bandview.h"
#include "pdf/views/typographyview.h"
#include "pdf/words/wordcollection.h"
#include "pdf/words/wordssplitter.h"

std::unique_ptr<TWordCollection> g_makeWords(SDocParser& parser, const std::string& text, TTextStyle* style,
                                             bool kerning) {
  auto words = std::make_unique<TWordCollection>(kerning);
  if (parser.pendingWords && parser.pendingWords->hasWords()) words->addWords(*parser.pendingWords);
  parser.words(words.get());
  g_wordsSplitter(parser, text, style);
  parser.pendingWords = nullptr;
  parser.words(nullptr);
  return words;
}

bool g_placeWords(TWordCollection& words, TTypographyView* view, Hyphens hyphens, THyphenator* hyphenator) {
  // The band changes only when the line moves on to its next one.
  TBandView* band = view ? view->bandView() : nullptr;
  while (view && words.hasWords()) {
    // A line that a float covers from side to side has no band: it takes no word,
    // and the paragraph goes on with the next line.
    if (!band) break;
    TWord* w = words.get();
    // A word too wide for a line of its own would stand alone and run past the line's
    // end (into the next table cell, say): where it can be hyphenated, as much of it as
    // fits takes the line instead.
    if (hyphenator && hyphens != Hyphens::None && w->isText() && !w->isSpace() && band->wouldStandAlone(w) &&
        tryHyphenation(words, band, hyphens, hyphenator))
      continue;
    WordFitter r;
    if (w->kind() != TWord::Kind::Unknown) {
      r = band->placeKnown(words);
      if (r == WordFitter::Placed) continue;
      w = words.get();
    } else {
      TWordPtr held = words.getPtr();
      r = band->place(std::move(held));
      if (r == WordFitter::Placed) {
        words.wordDone();
        continue;
      }
    }
    if (r == WordFitter::SkipBand) {
      if (w->isSpace()) words.wordDone();
      if (view->nextBandView() == WordFitter::LineFinished) break;
      band = view->bandView();
      continue;
    }
    if (r == WordFitter::Overflow) {
      if (w->isSpace()) words.wordDone();
      if (tryHyphenation(words, band, hyphens, hyphenator)) continue;
      if (view->nextBandView() == WordFitter::LineFinished) break;
      band = view->bandView();
      continue;
    }
    if (w->isSpace() || w->isBreak() || w->isTab()) words.wordDone();
    // A line that moves below the floats keeps no part of the word beside them.
    if (!view->goesBelowFloats()) tryHyphenation(words, band, hyphens, hyphenator);
    break;
  }
  return !words.hasWords();
}
