// The word collection: consuming, committing, reverting and resetting, and words that
// outlive the bands and copies that shared them.
#include <string>
#include <vector>

#include "pdf/words/wordspace.h"
#include "tests/words/wordsfixture.h"

namespace {

class WordCollection : public WordsTest {
protected:
  TWordPtr w(const std::string& text) { return word(text, specs("courier", 10.0f)); }
  static std::vector<std::string> pending(const TWordCollection& c) { return texts(c.list()); }
};

TEST_F(WordCollection, ConsumeCommitRevertReset) {
  TWordCollection c(true);
  EXPECT_TRUE(c.useKerning());
  EXPECT_FALSE(TWordCollection(false).useKerning());
  for (const char* t : {"a", "b", "c", "d", "e"}) c.add(w(t));
  EXPECT_FALSE(c.isMeasuredSome());
  c.wordDone();
  c.wordDone();
  c.wordDone();
  EXPECT_TRUE(c.hasWordsInBuffer());
  EXPECT_TRUE(c.isMeasuredSome());
  c.insert(w("x"));
  EXPECT_EQ(pending(c), (std::vector<std::string>{"x", "d", "e"}));
  // The consumed words come back in their order, in front of the inserted word.
  c.revert();
  EXPECT_EQ(pending(c), (std::vector<std::string>{"a", "b", "c", "x", "d", "e"}));
  EXPECT_FALSE(c.hasWordsInBuffer());
  c.wordDone();
  c.commit();
  c.revert();  // nothing to give back after a commit
  EXPECT_EQ(pending(c), (std::vector<std::string>{"b", "c", "x", "d", "e"}));
  c.set(w("B"));
  EXPECT_EQ(c.get()->text(), "B");
  EXPECT_EQ(c.get()->collection(), &c);
  c.reset();
  EXPECT_EQ(pending(c), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  EXPECT_FALSE(c.isMeasuredSome());
  c.flush();
  EXPECT_FALSE(c.hasWords());
  EXPECT_EQ(c.get(), nullptr);
  EXPECT_TRUE(c.isMeasuredSome());
  c.set(w("ignored"));  // nothing pending: nothing replaced
  EXPECT_FALSE(c.hasWords());
}

// Words put in front of a fresh collection, and a whole consumed collection given back,
// keep their order however often it happens.
TEST_F(WordCollection, InsertsInFrontAndRevertsOfEverything) {
  TWordCollection c(false);
  c.add(w("d"));
  for (const char* t : {"c", "b", "a"}) c.insert(w(t));
  EXPECT_EQ(pending(c), (std::vector<std::string>{"a", "b", "c", "d"}));
  c.wordDone();
  c.insert(w("A"));
  EXPECT_EQ(pending(c), (std::vector<std::string>{"A", "b", "c", "d"}));
  c.flush();
  EXPECT_FALSE(c.hasWords());
  c.add(w("e"));
  c.revert();
  EXPECT_EQ(pending(c), (std::vector<std::string>{"a", "A", "b", "c", "d", "e"}));
  EXPECT_EQ(texts(c.all()), (std::vector<std::string>{"d", "e"}));
  for (int round = 0; round < 3; ++round) {
    c.flush();
    c.revert();
  }
  EXPECT_EQ(c.length(), 6u);
  EXPECT_EQ(c.realWordsCount(), 6u);
  EXPECT_TRUE(c.dropLastWord());
  EXPECT_EQ(c.to_string(), "aAbcd");
}

// A word hyphenated at a line's end leaves its rest pending; when the line is undone (it
// went to the next page) the whole word comes back, not the rest alone, also when the rest
// was cut again. After a commit the rest stays.
TEST_F(WordCollection, ARevertBringsBackTheWholeOfACutWord) {
  TWordCollection c(true);
  for (const char* t : {"a", "hyphenation", "b"}) c.add(w(t));
  c.wordDone();
  c.cut(w("phenation"));
  c.cut(w("nation"));
  EXPECT_EQ(pending(c), (std::vector<std::string>{"nation", "b"}));
  c.revert();
  EXPECT_EQ(pending(c), (std::vector<std::string>{"a", "hyphenation", "b"}));
  c.wordDone();
  c.cut(w("phenation"));
  c.wordDone();
  c.revert();
  EXPECT_EQ(pending(c), (std::vector<std::string>{"a", "hyphenation", "b"}));
  c.wordDone();
  c.cut(w("phenation"));
  c.commit();
  c.revert();
  EXPECT_EQ(pending(c), (std::vector<std::string>{"phenation", "b"}));
}

// A word cut for a line not committed yet counts as begun, though nothing was consumed:
// the text it stands in is then reset whole when its line is taken back.
TEST_F(WordCollection, ACutWordCountsAsMeasuredUntilCommitted) {
  TWordCollection c(true);
  c.add(w("hyphenation"));
  EXPECT_FALSE(c.isMeasuredSome());
  c.cut(w("phenation"));
  EXPECT_TRUE(c.isMeasuredSome());
  c.commit();
  EXPECT_FALSE(c.isMeasuredSome());
}

TEST_F(WordCollection, EmptyAndDroppingTheLastWord) {
  TWordCollection c(false);
  EXPECT_TRUE(c.isMeasuredSome());
  EXPECT_FALSE(c.dropLastWord());
  EXPECT_EQ(c.length(), 0u);
  c.add(w("a"));
  c.add(w("b"));
  EXPECT_TRUE(c.dropLastWord());
  EXPECT_EQ(pending(c), (std::vector<std::string>{"a"}));
  EXPECT_EQ(c.all().size(), 1u);
  c.reset();
  EXPECT_EQ(c.length(), 1u);
}

TEST_F(WordCollection, CountsAndTexts) {
  STextSpecs s = specs("courier", 10.0f);
  TWordCollection c(false);
  c.add(w("one"));
  c.add(std::make_shared<TWordSpace>(doc.get(), s, kNoNumber, false));
  c.add(w("two"));
  c.add(std::make_shared<TWordSpace>(doc.get(), s, kNoNumber, false));
  EXPECT_EQ(c.length(), 4u);
  EXPECT_EQ(c.realWordsCount(), 2u);
  EXPECT_EQ(c.to_string(), "one two ");
  TWordCollection other(true);
  other.add(w("zero"));
  other.addWords(c);
  EXPECT_EQ(other.to_string(), "zeroone two ");
  EXPECT_EQ(other.get()->collection(), &other);
  EXPECT_EQ(c.get()->collection(), &other);  // the word now answers to the collection it joined last
}

TEST_F(WordCollection, WordsOutliveTheBandsThatHeldThem) {
  auto paragraph = std::make_unique<TWordCollection>(false);
  std::weak_ptr<TWord> watched;
  {
    TWordPtr a = w("AV");
    watched = a;
    paragraph->add(a);
  }
  {
    // A band takes the word (its kerning now applies), then its line is dropped.
    TWordCollection band(true);
    band.add(paragraph->getPtr());
    TWordPtr cut = paragraph->get()->copy();
    band.add(cut);
    EXPECT_EQ(paragraph->get()->collection(), &band);
  }
  // The word lives on in the paragraph and no longer names the band.
  ASSERT_FALSE(watched.expired());
  EXPECT_EQ(paragraph->get()->collection(), nullptr);
  EXPECT_FALSE(paragraph->get()->useKerning());
  paragraph->get()->reset();
  EXPECT_FLOAT_EQ(paragraph->get()->width(), 12.0f);
  // Copies keep the word they continue alive even when the paragraph is gone.
  TWordPtr first = w("ab");
  TWordPtr second = w("cd");
  first->next(second);
  paragraph->add(first);
  paragraph->add(second);
  TWordList parts = first->asWordText()->split();
  std::weak_ptr<TWord> secondWatched = second;
  first.reset();
  second.reset();
  paragraph.reset();
  EXPECT_TRUE(watched.expired());
  ASSERT_EQ(parts.size(), 2u);
  ASSERT_FALSE(secondWatched.expired());
  EXPECT_EQ(parts[0]->to_string(), "abcd");
  EXPECT_EQ(parts[0]->collection(), nullptr);
}

// Words appended to the full list alone never become pending, whether or not words were
// added, consumed or committed before; and a collection let go of starts over.
TEST_F(WordCollection, AppendedWordsStayOutOfThePending) {
  TWordCollection band(false);
  band.append(w("a"));
  band.append(w("b"));
  EXPECT_FALSE(band.hasWords());
  band.dropLastAppended();
  EXPECT_EQ(texts(band.all()), (std::vector<std::string>{"a"}));
  EXPECT_FALSE(band.hasWords());

  TWordCollection c(false);
  for (const char* t : {"a", "b", "c"}) c.add(w(t));
  c.wordDone();
  c.append(w("x"));
  EXPECT_EQ(pending(c), (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(texts(c.all()), (std::vector<std::string>{"a", "b", "c", "x"}));
  c.dropLastAppended();
  c.revert();
  EXPECT_EQ(pending(c), (std::vector<std::string>{"a", "b", "c"}));
  c.reset();
  c.flush();
  c.dropLastAppended();  // the last consumed word leaves the full list, not the buffer
  c.revert();
  EXPECT_EQ(pending(c), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(texts(c.all()), (std::vector<std::string>{"a", "b"}));

  TWordCollection p(false);
  p.add(w("a"));
  p.flush();
  p.commit();
  p.releasePlaced();
  EXPECT_TRUE(p.all().empty());
  p.add(w("b"));
  EXPECT_EQ(pending(p), (std::vector<std::string>{"b"}));
  EXPECT_FALSE(p.isMeasuredSome());
}

}  // namespace
