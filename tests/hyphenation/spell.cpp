// Finnish hyphenation through the outside library, loaded at run time, and the same
// calls when the library is missing.
#include "pdf/hyphenation/spell.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "pdf/hyphenation/hyphenator.h"
#include "tests/hyphenation/hyphenfiles.h"

namespace {

using TIndexes = std::vector<std::int32_t>;

// The library's binding for a scope, put back afterwards.
class SSpellScope {
public:
  explicit SSpellScope(const std::string& file = kVoikkoLibrary) : saved_(std::move(g_spell)) {
    g_spell = std::make_unique<TSpell>(file);
  }
  ~SSpellScope() { g_spell = std::move(saved_); }
  SSpellScope(const SSpellScope&) = delete;
  SSpellScope& operator=(const SSpellScope&) = delete;

private:
  std::unique_ptr<TSpell> saved_;
};

}  // namespace

TEST(Spell, FinnishWordsThroughTheLibrary) {
  TSpell spell;
  ASSERT_TRUE(spell.isActive()) << "libvoikko1 and voikko-fi are installed by bootstrap.sh";
  struct SCase {
    const char* word;
    TIndexes expected;
  };
  // Indexes count UTF-16 units, while the library counts characters: "ä" is two bytes.
  const SCase cases[] = {
      {"kissa", {3}},         {"talo", {2}},      {"hyppy", {3}},   {"äiti", {2}},
      {"kirjasto", {3, 6}},   {"ystävällinen", {2, 4, 7, 9}},        {"", {}},
      {"Helsinki", {3, 6}},
  };
  for (const SCase& c : cases) EXPECT_EQ(spell.hyphenate(c.word), c.expected) << c.word;
  // Each answer is freed by the library (LeakSanitizer would see one per word otherwise).
  for (int i = 0; i < 100; ++i) spell.hyphenate("kirjastonhoitaja");
  spell._free();
  EXPECT_FALSE(spell.isActive());
  EXPECT_EQ(spell.hyphenate("kissa"), TIndexes());
}

// Loaded at the first question, which may come from several threads at once (the calls
// themselves are serialised by their callers); let go before that, it stays unloaded.
TEST(Spell, LoadedWhenFirstAskedAndNeverAfterItWasLetGo) {
  TSpell asked;
  std::vector<std::thread> threads;
  std::vector<char> active(4, 0);
  for (std::size_t i = 0; i < active.size(); ++i) threads.emplace_back([&, i] { active[i] = asked.isActive(); });
  for (std::thread& t : threads) t.join();
  for (char a : active) EXPECT_TRUE(a);
  EXPECT_EQ(asked.hyphenate("kissa"), TIndexes{3});
  TSpell unused;
  unused._free();
  EXPECT_FALSE(unused.isActive());
  EXPECT_EQ(unused.hyphenate("kissa"), TIndexes());
}

TEST(Spell, MissingLibraryGivesNoPoints) {
  TSpell spell("libvoikko-not-installed.so.1");
  EXPECT_FALSE(spell.isActive());
  EXPECT_EQ(spell.hyphenate("kissa"), TIndexes());
}

// The voikko method: the hyphenator of a language with a pattern file hands the word
// to the library; without the library no word gets points.
TEST(Spell, HyphenatorMethodVoikko) {
  SHyphenationFiles files;
  files.add("fi", kFinnishPatterns);
  THyphenator h("fi");
  ASSERT_TRUE(h.initialize()) << files.log();
  h.method(HyphenatorMethod::Voikko);
  {
    SSpellScope spell;
    EXPECT_EQ(h.getHyphensIndexesByWord("kissa"), TIndexes{3});
    // The "|" form is the patterns' own: the small file has no point inside "kissa".
    EXPECT_EQ(h.hyphenWord("kissa"), "kissa");
  }
  {
    SSpellScope missing("libvoikko-not-installed.so.1");
    EXPECT_EQ(h.getHyphensIndexesByWord("kissa"), TIndexes());
  }
  // No Finnish pattern file: no hyphenator, whatever the method.
  SHyphenationFiles none;
  THyphenator noFile("fi");
  EXPECT_FALSE(noFile.initialize());
}
