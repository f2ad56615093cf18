#pragma once
// The measuring context: the state that crosses elements while the pages are filled.
// The document makes one per layout and hands it by reference through every measuring
// call: the text specs with their resolved fonts, the word collection being
// filled, the link of the current text, the view being filled, the current page, the
// pending page break, the topic counter, the table cells that span rows and the clock
// of the time limit. A value: copied by assignment, used on one thread.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "commons/graphics/textspecs.h"
#include "css/consts.h"
#include "pdf/words/wordptr.h"

class THyphenator;
class TPDFDocument;
class TPlacedBlocks;
class TView;
class TViewStyle;
class TWordCollection;
struct SPage;

// A table cell of an earlier row that still covers its columns in the rows below. Kept
// as values: the cell's view may belong to a page already written out and let go.
struct SSpanningCell {
  std::int32_t column = 0;
  std::int32_t columnSpan = 1;
  // Rows still to cover after the current one.
  std::int32_t remaining = 0;
  // The cell's element and style, and the page its view stands on: rows of a later page
  // draw an empty piece of it in its columns.
  std::string serial;
  TViewStyle* style = nullptr;
  std::uint32_t page = 0;

  bool operator==(const SSpanningCell&) const = default;
};

struct SDocParser {
  using TClock = std::chrono::steady_clock;
  // Where the time limit reads the time; tests put a clock of their own here.
  using TNow = std::function<TClock::time_point()>;

  // The default text spec is made and pushed.
  explicit SDocParser(TPDFDocument* document);

  TPDFDocument* doc;
  // The hyphenator of the block being prepared.
  THyphenator* hyphenator = nullptr;
  // The last word added by addWord.
  TWordPtr lastWord;
  STextSpecs textSpecs;
  // Pushed text specs, the default one at the bottom.
  std::vector<STextSpecs> textSpecsStack;
  SPage* page = nullptr;
  std::uint32_t pageCount = 0;
  // Called with the current page when the next one begins: nothing changes it any more.
  std::function<void(SPage&)> pageFinished;
  // Where a body notes its blocks placed whole, while pages are drawn as they are made.
  TPlacedBlocks* placedBlocks = nullptr;
  // Asked for by the model being measured, read by the region.
  PageBreak pageBreak = PageBreak::No;
  // Link and link reference of the text being split into words.
  std::string link;
  std::string linkRef;
  TView* currentView = nullptr;
  // Words to put in front of the next text node's words (a title's heading number).
  TWordCollection* pendingWords = nullptr;
  // The previous text run ended inside a word.
  bool continuingWord = false;
  float lineOffset = 0.0f;
  std::uint32_t reserved = 0;
  std::uint32_t topicCounter = 0;
  std::vector<SSpanningCell> spanningCells;
  // Seconds; 0 or less is no limit.
  std::int32_t timeLimit = 0;
  TClock::time_point startTime{};
  // Whole seconds at the last timeElapsed().
  std::int64_t elapsed = 0;
  TNow now;

  void defaultFont();
  void pushTextSpec(const STextSpecs& specs);
  // Back to the text spec pushed before; the default one is never removed.
  void popTextSpec();
  // The text spec of a text-bearing style on top of the current one, its font
  // resolved. With inheritDecoration a current decoration survives a style without one.
  void pushTextSpecByCSS(TViewStyle* style, bool inheritDecoration);
  // Pushes the text spec with its font resolved (setupFont).
  void pushTextSpecAndFont(const STextSpecs& specs);
  // Resolves the current font through the fonts library, falling back to other styles
  // of the family and then to the standard default font; throws TException when not
  // even that exists.
  void setupFont();
  // Registers the characters with the current font's subset.
  void toSubsets(std::string_view text);
  // A new run of words begins.
  void beginWords();
  TWordCollection* words() const { return words_; }
  void words(TWordCollection* collection) { words_ = collection; }
  bool hasWords() const;
  // Adds to the collection; a text word right after a text word continues its run.
  void addWord(TWordPtr word);
  void beginMeasurement(std::int32_t limit);
  std::int64_t timeElapsed();
  bool isTimeExceeded() const { return timeLimit >= 1 && elapsed > timeLimit; }
  // The time on the clock the limit reads.
  TClock::time_point _now() const { return now ? now() : TClock::now(); }

private:

  // Pushes the text spec and resolves its font (pushTextSpecAndFont).
  void pushResolved(STextSpecs&& specs);

  TWordCollection* words_ = nullptr;

  // The font last resolved, so runs of one look ask the fonts library once.
  struct SResolved {
    bool valid = false;
    std::string family;
    Weight weight = Weight::Normal;
    Style style = Style::Normal;
    FontSubset asked = FontSubset::Cid;
    FontSubset subset = FontSubset::Cid;
    std::int32_t key = 0;
  } resolved_;
};
