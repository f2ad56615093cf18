// The workers that compress drawn pages' streams: streams come back in the order given,
// each with the text it has when compressed where it is written, whatever the workers.
#include "pdf/writer/streampacker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commons/workers.h"
#include "tests/support/testutil.h"

namespace {

// Streams of different lengths and contents, some that deflate well and some not.
std::vector<std::string> streams() {
  std::vector<std::string> out;
  std::uint32_t seed = 7;
  for (int i = 0; i < 40; ++i) {
    std::string s;
    const int length = 1 + (i * 997) % 20000;
    for (int k = 0; k < length; ++k) {
      seed = seed * 1103515245u + 12345u;
      s += i % 3 == 0 ? static_cast<char>(seed >> 24) : "BT /F1 11 Tf 72 700 Td (word) Tj ET\n"[k % 36];
    }
    out.push_back(s);
  }
  return out;
}

std::string written(TIndirectObject& object) { return std::string(object.toPDF()->view()); }

std::string writtenInPlace(const std::string& plain) {
  TIndirectObject object(0, "");
  const TMemory bytes{std::string_view(plain)};
  object.setStream(&bytes, "");
  return written(object);
}

}  // namespace

class StreamPacker : public testing::TestWithParam<unsigned> {};

TEST_P(StreamPacker, StreamsComeBackInOrderCompressedAsInPlace) {
  const std::vector<std::string> plain = streams();
  std::vector<std::string> expected;
  for (const std::string& s : plain) expected.push_back(writtenInPlace(s));

  TStreamPacker packer(GetParam());
  EXPECT_EQ(packer.take(false), nullptr);
  EXPECT_EQ(packer.take(true), nullptr);  // nothing waits: no waiting for ever
  std::vector<std::string> got;
  for (std::size_t i = 0; i < plain.size(); ++i) {
    packer.put(std::make_unique<TMemory>(std::string_view(plain[i])));
    // Take some as they come, the rest at the end.
    if (i % 5 == 4)
      while (auto object = packer.take(false)) got.push_back(written(*object));
  }
  while (auto object = packer.take(true)) got.push_back(written(*object));
  EXPECT_EQ(packer.waiting(), 0u);
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(got[i] == expected[i]) << "stream " << i;
}

// Dropped with streams still waiting, the workers finish and stop.
TEST_P(StreamPacker, GoesWithStreamsLeft) {
  TStreamPacker packer(GetParam());
  for (const std::string& s : streams()) packer.put(std::make_unique<TMemory>(std::string_view(s)));
}

// With no processor to spare (a share of one, or every processor taken by counted
// workers) no worker starts: the caller packs each stream as it comes, with the same text.
TEST_P(StreamPacker, WithoutAFreeProcessorTheCallerPacksInLine) {
  const std::vector<std::string> plain = streams();
  for (const bool shareOfOne : {true, false}) {
    EnvGuard share(kProcessorShareVariable, shareOfOne ? "1" : nullptr);
    const std::int32_t others = shareOfOne ? 0 : static_cast<std::int32_t>(usableProcessors());
    for (std::int32_t i = 0; i < others; ++i) incThreads();
    const std::size_t before = threadsOfThisProcess();
    {
      TStreamPacker packer(GetParam());
      for (std::size_t i = 0; i < plain.size(); ++i) {
        packer.put(std::make_unique<TMemory>(std::string_view(plain[i])));
        EXPECT_EQ(packer.waiting(), i + 1);
      }
      // (a thread an earlier test joined may still be listed at first)
      EXPECT_LE(threadsOfThisProcess(), before);
      EXPECT_EQ(gs_curThreads.load(), others);
      for (std::size_t i = 0; i < plain.size(); ++i) {
        const std::unique_ptr<TIndirectObject> object = packer.take(false);  // packed already
        ASSERT_NE(object, nullptr) << "stream " << i;
        EXPECT_TRUE(written(*object) == writtenInPlace(plain[i])) << "stream " << i;
      }
    }
    EXPECT_EQ(gs_curThreads.load(), others);
    for (std::int32_t i = 0; i < others; ++i) decThreads();
  }
}

INSTANTIATE_TEST_SUITE_P(Workers, StreamPacker, testing::Values(0u, 1u, 3u),
                         [](const testing::TestParamInfo<unsigned>& info) { return std::to_string(info.param) + "workers"; });

// A one-page document hands over one stream: it is packed in place, and no worker starts
// for it. A second stream starts one.
TEST(StreamPackerWorkers, StartOnlyWhenASecondStreamComes) {
  EnvGuard share(kProcessorShareVariable, nullptr);
  if (usableProcessors() < 2) GTEST_SKIP() << "a single processor";
  const std::size_t before = threadsOfThisProcess();
  TStreamPacker packer(3);
  packer.put(std::make_unique<TMemory>(std::string_view("BT (one) Tj ET")));
  EXPECT_EQ(threadsOfThisProcess(), before);
  ASSERT_NE(packer.take(false), nullptr);  // packed already
  packer.put(std::make_unique<TMemory>(std::string_view("BT (two) Tj ET")));
  EXPECT_GT(threadsOfThisProcess(), before);  // (a thread sanitizer adds one of its own)
  EXPECT_NE(packer.take(true), nullptr);
}

// A worker counts as one while the packer lives, so that another document formatted at
// the same time leaves its processor alone; the count falls when the packer goes.
TEST(StreamPackerWorkers, CountWhileThePackerLives) {
  EnvGuard share(kProcessorShareVariable, nullptr);
  if (usableProcessors() < 2) GTEST_SKIP() << "a single processor";
  const std::int32_t before = gs_curThreads.load();
  {
    TStreamPacker packer(1);
    packer.put(std::make_unique<TMemory>(std::string_view("BT (one) Tj ET")));
    EXPECT_EQ(gs_curThreads.load(), before);
    packer.put(std::make_unique<TMemory>(std::string_view("BT (two) Tj ET")));
    EXPECT_EQ(gs_curThreads.load(), before + 1);
    EXPECT_NE(packer.take(true), nullptr);
    EXPECT_NE(packer.take(true), nullptr);
  }
  EXPECT_EQ(gs_curThreads.load(), before);
}
