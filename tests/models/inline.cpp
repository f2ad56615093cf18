// The inline formatting objects measured into lines: the text specs they push, the
// links of inline runs, lines that end inside them, the spaces beside them and the
// hand-on to what follows.
#include "pdf/models/inline.h"

#include "commons/graphics/color.h"
#include "commons/progress.h"
#include "tests/models/linefixture.h"

using InlineObjects = LineTest;

namespace {

TWordText* wt(const TWordPtr& w) { return w ? w->asWordText() : nullptr; }

std::string joined(const TWordList& words) {
  std::string out;
  for (const TWordPtr& w : words) out += (out.empty() ? "" : " ") + w->to_string();
  return out;
}

}  // namespace

TEST_F(InlineObjects, BoldInsideItalic) {
  load("<p>a <i>b <b>c</b> d</i> e</p>");
  measureAll();
  TWordList w = wordsOf();
  ASSERT_EQ(joined(w), "a b c d e");
  struct SLook {
    Weight weight;
    Style style;
  };
  const SLook expected[] = {{Weight::Normal, Style::Normal}, {Weight::Normal, Style::Italic},
                            {Weight::Bold, Style::Italic},   {Weight::Normal, Style::Italic},
                            {Weight::Normal, Style::Normal}};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(wt(w[i])->fontWeight(), expected[i].weight) << i;
    EXPECT_EQ(wt(w[i])->fontStyle(), expected[i].style) << i;
  }
  // Each look has its own face, and the run after a nested one goes back to the outer
  // run's face, not to the paragraph's.
  auto key = [&](std::size_t i) { return wt(w[i])->font().fontKey(); };
  EXPECT_NE(key(0), key(1));
  EXPECT_NE(key(1), key(2));
  EXPECT_NE(key(0), key(2));
  EXPECT_EQ(key(3), key(1));
  EXPECT_EQ(key(4), key(0));
  EXPECT_GT(key(0), 0);
}

TEST_F(InlineObjects, StylesOfTheRuns) {
  load("<p>a <b class=\"light\">b</b> <i class=\"red\">c</i> <u>d</u> e</p>",
       "b.light { font-weight: normal } i.red { color: red }");
  measureAll();
  TWordList w = wordsOf();
  ASSERT_EQ(w.size(), 5u);
  EXPECT_EQ(wt(w[1])->fontWeight(), Weight::Normal);
  EXPECT_EQ(wt(w[2])->color(), SColor("red"));
  EXPECT_EQ(wt(w[2])->fontStyle(), Style::Italic);
  EXPECT_TRUE(wt(w[3])->decoration().enabled());
  EXPECT_EQ(wt(w[3])->decoration().decoration, Decoration::Underline);
  EXPECT_FALSE(wt(w[4])->decoration().enabled());
  EXPECT_EQ(wt(w[4])->color(), SColor("black"));
}

TEST_F(InlineObjects, HighlightColour) {
  load("<p>a <h>b</h> <h class=\"r\">c</h> d</p>", "h.r { background-color: red }");
  measureAll();
  TWordList w = wordsOf();
  ASSERT_EQ(w.size(), 4u);
  EXPECT_FALSE(wt(w[0])->hasBackground());
  EXPECT_EQ(wt(w[1])->backgroundColor(), SColor("yellow"));
  EXPECT_EQ(wt(w[2])->backgroundColor(), SColor("red"));
  EXPECT_FALSE(wt(w[3])->hasBackground());
}

TEST_F(InlineObjects, SubscriptsAndSuperscriptsTakeTheirWholeStyle) {
  load("<p>a <sub>b</sub> <sup class=\"s\">c</sup> d</p>", "sup.s { font-family: helvetica }");
  measureAll();
  TWordList w = wordsOf();
  ASSERT_EQ(w.size(), 4u);
  EXPECT_FLOAT_EQ(wt(w[0])->font().size(), 10.0f);
  EXPECT_FLOAT_EQ(wt(w[1])->font().size(), 5.0f);
  EXPECT_FLOAT_EQ(wt(w[2])->font().size(), 5.0f);
  EXPECT_NE(wt(w[2])->font().fontKey(), wt(w[1])->font().fontKey());
  EXPECT_FLOAT_EQ(wt(w[3])->font().size(), 10.0f);
  EXPECT_EQ(wt(w[3])->font().fontKey(), wt(w[0])->font().fontKey());
}

TEST_F(InlineObjects, InlineLinks) {
  load("<p>x <inline link=\"t\">y <inline linkref=\"r\">z</inline> q</inline> w</p>");
  measureAll();
  TWordList w = wordsOf();
  ASSERT_EQ(w.size(), 5u);
  const char* links[] = {"", "@t", "@t", "@t", ""};
  const char* refs[] = {"", "", "r", "", ""};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(w[i]->link(), links[i]) << i;
    EXPECT_EQ(w[i]->linkRef(), refs[i]) << i;
  }
  auto* in = dynamic_cast<TInline*>(find(blocks()[0], Tag::Inline));
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(in->link(), "@t");
  EXPECT_EQ(in->linkRef(), "");
}

TEST_F(InlineObjects, AnEmptyElementIsCommittedAndHandsOn) {
  load("<p>a <b/> <i></i>c</p>");
  measureAll();
  EXPECT_EQ(joined(wordsOf()), "a c");
  TPDFObject* b = find(blocks()[0], Tag::B);
  TPDFObject* i = find(blocks()[0], Tag::I);
  EXPECT_TRUE(b->isMeasured());
  EXPECT_TRUE(b->isCommitted());
  EXPECT_TRUE(i->isCommitted());
}

// A root of 30pt holds five Courier characters a line.
TEST_F(InlineObjects, ALineFinishedInsideARun) {
  load("<p><b>aa bb cc</b> dd ee</p>", "", 30.0f);
  measureAll();
  EXPECT_EQ(textOf(), "aa_bb|cc_dd|ee");
  TWordList w = wordsOf();
  ASSERT_EQ(w.size(), 5u);
  EXPECT_EQ(wt(w[2])->fontWeight(), Weight::Bold);
  EXPECT_EQ(wt(w[3])->fontWeight(), Weight::Normal);
  TPDFObject* b = find(blocks()[0], Tag::B);
  EXPECT_TRUE(b->progressCounted());
}

// The line break and indent after an inline element in an indented source are the space
// between its last word and the next: the words are not drawn together as one.
TEST_F(InlineObjects, TheLineBreakAfterAnInlineElementIsASpace) {
  const struct {
    const char* content;
    const char* lines;
  } cases[] = {
      {"<p>aa <b>bb</b>\n   cc</p>", "aa_bb_cc"},
      {"<p>aa <b>bb</b>\tcc</p>", "aa_bb_cc"},
      {"<p>aa <i>bb</i>\n<b>cc</b>\n   dd</p>", "aa_bb_cc_dd"},
      {"<p>aa\n   <b>bb</b>\n   cc</p>", "aa_bb_cc"},
      {"<p>aa <b>bb</b> cc</p>", "aa_bb_cc"},
      {"<p>aa <b>bb</b>cc</p>", "aa_bbcc"},  // no white space: one word
      {"<p>\n   aa <b>bb</b></p>", "aa_bb"},  // nothing before: no indent
  };
  for (const auto& c : cases) {
    load(c.content, "", 90.0f);
    measureAll();
    EXPECT_EQ(textOf(), c.lines) << c.content;
  }
}

// A no-break space keeps the words on either side of it in a run on one line; it is
// placed as a space. Beside an inline element it is a space too.
TEST_F(InlineObjects, NoLineEndsAtANoBreakSpace) {
  const char* contents[] = {
      "<p>a b&#160;cc dd</p>",
      "<p>a b&#x202F;cc dd</p>",
      "<p>a b&#x2007;cc dd</p>",
      "<p><i>a</i> b&#160;cc dd</p>",
  };
  for (const char* content : contents) {
    load(content, "", 30.0f);
    measureAll();
    EXPECT_EQ(textOf(), "a_|b_cc_|dd") << content;
  }
  load("<p>a b&#x2009;cc dd</p>", "", 30.0f);  // a thin space lets the line end
  measureAll();
  EXPECT_EQ(textOf(), "a_b_|cc_dd");
  for (const char* content : {"<p>a <b>b</b>&#160;cc dd</p>", "<p>a b&#160;<b>cc</b> dd</p>"}) {
    load(content, "", 60.0f);
    measureAll();
    EXPECT_EQ(textOf(), "a_b_cc_dd") << content;
  }
}

TEST_F(InlineObjects, EachObjectAdvancesTheProgressOnce) {
  auto steps = [&](const std::string& content) {
    load(content, "", 30.0f);
    g_progressBar.begin(1000);
    const std::int32_t before = g_progressBar.step;
    measureAll();
    const std::int32_t n = g_progressBar.step - before;
    g_progressBar.end();
    return n;
  };
  EXPECT_EQ(steps("<p><b>aa bb cc dd ee ff</b></p>") - steps("<p>aa bb cc dd ee ff</p>"), 1);
}

// A run broken in a later child goes on there: all its words reach a line (sub and sup
// are half the declared size).
TEST_F(InlineObjects, ARunBrokenInALaterChildKeepsItsWords) {
  for (Tag tag : {Tag::Sub, Tag::Sup, Tag::B, Tag::Inline}) {
    const std::string name = tag2Str(tag);
    load("<p><" + name + ">aa <i>bb</i> cc dd ee</" + name + "> ff</p>", "sub, sup { font-size: 20pt }", 30.0f);
    measureAll();
    EXPECT_EQ(joined(wordsOf()), "aa bb cc dd ee ff") << name;
    EXPECT_EQ(textOf(), "aa_bb|cc_dd|ee_ff") << name;
  }
}

TEST_F(InlineObjects, ManyEmptyElementsInOneLine) {
  std::string content = "<p>a";
  for (int i = 0; i < 250000; ++i) content += "<b/>";
  content += " z</p>";
  load(content);
  measureAll();
  EXPECT_EQ(joined(wordsOf()), "a z");
}
