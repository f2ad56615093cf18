#include "pdf/words/wordssplitter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "commons/core/encoding.h"
#include "commons/unicase.h"
#include "css/textstyles.h"
#include "pdf/production/docparser.h"
#include "pdf/document/document.h"
#include "pdf/words/textcase.h"
#include "pdf/words/wordalloc.h"
#include "pdf/words/wordcollection.h"
#include "pdf/words/wordcut.h"
#include "pdf/words/wordspace.h"
#include "pdf/words/wordtext.h"

namespace {

std::string transformed(std::string_view piece, TextTransform transform) {
  switch (transform) {
    case TextTransform::Uppercase:
      return g_upperCase(piece);
    case TextTransform::Lowercase:
      return g_lowerCase(piece);
    case TextTransform::Capitalize:
      return g_capitalize(piece);
    default:
      return std::string(piece);
  }
}

// What the piece walk stops at: a comma, ASCII white space (the blank and the controls 9
// to 13, as g_isUnicodeSpace has them) and the bytes that begin or continue a longer
// character.
enum : std::uint8_t { kGoOn, kComma, kBlank, kLonger };
constexpr std::array<std::uint8_t, 256> kStops = [] {
  std::array<std::uint8_t, 256> t{};
  t[','] = kComma;
  t[' '] = kBlank;
  for (int c = 0x09; c <= 0x0D; ++c) t[static_cast<std::size_t>(c)] = kBlank;
  for (int c = 0x80; c < 0x100; ++c) t[static_cast<std::size_t>(c)] = kLonger;
  return t;
}();

// The first byte from i on that the piece walk may stop at (n when none): sixteen bytes
// at a time where the machine can, checking for a comma, bytes up to the blank and bytes
// above ASCII.
std::size_t nextStop(std::string_view text, std::size_t i) {
  const std::size_t n = text.size();
#if defined(__SSE2__)
  const __m128i comma = _mm_set1_epi8(',');
  const __m128i aboveBlank = _mm_set1_epi8(0x21);
  for (; i + 16 <= n; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
    // Signed, the bytes above ASCII are below zero.
    const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmplt_epi8(v, aboveBlank), _mm_cmpeq_epi8(v, comma)));
    if (mask != 0) return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
  }
#endif
  while (i < n && kStops[static_cast<unsigned char>(text[i])] == kGoOn) ++i;
  return i;
}

// The number of blanks in a text.
std::size_t countBlanks(std::string_view text) {
  std::size_t count = 0;
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i blank = _mm_set1_epi8(' ');
  const __m128i zero = _mm_setzero_si128();
  while (i + 16 <= text.size()) {
    // Each byte of the sum counts at most 255 blocks.
    __m128i sum = zero;
    for (int k = 0; k < 255 && i + 16 <= text.size(); ++k, i += 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
      sum = _mm_sub_epi8(sum, _mm_cmpeq_epi8(v, blank));
    }
    const __m128i halves = _mm_sad_epu8(sum, zero);
    count += static_cast<std::size_t>(_mm_cvtsi128_si32(halves)) +
             static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(halves, 8)));
  }
#endif
  for (; i < text.size(); ++i) count += text[i] == ' ';
  return count;
}

// The white space that keeps the words on either side on one line.
bool isNoBreakSpace(std::int32_t cp) { return cp == 0xA0 || cp == 0x2007 || cp == 0x202F; }

// Calls f(piece, commas, last, holds) for each piece of the text between white space
// characters (empty pieces too), in order; commas counts the piece's commas, holds tells
// that the character after the piece is a no-break space.
template <class F>
void forEachPiece(std::string_view text, F&& f) {
  std::size_t start = 0;
  std::size_t i = 0;
  std::size_t commas = 0;
  const std::size_t n = text.size();
  while (true) {
    i = nextStop(text, i);
    if (i >= n) break;
    const std::uint8_t stop = kStops[static_cast<unsigned char>(text[i])];
    if (stop == kGoOn) {
      ++i;
      continue;
    }
    if (stop == kComma) {
      ++i;
      ++commas;
      continue;
    }
    if (stop == kBlank) {
      f(text.substr(start, i - start), commas, false, false);
      start = ++i;
      commas = 0;
      continue;
    }
    const std::size_t at = i;
    const std::int32_t cp = utf8NextCodePoint(text, i);
    if (cp >= 0 && g_isUnicodeSpace(static_cast<char32_t>(cp))) {
      f(text.substr(start, at - start), commas, false, isNoBreakSpace(cp));
      start = i;
      commas = 0;
    }
  }
  f(text.substr(start), commas, true, false);
}

// The looks of one run: with the run's links for its text, without for its spaces and cuts.
struct SRunLooks {
  TWordLookPtr text;
  TWordLookPtr plain;
  // The text look's measures when its words measure alike in any collection.
  const SLookMeasures* measures = nullptr;
};

// Where a run's words go: straight into the collection, chained as SDocParser::addWord
// chains them, with the parser's last word set once at the end of the run. The kinds are
// known here, so chaining asks no word what it is; without a collection every word goes
// through addWord.
class TRunWords {
public:
  explicit TRunWords(SDocParser& parser) : parser_(parser), words_(parser.words()) {
    last_ = parser.lastWord.get();
    lastText_ = last_ && (last_->isText() || last_->isNoBreakSpace());
  }
  TRunWords(const TRunWords&) = delete;
  TRunWords& operator=(const TRunWords&) = delete;
  // A text word (one whose isText() is true) or a no-break space: it continues a text
  // word or a no-break space before it.
  void text(TWordPtr word) {
    if (!words_) return parser_.addWord(std::move(word));
    if (lastText_ && last_ != word.get()) last_->next(word);
    add(std::move(word), true);
  }
  // A space or a cut: no run continues through it, so a text word of the run before it
  // is a group of its own.
  void other(TWordPtr word) {
    if (!words_) return parser_.addWord(std::move(word));
    if (lastText_ && lastOwn_) static_cast<TWordText*>(last_)->closeGroup();
    add(std::move(word), false);
  }
  // The parser's last word is the run's last.
  void finish() {
    if (added_) parser_.lastWord = words_->all().back();
  }

private:
  void add(TWordPtr&& word, bool text) {
    last_ = word.get();
    lastText_ = text;
    lastOwn_ = true;
    added_ = true;
    words_->add(std::move(word));
  }

  SDocParser& parser_;
  TWordCollection* words_;
  TWord* last_;
  // The last word is a text word or a no-break space: the next text word continues it.
  bool lastText_;
  // The last word is of this run: a text word of it is exactly a TWordText, a no-break
  // space a TWordSpace (a TWordText too).
  bool lastOwn_ = false;
  bool added_ = false;
};

// The words of one piece of text (no comma list): small capitals or one text word.
void addTextWords(TRunWords& run, SDocParser& parser, std::string_view text, const SRunLooks& looks) {
  if (looks.plain->fontVariant == FontVariant::SmallCaps) {
    for (TWordPtr& w : TWordText::createSmallCapsWords(parser.doc, std::string(text), looks.plain))
      run.text(std::move(w));
    return;
  }
  auto word = g_makeWord<TWordText>(parser.doc, text, looks.text);
  if (looks.measures) word->premeasure(*looks.measures);
  run.text(std::move(word));
}

// A piece with at least two commas is a list whose members may end a line after their comma.
void addCommaList(TRunWords& run, SDocParser& parser, std::string_view piece, const SRunLooks& looks) {
  auto cut = [&]() { run.other(g_makeWord<TWordCut>(parser.doc, ",", looks.plain)); };
  std::size_t from = 0;
  if (!piece.empty() && piece.front() == ',') {
    cut();
    from = 1;
  }
  while (true) {
    const std::size_t comma = piece.find(',', from);
    const std::string_view part = piece.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from);
    if (!part.empty()) addTextWords(run, parser, part, looks);
    if (comma == std::string_view::npos) break;
    cut();
    from = comma + 1;
  }
}

// The style asks for a number, date or time form of the text.
bool formatsValue(TTextStyle* style, TPDFDocument* document) {
  if (!style || !document) return false;
  const Format f = style->textFormat();
  return f == Format::Number || f == Format::Time || f == Format::Date;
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
  std::size_t k = 0;
  forEachPiece(text, [&](std::string_view piece, std::size_t, bool, bool) {
    const bool keep = transform == TextTransform::None || piece.empty() ||
                      (k == 0 && continuing && transform == TextTransform::Capitalize);
    pieces.push_back(keep ? std::string(piece) : transformed(piece, transform));
    ++k;
  });
  return pieces;
}

void g_wordsSplitter(SDocParser& parser, const std::string& runText, TTextStyle* style) {
  // The space still to come before the next piece: none, one a line may end at, or a
  // no-break one.
  enum class Gap : std::uint8_t { None, Breaks, Holds };
  Gap gap = Gap::None;
  // A leading blank is a space word even where no word comes before (it indents a
  // paragraph's first line). Other leading white space, such as the line break after an
  // inline element in an indented source, is one between the word before and the run's.
  if (!runText.empty() && runText.front() == ' ') {
    gap = Gap::Breaks;
  } else if (const TWord* before = parser.lastWord.get();
             before && !before->isSpace() && !before->isTab() && !before->isBreak()) {
    std::size_t at = 0;
    const std::int32_t cp = utf8NextCodePoint(runText, at);
    if (cp >= 0 && g_isUnicodeSpace(static_cast<char32_t>(cp))) gap = isNoBreakSpace(cp) ? Gap::Holds : Gap::Breaks;
  }
  // Only a value format changes the text: the run's own text is split otherwise.
  std::string formatted;
  const std::string* source = &runText;
  if (formatsValue(style, parser.doc)) {
    formatted = runText;
    formatValueInText(style, parser.doc, formatted);
    source = &formatted;
  }
  const std::string& text = *source;
  const TextTransform transform = parser.textSpecs.textTransform;
  const bool continuing = parser.continuingWord;
  parser.setupFont();
  // Every word of the run shares the run's look.
  SRunLooks looks;
  looks.plain = SWordLook::fromSpecs(parser.textSpecs);
  looks.text = SWordLook::withLinks(looks.plain, parser.link, parser.linkRef);
  const bool smallCaps = parser.textSpecs.fontVariant == FontVariant::SmallCaps;
  TRunWords run(parser);
  looks.measures = TWordText::kernlessMeasures(parser.doc, *looks.text);
  // The spaces of a run are alike: the first is measured, the others take its width.
  float spaceWidth = kNoNumber;
  float spaceGroup = kNoNumber;
  auto space = [&](bool holds) {
    auto s = g_makeWord<TWordSpace>(parser.doc, looks.plain, kNoNumber, false);
    // One character and never kerned: its width is the run's space width, and but for a
    // no-break space (whose group goes on with the words after it) its group is itself.
    if (isNoNumber(spaceWidth)) {
      spaceWidth = s->width();
      spaceGroup = s->groupWidth();
    } else {
      s->takeWidths(spaceWidth, spaceGroup);
    }
    if (!holds) return run.other(std::move(s));
    s->noBreak(true);
    s->takeWidths(spaceWidth, kNoNumber);
    run.text(std::move(s));
  };
  auto closeGap = [&]() {
    if (gap != Gap::None) space(gap == Gap::Holds);
    gap = Gap::None;
  };
  // A word and a space a piece, as most pieces are.
  if (TWordCollection* words = parser.words())
    words->reserveMore(2 * (1 + countBlanks(text)));
  std::size_t k = 0;
  std::string changed;
  // The pieces' characters go to the font's subset in one call after the run: the
  // pieces one after another decode to the same characters as each on its own, but
  // for a piece that begins inside a character, which goes on its own.
  std::string subsetText;
  auto toSubsets = [&](std::string_view piece) {
    if (!subsetText.empty() && (static_cast<unsigned char>(piece.front()) & 0xC0) == 0x80) {
      parser.toSubsets(subsetText);
      subsetText.clear();
    }
    subsetText += piece;
  };
  // White space between two pieces is one space; it holds the line only when all its
  // characters are no-break spaces.
  auto skip = [&](bool last, bool holds) {
    if (gap == Gap::Holds && !last && !holds) gap = Gap::Breaks;
  };
  forEachPiece(text, [&](std::string_view piece, std::size_t commas, bool last, bool holds) {
    const bool first = k++ == 0;
    if (piece.empty()) return skip(last, holds);
    if (transform != TextTransform::None && !(first && continuing && transform == TextTransform::Capitalize)) {
      changed = transformed(piece, transform);
      piece = changed;
      if (piece.empty()) return skip(last, holds);
      commas = static_cast<std::size_t>(std::count(piece.begin(), piece.end(), ','));
    }
    closeGap();
    // Small capitals show the upper case that the drawing makes of them.
    if (smallCaps)
      toSubsets(utf8Upper(piece));
    else
      toSubsets(piece);
    if (commas >= 2)
      addCommaList(run, parser, piece, looks);
    else
      addTextWords(run, parser, piece, looks);
    if (!last) gap = holds ? Gap::Holds : Gap::Breaks;
  });
  closeGap();
  if (!subsetText.empty()) parser.toSubsets(subsetText);
  run.finish();
  const TWord* last = parser.lastWord.get();
  parser.continuingWord = false;
  if (last && !last->isSpace())
    parser.continuingWord = !(last->isText() && !last->text().empty() && last->text().back() == '.');
}
