// The words splitter: blanks, trailing spaces, leading white space after a word,
// no-break spaces, comma lists, text transforms, small capitals, the continuing-word
// flag, value formats before splitting, and hostile text.
#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "commons/core/encoding.h"
#include "commons/tags.h"
#include "css/textstyles.h"
#include "pdf/words/textcase.h"
#include "pdf/words/wordcut.h"
#include "pdf/words/wordssplitter.h"
#include "tests/words/wordsfixture.h"

namespace {

class Splitter : public WordsTest {
protected:
  void SetUp() override {
    WordsTest::SetUp();
    parser = std::make_unique<SDocParser>(doc.get());
    parser->textSpecs.fontFamily = "courier";
    parser->textSpecs.fontSubset = FontSubset::Standard;
    parser->words(&words);
  }
  void TearDown() override {
    parser.reset();
    WordsTest::TearDown();
  }
  // The words of one run, spaces as "_" (no-break ones as "~"), cuts as "|,".
  std::vector<std::string> split(const std::string& text, TTextStyle* style = nullptr) {
    return splitRuns({text}, style);
  }
  // The words of runs one after another in one paragraph.
  std::vector<std::string> splitRuns(const std::vector<std::string>& runs, TTextStyle* style = nullptr) {
    words.reset();
    while (words.dropLastWord()) {
    }
    parser->beginWords();
    parser->words(&words);
    for (const std::string& text : runs) g_wordsSplitter(*parser, text, style);
    return shapes();
  }
  std::vector<std::string> shapes() const {
    std::vector<std::string> out;
    for (const TWordPtr& w : words.list())
      out.push_back(w->isNoBreakSpace() ? "~" : w->isSpace() ? "_" : w->isCut() ? "|" + w->text() : w->text());
    return out;
  }

  TWordCollection words{true};
  std::unique_ptr<SDocParser> parser;
};

using V = std::vector<std::string>;

struct SSplitCase {
  const char* text;
  V words;
};

TEST_F(Splitter, BlanksAndCommaLists) {
  const SSplitCase cases[] = {
      {"", {}},
      {"a", {"a"}},
      {" a", {"_", "a"}},          // a leading blank is a space word
      {"\ta", {"a"}},              // other leading white space is not, with no word before
      {"a  b", {"a", "_", "b"}},   // the empty piece between two blanks adds nothing
      {"a b ", {"a", "_", "b", "_"}},
      {"   ", {"_"}},
      {"\t\n\r", {}},
      {"one\ntwo\u2003three", {"one", "_", "two", "_", "three"}},
      {"1,2,3", {"1", "|,", "2", "|,", "3"}},
      {"1,2", {"1,2"}},            // one comma is no list
      {",a,b", {"|,", "a", "|,", "b"}},
      {"a,b,", {"a", "|,", "b", "|,"}},
      {"a,,b", {"a", "|,", "|,", "b"}},
      {"x 1,2,3 y", {"x", "_", "1", "|,", "2", "|,", "3", "_", "y"}},
  };
  for (const SSplitCase& c : cases) EXPECT_EQ(split(c.text), c.words) << "'" << c.text << "'";
}

struct SRunsCase {
  std::vector<std::string> runs;
  V words;
};

// Leading white space of a run that follows a word (an inline element's, say) is the
// space between the two, whatever the white space: in an indented source it is a line
// break. Trailing white space before the next run is one too.
TEST_F(Splitter, LeadingWhiteSpaceAfterAWordIsASpace) {
  const SRunsCase cases[] = {
      {{"bold", "\n   starts"}, {"bold", "_", "starts"}},
      {{"bold", " starts"}, {"bold", "_", "starts"}},
      {{"bold", "\tstarts"}, {"bold", "_", "starts"}},
      {{"bold", "\r\nstarts"}, {"bold", "_", "starts"}},
      {{"bold", "\xE2\x80\x83starts"}, {"bold", "_", "starts"}},  // an em space
      {{"bold", "\n"}, {"bold", "_"}},
      {{"bold", "\n", "next"}, {"bold", "_", "next"}},
      {{"The word\n   ", "bold"}, {"The", "_", "word", "_", "bold"}},
      {{"a\t", "b"}, {"a", "_", "b"}},
      // Already apart: no second space.
      {{"a ", "\nb"}, {"a", "_", "b"}},
      {{"a\n", "\n  b"}, {"a", "_", "b"}},
      // With no word before, only a blank is a space (it indents a first line).
      {{"\n   first"}, {"first"}},
      {{" first"}, {"_", "first"}},
  };
  for (const SRunsCase& c : cases) {
    std::string name;
    for (const std::string& r : c.runs) name += "[" + r + "]";
    EXPECT_EQ(splitRuns(c.runs), c.words) << name;
  }
  // The two words stand apart: neither continues the other.
  splitRuns({"bold", "\n   starts"});
  const TWordList list = words.list();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0]->next(), nullptr);
}

// A no-break space (U+00A0, the figure space U+2007, the narrow U+202F) is a space word as
// wide as a blank that chains the words on either side into one group, so that no line
// ends at it. Other white space still lets a line end.
TEST_F(Splitter, NoBreakSpacesKeepTheirWordsTogether) {
  const SRunsCase cases[] = {
      {{"5\xC2\xA0" "000\xC2\xA0" "EUR,"}, {"5", "~", "000", "~", "EUR,"}},
      {{"a\xE2\x80\x87" "b"}, {"a", "~", "b"}},
      {{"a\xE2\x80\xAF" "b"}, {"a", "~", "b"}},
      {{"a\xE2\x80\x89" "b"}, {"a", "_", "b"}},  // a thin space breaks
      {{"a\xC2\xA0\xC2\xA0" "b"}, {"a", "~", "b"}},
      // Other white space beside it lets the line end there.
      {{"a\xC2\xA0 b"}, {"a", "_", "b"}},
      {{"a \xC2\xA0" "b"}, {"a", "_", "b"}},
      {{"a\xC2\xA0\nb"}, {"a", "_", "b"}},
      {{"x 1,2,3\xC2\xA0y"}, {"x", "_", "1", "|,", "2", "|,", "3", "~", "y"}},
      // Across runs: a trailing one, and a leading one after a word.
      {{"Mr.\xC2\xA0", "Smith"}, {"Mr.", "~", "Smith"}},
      {{"5", "\xC2\xA0" "000"}, {"5", "~", "000"}},
      {{"\xC2\xA0" "000"}, {"000"}},
  };
  for (const SRunsCase& c : cases) {
    std::string name;
    for (const std::string& r : c.runs) name += "[" + r + "]";
    EXPECT_EQ(splitRuns(c.runs), c.words) << name;
  }
  const std::vector<std::string> oneRun{"5\xC2\xA0" "000\xC2\xA0" "EUR, paid"};
  const std::vector<std::string> threeRuns{"5", "\xC2\xA0" "000\xC2\xA0", "EUR, paid"};
  for (const std::vector<std::string>& runs : {oneRun, threeRuns}) {
    ASSERT_EQ(splitRuns(runs), (V{"5", "~", "000", "~", "EUR,", "_", "paid"}));
    const TWordList list = words.list();
    for (std::size_t i = 0; i + 1 < 5; ++i) EXPECT_EQ(list[i]->next(), list[i + 1].get()) << i;
    EXPECT_EQ(list[4]->next(), nullptr);
    // Courier: 6pt a character; the group runs from the 5 to the comma.
    EXPECT_FLOAT_EQ(list[1]->width(), 6.0f);
    EXPECT_FLOAT_EQ(list[0]->groupWidth(), 10 * 6.0f);
    EXPECT_FLOAT_EQ(list[1]->groupWidth(), 9 * 6.0f);
    EXPECT_FLOAT_EQ(list[4]->groupWidth(), 4 * 6.0f);
    EXPECT_FLOAT_EQ(list[5]->groupWidth(), 6.0f);
    EXPECT_EQ(list[0]->to_string(), "5");
    EXPECT_EQ(list[1]->to_string(), " ");
    EXPECT_FALSE(list[1]->isText());
    EXPECT_TRUE(list[5]->isSpace() && !list[5]->isNoBreakSpace());
  }
  // A run that ends in one ends no word: the next run's first piece starts afresh.
  splitRuns({"a\xC2\xA0"});
  EXPECT_FALSE(parser->continuingWord);
}

TEST_F(Splitter, WordsCarryTheRunsLookAndLink) {
  parser->link = "@target";
  parser->linkRef = "here";
  parser->textSpecs.font.size(12.0f);
  split("ab, cd,ef,gh");
  const TWordList list = words.list();
  ASSERT_EQ(shapes(), (V{"ab,", "_", "cd", "|,", "ef", "|,", "gh"}));
  const TWordText* ab = list[0]->asWordText();
  EXPECT_EQ(ab->link(), "@target");
  EXPECT_EQ(ab->linkRef(), "here");
  EXPECT_EQ(ab->font().fontKey(), keyOf("courier"));
  EXPECT_FLOAT_EQ(ab->font().size(), 12.0f);
  EXPECT_FLOAT_EQ(ab->width(), 3 * 7.2f);
  EXPECT_FLOAT_EQ(list[1]->width(), 7.2f);  // the space measures its own " "
  EXPECT_TRUE(list[3]->link().empty());     // a cut carries no link
  EXPECT_EQ(list[4]->link(), "@target");
  // The words of one run share one look.
  EXPECT_EQ(list[0]->asWordText()->look(), list[6]->asWordText()->look());
  EXPECT_EQ(parser->textSpecs.font.fontKey(), keyOf("courier"));
}

struct SCaseCase {
  TextTransform transform;
  bool continuing;
  const char* text;
  V pieces;
};

TEST_F(Splitter, TextTransforms) {
  const SCaseCase cases[] = {
      {TextTransform::None, false, "hELLO wORLD", {"hELLO", "wORLD"}},
      {TextTransform::Capitalize, false, "hELLO wORLD", {"Hello", "World"}},
      {TextTransform::Capitalize, true, "hELLO wORLD", {"hELLO", "World"}},  // the first piece continues a word
      {TextTransform::Capitalize, false, "\xC3\xA9" "COLE stra\xC3\x9F" "e", {"\xC3\x89" "cole", "Stra\xC3\x9F" "e"}},
      {TextTransform::Capitalize, false, "it's x-ray", {"It'S", "X-Ray"}},
      {TextTransform::Uppercase, false, "stra\xC3\x9F" "e \xC3\xA9t\xC3\xA9", {"STRA\xE1\xBA\x9E" "E", "\xC3\x89T\xC3\x89"}},
      {TextTransform::Uppercase, true, "ab", {"AB"}},
      {TextTransform::Lowercase, false, "\xC3\x89T\xC3\x89 \xCE\xA3", {"\xC3\xA9t\xC3\xA9", "\xCF\x83"}},
      {TextTransform::Capitalize, false, " a", {"", "A"}},
  };
  for (const SCaseCase& c : cases)
    EXPECT_EQ(capitalizedWords(c.text, c.transform, c.continuing), c.pieces) << c.text;
  parser->textSpecs.textTransform = TextTransform::Capitalize;
  EXPECT_EQ(split("hELLO wORLD"), (V{"Hello", "_", "World"}));
  parser->continuingWord = true;
  parser->textSpecs.textTransform = TextTransform::Capitalize;
  words.reset();
  while (words.dropLastWord()) {
  }
  parser->words(&words);
  g_wordsSplitter(*parser, "hELLO wORLD", nullptr);
  EXPECT_EQ(shapes(), (V{"hELLO", "_", "World"}));
}

TEST_F(Splitter, TheContinuingFlagAfterARun) {
  struct {
    const char* text;
    bool continuing;
  } cases[] = {
      {"ends inside a word", true}, {"ends with a space ", false}, {"A full stop.", false},
      {"a,b,c", true},  // the last word is the text c
      {"a,b,", true},   // a cut is not a space
      {"", false},
  };
  for (const auto& c : cases) {
    split(c.text);
    EXPECT_EQ(parser->continuingWord, c.continuing) << c.text;
  }
  // The flag is carried into the next run: a capitalised run then keeps its first piece.
  parser->beginWords();
  parser->words(&words);
  g_wordsSplitter(*parser, "Inside", nullptr);
  EXPECT_TRUE(parser->continuingWord);
}

TEST_F(Splitter, ConsecutiveTextWordsOfTwoRunsAreChained) {
  parser->beginWords();
  words.reset();
  parser->words(&words);
  g_wordsSplitter(*parser, "ab", nullptr);
  g_wordsSplitter(*parser, "cd ef", nullptr);
  const TWordList list = words.list();
  ASSERT_EQ(shapes(), (V{"ab", "cd", "_", "ef"}));
  EXPECT_EQ(list[0]->next(), list[1].get());
  EXPECT_EQ(list[0]->to_string(), "abcd");
  EXPECT_EQ(list[1]->next(), nullptr);
}

TEST_F(Splitter, SmallCapitals) {
  parser->textSpecs.fontVariant = FontVariant::SmallCaps;
  EXPECT_EQ(split("Hello World"), (V{"H", "ello", "_", "W", "orld"}));
  const TWordList list = words.list();
  EXPECT_FLOAT_EQ(list[1]->asWordText()->font().size(), 7.5f);
  EXPECT_FLOAT_EQ(list[0]->asWordText()->font().size(), 10.0f);
  EXPECT_EQ(list[0]->next(), list[1].get());  // the pieces of one word stay one group
  EXPECT_TRUE(list[1]->link().empty());
  EXPECT_EQ(split("ab,cd,e"), (V{"ab", "|,", "cd", "|,", "e"}));
}

TEST_F(Splitter, ValueFormatsBeforeSplitting) {
  TTextStyle date(nullptr, Tag::P);
  date.initialize("format: date; format-date: d.m.Y");
  EXPECT_EQ(split("2024-03-07", &date), (V{"07.03.2024"}));
  TTextStyle number(nullptr, Tag::P);
  number.initialize("format: number; format-number: 0.00 comma point");
  EXPECT_EQ(split("1234.5", &number), (V{"1.234,50"}));
  EXPECT_EQ(split("not a number", &number), (V{"not", "_", "a", "_", "number"}));
  TTextStyle general(nullptr, Tag::P);
  general.initialize("format-number: 0.00");
  EXPECT_EQ(split("1234.5", &general), (V{"1234.5"}));  // no format asked
  std::string text = "12:05:09";
  TTextStyle time(nullptr, Tag::P);
  time.initialize("format: time; format-time: HH.mm");
  formatValueInText(&time, doc.get(), text);
  EXPECT_EQ(text, "12.05");
  formatValueInText(nullptr, doc.get(), text);  // no style: unchanged
}

TEST_F(Splitter, HostileText) {
  // One word of thousands of characters, characters the font lacks, invalid UTF-8,
  // control characters and a flood of blanks: split and measured without harm.
  std::string huge(100000, 'x');
  EXPECT_EQ(split(huge).size(), 1u);
  EXPECT_FLOAT_EQ(words.get()->width(), 100000 * 6.0f);
  const std::string odd[] = {
      std::string("\xF0\x9F\x98\x80\xE4\xB8\xAD\xFF\xC3", 9),
      std::string(5000, ' '),
      std::string(3, '\0') + "a\x01\x02",
      std::string(10000, ','),
      "\xE2\x80\xA8\xC2\xA0\xE3\x80\x80",
  };
  for (const std::string& t : odd) {
    split(t);
    for (const TWordPtr& w : words.list()) EXPECT_TRUE(std::isfinite(w->width()));
  }
  parser->textSpecs.fontVariant = FontVariant::SmallCaps;
  std::string alternating;
  for (int i = 0; i < 20000; ++i) alternating += (i % 2) ? "a" : "B";
  EXPECT_EQ(split(alternating).size(), 20000u);
  for (const TWordPtr& w : words.list()) EXPECT_TRUE(std::isfinite(w->groupWidth()));
}

// Pieces end at every white space character wherever it falls in a long text: the walk
// skips many bytes at a time, so stops near and across the edges of its steps are
// checked against a plain walk over the characters.
TEST_F(Splitter, PiecesOfLongTexts) {
  const std::string parts[] = {"a", "bcdefghijklmnop", ",", "\t", " ", "\x01", "\xC2\xA0", "\xE2\x80\x89",
                               "\xC3\xA9", "qrstuvwxyz0123456789", "\xFF", "\n"};
  std::uint32_t seed = 7;
  for (int round = 0; round < 300; ++round) {
    std::string text;
    const int n = 1 + round % 23;
    for (int k = 0; k < n; ++k) {
      seed = seed * 1103515245u + 12345u;
      text += parts[(seed >> 16) % std::size(parts)];
    }
    V expected{""};
    std::size_t i = 0;
    while (i < text.size()) {
      const std::size_t at = i;
      const std::int32_t cp = utf8NextCodePoint(text, i);
      if (cp >= 0 && g_isUnicodeSpace(static_cast<char32_t>(cp)))
        expected.emplace_back();
      else
        expected.back() += text.substr(at, i - at);
    }
    EXPECT_EQ(capitalizedWords(text, TextTransform::None, false), expected) << text;
  }
}

}  // namespace
