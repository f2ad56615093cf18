// Ordinary documents lay out right: made documents of the CI seeds, the example package
// and the product documents, formatted by morvik and read back with poppler and MuPDF.
#include <gtest/gtest.h>

#include <atomic>
#include <dirent.h>
#include <mutex>
#include <thread>

#include "tests/layout/layoutrun.h"
#include "tests/support/pdffixture.h"
#include "tests/support/testutil.h"

namespace {

constexpr std::uint64_t kCiSeeds = 300;
// Hunted seeds whose documents once failed through the maker: 30964 put a table deep in
// list items, its last column narrower than a word of its cells, past the body's end.
constexpr std::uint64_t kHuntedSeeds[] = {30964};
std::string joined(const std::vector<std::string>& faults) {
  std::string out;
  for (const auto& f : faults) out += "\n  " + f;
  return out;
}

class OrdinaryDocuments : public testing::Test {
protected:
  const SOwnProfile own;
};

}  // namespace

// Two formatting runs at a time: each seed has a package folder of its own.
TEST_F(OrdinaryDocuments, MadeDocumentsOfTheCiSeeds) {
  std::atomic<std::size_t> next{0};
  std::mutex lock;
  std::vector<std::pair<std::uint64_t, std::vector<std::string>>> failed;
  std::vector<std::uint64_t> seeds;
  for (std::uint64_t seed = 1; seed <= kCiSeeds; ++seed) seeds.push_back(seed);
  seeds.insert(seeds.end(), std::begin(kHuntedSeeds), std::end(kHuntedSeeds));
  auto work = [&] {
    for (std::size_t i = next++; i < seeds.size(); i = next++) {
      const std::uint64_t seed = seeds[i];
      TempDir folder;
      auto faults = g_formatAndCheck(g_makeDocument(seed), folder.path());
      if (faults.empty()) continue;
      const std::lock_guard<std::mutex> hold(lock);
      failed.emplace_back(seed, std::move(faults));
    }
  };
  std::thread other(work);
  work();
  other.join();
  for (const auto& [seed, faults] : failed)
    ADD_FAILURE() << "seed " << seed << " (build/tests/layouthunt " << seed << " reproduces it):" << joined(faults);
}

// The example package, formatted in a copy so that other tests' runs in its output folder
// are not disturbed.
TEST_F(OrdinaryDocuments, TheExamplePackage) {
  TempDir copy;
  ASSERT_EQ(runTool({"cp", "-r", std::string(MORVIK_OUT_DIR) + "examples/report", copy.path()}).code, 0);
  const std::string pkg = copy / "report/";
  const std::string pdf = pkg + "output/report.pdf";
  const SToolRun run = runTool({g_morvikProgram(), pkg + "report.xml", "-o", pdf});
  ASSERT_EQ(run.code, 0) << run.err << run.out;
  const auto faults = g_checkLayout(pdf, SLayoutExpect{});
  EXPECT_TRUE(faults.empty()) << joined(faults);
}

// The product documents, formatted by the build.
TEST_F(OrdinaryDocuments, TheProductDocuments) {
  const std::string dir = std::string(MORVIK_OUT_DIR) + "product-docs/";
  int seen = 0;
  for (const char* name : {"Introduction", "Morvik-CSS-Manual", "Morvik-Elements", "Folvane"}) {
    const std::string pdf = dir + name + ".pdf";
    ++seen;
    const auto faults = g_checkLayout(pdf, SLayoutExpect{});
    EXPECT_TRUE(faults.empty()) << name << ":" << joined(faults);
  }
  EXPECT_EQ(seen, 4);
}
