// The inline formatting objects measured into lines: the specifications they push, the
// links of inline runs, lines that end inside them and the hand-on to what follows.
#include "pdf/models/inline.h"

#include "commons/graphics/color.h"
#include "commons/progress.h"
#include "tests/models/linefixture.h"

using InlineObjects = LineTest;

namespace {

TWordText* text(const TWordPtr& w) { return w ? w->asWordText() : nullptr; }

}  // namespace

TEST_F(InlineObjects, BoldInsideItalic) {
  load("<p>a <i>b <b>c</b> d</i> e</p>");
  auto lines = measure(block(), {1000.0f});
  ASSERT_EQ(texts(lines), "a b c d e");
  TWordList w = allWords(lines);
  struct SLook {
    Weight weight;
    Style style;
  };
  const SLook expected[] = {{Weight::Normal, Style::Normal}, {Weight::Normal, Style::Italic},
                            {Weight::Bold, Style::Italic},   {Weight::Normal, Style::Italic},
                            {Weight::Normal, Style::Normal}};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(text(w[i])->fontWeight(), expected[i].weight) << i;
    EXPECT_EQ(text(w[i])->fontStyle(), expected[i].style) << i;
  }
  // Each look has its own face, and the run after a nested one goes back to the outer
  // run's face, not to the paragraph's.
  auto key = [&](std::size_t i) { return text(w[i])->font().fontKey(); };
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
  TWordList w = allWords(measure(block(), {1000.0f}));
  ASSERT_EQ(w.size(), 5u);
  EXPECT_EQ(text(w[1])->fontWeight(), Weight::Normal);
  EXPECT_EQ(text(w[2])->color(), SColor("red"));
  EXPECT_EQ(text(w[2])->fontStyle(), Style::Italic);
  EXPECT_TRUE(text(w[3])->decoration().enabled());
  EXPECT_EQ(text(w[3])->decoration().decoration, Decoration::Underline);
  EXPECT_FALSE(text(w[4])->decoration().enabled());
  EXPECT_EQ(text(w[4])->color(), SColor("black"));
}

TEST_F(InlineObjects, HighlightColour) {
  load("<p>a <h>b</h> <h class=\"r\">c</h> d</p>", "h.r { background-color: red }");
  TWordList w = allWords(measure(block(), {1000.0f}));
  ASSERT_EQ(w.size(), 4u);
  EXPECT_FALSE(text(w[0])->hasBackground());
  EXPECT_EQ(text(w[1])->backgroundColor(), SColor("yellow"));
  EXPECT_EQ(text(w[2])->backgroundColor(), SColor("red"));
  EXPECT_FALSE(text(w[3])->hasBackground());
}

TEST_F(InlineObjects, SubscriptsAndSuperscriptsTakeTheirWholeStyle) {
  load("<p>a<sub>b</sub><sup class=\"s\">c</sup>d</p>", "sup.s { font-family: helvetica }");
  TWordList w = allWords(measure(block(), {1000.0f}));
  ASSERT_EQ(w.size(), 4u);
  EXPECT_FLOAT_EQ(text(w[0])->font().size(), 10.0f);
  EXPECT_FLOAT_EQ(text(w[1])->font().size(), 5.0f);
  EXPECT_FLOAT_EQ(text(w[2])->font().size(), 5.0f);
  EXPECT_NE(text(w[2])->font().fontKey(), text(w[1])->font().fontKey());
  EXPECT_FLOAT_EQ(text(w[3])->font().size(), 10.0f);
  EXPECT_EQ(text(w[3])->font().fontKey(), text(w[0])->font().fontKey());
}

TEST_F(InlineObjects, InlineLinks) {
  load("<p>x <inline link=\"t\">y <inline linkref=\"r\">z</inline> q</inline> w</p>");
  TWordList w = allWords(measure(block(), {1000.0f}));
  ASSERT_EQ(w.size(), 5u);
  const char* links[] = {"", "@t", "@t", "@t", ""};
  const char* refs[] = {"", "", "r", "", ""};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(w[i]->link(), links[i]) << i;
    EXPECT_EQ(w[i]->linkRef(), refs[i]) << i;
  }
  auto* in = dynamic_cast<TInline*>(find(block(), Tag::Inline));
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(in->link(), "@t");
  EXPECT_EQ(in->linkRef(), "");
}

TEST_F(InlineObjects, AnEmptyElementRegistersAndHandsOn) {
  load("<p>a <b/> <i></i>c</p>");
  TModel* p = block();
  auto lines = measure(p, {1000.0f});
  EXPECT_EQ(texts(lines), "a c");
  TPDFObject* b = find(p, Tag::B);
  TPDFObject* i = find(p, Tag::I);
  const auto& list = p->commitingList();
  EXPECT_NE(std::find(list.begin(), list.end(), b), list.end());
  EXPECT_NE(std::find(list.begin(), list.end(), i), list.end());
  EXPECT_TRUE(b->isMeasured());
}

// Bands of 24pt take two words of two Courier characters at 10pt.
TEST_F(InlineObjects, ALineFinishedInsideARun) {
  load("<p><b>aa bb cc</b> dd ee</p>");
  TModel* p = block();
  auto lines = measure(p, {24.0f});
  EXPECT_EQ(texts(lines), "aa bb|cc dd|ee");
  TWordList w = allWords(lines);
  EXPECT_EQ(text(w[2])->fontWeight(), Weight::Bold);
  EXPECT_EQ(text(w[3])->fontWeight(), Weight::Normal);
  TPDFObject* b = find(p, Tag::B);
  EXPECT_EQ(b->cycles(), 2u);
  EXPECT_TRUE(b->progressCounted());
}

TEST_F(InlineObjects, EachObjectAdvancesTheProgressOnce) {
  load("<p><b>aa bb cc dd</b></p>");
  g_progressBar.begin(100);
  const std::int32_t before = g_progressBar.step;
  auto lines = measure(block(), {24.0f});
  EXPECT_EQ(lines.size(), 2u);
  EXPECT_EQ(g_progressBar.step - before, 1);
  g_progressBar.end();
}

// A run broken in a later child goes on there: all its words reach a line (sub and sup
// are half the declared size).
TEST_F(InlineObjects, ARunBrokenInALaterChildKeepsItsWords) {
  for (Tag tag : {Tag::Sub, Tag::Sup, Tag::B, Tag::Inline}) {
    const std::string name = tag2Str(tag);
    load("<p><" + name + ">aa <i>bb</i> cc dd ee</" + name + "> ff</p>",
         "sub, sup { font-size: 20pt }");
    auto lines = measure(block(), {24.0f});
    EXPECT_EQ(texts(lines), "aa bb|cc dd|ee ff") << name;
  }
}

TEST_F(InlineObjects, AWordWiderThanTheLineEndsMeasuring) {
  load("<p>a <b>wide-word-here</b> b</p>");
  auto lines = measure(block(), {12.0f});
  EXPECT_EQ(texts(lines), "a|wide-word-here|b");
}

TEST_F(InlineObjects, ManyEmptyElementsInOneLine) {
  std::string body = "<p>a";
  for (int i = 0; i < 250000; ++i) body += "<b/>";
  body += " z</p>";
  load(body);
  auto lines = measure(block(), {1000.0f});
  EXPECT_EQ(texts(lines), "a z");
}
