#include "pdf/words/wordssplitter.h"

#include <algorithm>

#include "commons/core/encoding.h"
#include "commons/unicase.h"
#include "css/textstyles.h"
#include "pdf/docparser.h"
#include "pdf/document.h"
#include "pdf/words/textcase.h"
#include "pdf/words/wordalloc.h"
#include "pdf/words/wordcollection.h"
#include "pdf/words/wordcut.h"
#include "pdf/words/wordspace.h"
#include "pdf/words/wordtext.h"

namespace {

std::string transformed(const std::string& piece, TextTransform transform) {
  switch (transform) {
    case TextTransform::Uppercase:
      return g_upperCase(piece);
    case TextTransform::Lowercase:
      return g_lowerCase(piece);
    case TextTransform::Capitalize:
      return g_capitalize(piece);
    default:
      return piece;
  }
}

// The looks of one run: with the run's links for its text, without for its spaces and cuts.
struct SRunLooks {
  TWordLookPtr text;
  TWordLookPtr plain;
};

// The words of one piece of text (no comma list): small capitals or one text word.
void addTextWords(SDocParser& parser, const std::string& text, const SRunLooks& looks) {
  if (looks.plain->fontVariant == FontVariant::SmallCaps) {
    for (TWordPtr& w : TWordText::createSmallCapsWords(parser.doc, text, looks.plain)) parser.addWord(std::move(w));
    return;
  }
  parser.addWord(g_makeWord<TWordText>(parser.doc, text, looks.text, false));
}

// A piece with at least two commas is a list whose members may end a line after their comma.
void addCommaList(SDocParser& parser, const std::string& piece, const SRunLooks& looks) {
  auto cut = [&]() { parser.addWord(g_makeWord<TWordCut>(parser.doc, ",", looks.plain)); };
  std::size_t from = 0;
  if (!piece.empty() && piece.front() == ',') {
    cut();
    from = 1;
  }
  while (true) {
    const std::size_t comma = piece.find(',', from);
    const std::string part = piece.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
    if (!part.empty()) addTextWords(parser, part, looks);
    if (comma == std::string::npos) break;
    cut();
    from = comma + 1;
  }
}

}  // namespace

void formatValueInText(TTextStyle* style, TPDFDocument* document, std::string& text) {
  if (!style || !document) return;
  switch (style->textFormat()) {
    case Format::Number:
      document->formatNumber(text, style);
      break;
    case Format::Time:
      document->formatTime(text, style);
      break;
    case Format::Date:
      document->formatDate(text, style);
      break;
    default:
      break;
  }
}

std::vector<std::string> capitalizedWords(const std::string& text, TextTransform transform, bool continuing) {
  std::vector<std::string> pieces;
  pieces.reserve(1 + static_cast<std::size_t>(std::count(text.begin(), text.end(), ' ')));
  pieces.emplace_back();
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t at = i;
    const std::int32_t cp = utf8NextCodePoint(text, i);
    if (cp >= 0 && g_isUnicodeSpace(static_cast<char32_t>(cp))) {
      pieces.back().assign(text, start, at - start);
      pieces.emplace_back();
      start = i;
    }
  }
  pieces.back().assign(text, start, std::string::npos);
  if (transform == TextTransform::None) return pieces;
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    if (k == 0 && continuing && transform == TextTransform::Capitalize) continue;
    if (!pieces[k].empty()) pieces[k] = transformed(pieces[k], transform);
  }
  return pieces;
}

void g_wordsSplitter(SDocParser& parser, std::string text, TTextStyle* style) {
  const bool leadingSpace = !text.empty() && text.front() == ' ';
  if (style) formatValueInText(style, parser.doc, text);
  const std::vector<std::string> pieces = capitalizedWords(text, parser.textSpecs.textTransform, parser.continuingWord);
  parser.setupFont();
  // Every word of the run shares the run's look.
  SRunLooks looks;
  looks.plain = SWordLook::fromSpecs(parser.textSpecs);
  looks.text = SWordLook::withLinks(looks.plain, parser.link, parser.linkRef);
  const bool smallCaps = parser.textSpecs.fontVariant == FontVariant::SmallCaps;
  auto space = [&]() { parser.addWord(g_makeWord<TWordSpace>(parser.doc, looks.plain, kNoNumber, false)); };
  // A word and a space a piece, as most pieces are.
  if (TWordCollection* words = parser.words()) words->reserveMore(2 * pieces.size());
  if (leadingSpace) space();
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const std::string& piece = pieces[i];
    if (piece.empty()) continue;
    // Small capitals show the upper case that the drawing makes of them.
    parser.toSubsets(smallCaps ? utf8Upper(piece) : piece);
    if (std::count(piece.begin(), piece.end(), ',') >= 2)
      addCommaList(parser, piece, looks);
    else
      addTextWords(parser, piece, looks);
    if (i + 1 < pieces.size()) space();
  }
  const TWord* last = parser.lastWord.get();
  parser.continuingWord = false;
  if (last && !last->isSpace())
    parser.continuingWord = !(last->isText() && !last->text().empty() && last->text().back() == '.');
}
