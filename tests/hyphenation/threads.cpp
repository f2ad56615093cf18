// Two documents hyphenating at once, one per method; run under ThreadSanitizer. The
// test links the pattern reader alone, so a ThreadSanitizer tree builds it quickly.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "pdf/hyphenation/hyphenator.h"
#include "pdf/hyphenation/spell.h"
#include "tests/hyphenation/hyphenfiles.h"

// Two documents on two threads, each with its own hyphenators as a document keeps them:
// one reads English patterns (no lock), the other calls the outside library (its lock).
TEST(HyphenationThreads, TwoDocumentsOnTwoThreads) {
  SHyphenationFiles files;
  files.addBuilt("en");
  files.add("fi", kFinnishPatterns);
  std::unique_ptr<TSpell> savedSpell = std::move(g_spell);
  g_spell = std::make_unique<TSpell>();
  const std::vector<std::string> english = {"hyphenation", "typography", "justification", "international"};
  const std::vector<std::string> finnish = {"kissa", "talo", "hyppy", "kirjasto"};
  auto run = [](const std::string& lang, HyphenatorMethod method, const std::vector<std::string>& words,
                std::vector<std::string>& out) {
    THyphenator h(lang);
    if (!h.initialize()) return;
    h.method(method);
    for (int round = 0; round < 200; ++round)
      for (const std::string& w : words) {
        std::string marked;
        for (std::int32_t i : h.getHyphensIndexesByWord(w)) marked += std::to_string(i) + ",";
        if (round == 0) out.push_back(marked);
      }
  };
  std::vector<std::string> en, fi, en2, fi2;
  std::thread a(run, "en", HyphenatorMethod::Buildin, std::cref(english), std::ref(en));
  std::thread b(run, "fi", HyphenatorMethod::Voikko, std::cref(finnish), std::ref(fi));
  std::thread c(run, "fi", HyphenatorMethod::Voikko, std::cref(finnish), std::ref(fi2));
  a.join();
  b.join();
  c.join();
  run("en", HyphenatorMethod::Buildin, english, en2);
  EXPECT_EQ(en, en2);
  EXPECT_EQ(fi, fi2);
  ASSERT_EQ(en.size(), english.size());
  EXPECT_EQ(en[0], "2,6,");
  // The outside library really answered (bootstrap.sh installs it).
  EXPECT_TRUE(g_spell->isActive());
  ASSERT_EQ(fi.size(), finnish.size());
  EXPECT_EQ(fi[0], "3,");
  g_spell = std::move(savedSpell);
}
