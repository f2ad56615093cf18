/*
 * Checks a generator of random version 4 UUID texts that remembers what it has handed out, then
 * the two product name texts. The tests cover the shape of the text, the memory and its clearing,
 * and uniqueness between threads and between generators. One test fills the process-wide pointer
 * itself and empties it again.
 */
#include "commons/randomhash.h"

#include <cctype>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "commons/product.h"

namespace {

// Accepts the lower-case form with dashes. Position 14 holds the version digit, and position 19
// holds the variant, whose top two bits are 10, hence 8, 9, a or b. The length check comes first
// so that these positions exist.
bool isUuid4Text(const std::string& s) {
  if (s.size() != 36) return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (c != '-') return false;
    } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
      return false;
    }
  }
  const char variant = s[19];
  return s[14] == '4' && (variant == '8' || variant == '9' || variant == 'a' || variant == 'b');
}

TEST(RandomHash, VersionFourUuids) {
  TRandomHashGenerator gen;
  const std::string a = gen.newHash();
  const std::string b = gen.newHash();
  EXPECT_NE(a, b);
  EXPECT_TRUE(isUuid4Text(a)) << a;
  EXPECT_TRUE(isUuid4Text(b)) << b;
}

TEST(RandomHash, RemembersWhatItHandedOut) {
  TRandomHashGenerator gen;
  const std::string a = gen.newHash();
  EXPECT_TRUE(gen.hasHash(a));
  // Well formed as a version 4 text, so its shape alone cannot make it known.
  EXPECT_FALSE(gen.hasHash("00000000-0000-4000-8000-000000000000"));
  EXPECT_FALSE(gen.hasHash(""));
  // Only the exact text handed out: not its capitals, nor its digits without dashes.
  std::string upper = a, bare;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (char c : a) if (c != '-') bare += c;
  EXPECT_FALSE(gen.hasHash(upper));
  // Four dashes bring the 32 digits back to 36 characters, so the length does not give the text
  // away.
  EXPECT_FALSE(gen.hasHash(bare + "----"));
  TRandomHashGenerator other;
  EXPECT_FALSE(other.hasHash(a));
  gen.clear();
  EXPECT_FALSE(gen.hasHash(a));
}

TEST(RandomHash, UniqueAcrossThreads) {
  TRandomHashGenerator gen;
  constexpr int kThreads = 4, kEach = 2000;
  // Sized before the threads start. Each thread then appends to its own inner list, and the
  // generator is the one object they all use.
  std::vector<std::vector<std::string>> got(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&gen, &got, t] {
      for (int i = 0; i < kEach; ++i) got[t].push_back(gen.newHash());
    });
  for (auto& th : threads) th.join();
  std::set<std::string> all;
  for (const auto& list : got)
    for (const auto& h : list) {
      EXPECT_TRUE(isUuid4Text(h)) << h;
      EXPECT_TRUE(gen.hasHash(h));
      all.insert(h);
    }
  // The set drops duplicates, so a single repeat among the 4 * 2000 texts would lower the count
  // below 8000.
  EXPECT_EQ(all.size(), static_cast<std::size_t>(kThreads * kEach));
}

// Two generators in one thread do not repeat each other's sequence.
TEST(RandomHash, GeneratorsDoNotShareASequence) {
  TRandomHashGenerator first, second;
  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) {
    seen.insert(first.newHash());
    seen.insert(second.newHash());
  }
  EXPECT_EQ(seen.size(), 200u);
}

TEST(RandomHash, ProcessWideGenerator) {
  ASSERT_EQ(g_randomHashGen, nullptr);  // made by the library's initialisation, not before
  g_randomHashGen = std::make_unique<TRandomHashGenerator>();
  const std::string h = g_randomHashGen->newHash();
  EXPECT_TRUE(g_randomHashGen->hasHash(h));
  // Leaves the pointer null again, which the assertion at the top needs if the test is repeated in
  // the same process.
  g_randomHashGen.reset();
}

TEST(ProductNames, Texts) {
  EXPECT_EQ(g_mainProductName(), "Morvik");
  EXPECT_EQ(g_productName(), "Folvane");
}

}  // namespace
