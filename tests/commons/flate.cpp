/*
 * Checks flateCompress against zlib's one-shot compress2, which serves as the reference for the
 * exact bytes. The inputs go through more than once because a compressor state kept between calls
 * could carry something over, and further runs change the level or use two threads.
 */
#include "commons/flate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>
#include <thread>

namespace {

// compressBound gives the worst-case size, so the buffer cannot be too small; compress2 then sets
// len to the real size and the tail is cut off.
std::string compress2Bytes(const std::string& in, int level = Z_DEFAULT_COMPRESSION) {
  uLongf len = compressBound(in.size());
  std::string out(len, '\0');
  EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(out.data()), &len, reinterpret_cast<const Bytef*>(in.data()),
                      in.size(), level),
            Z_OK);
  out.resize(len);
  return out;
}

std::string noise(std::size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(gen());
  return s;
}

}  // namespace

TEST(Flate, SameBytesAsCompress2) {
  std::string page;
  for (int i = 0; i < 20000; ++i) page += "0 0 1 rg 10 " + std::to_string(i) + " 100 50 re f\n";
  // Covers empty input, tiny input, well compressible text, and noise that hardly shrinks.
  const std::string inputs[] = {"", "a", "q Q\n", page, noise(300000, 1), std::string(1 << 20, 'x')};
  for (int round = 0; round < 2; ++round)  // the reused state gives the same bytes again
    for (const std::string& in : inputs) EXPECT_EQ(std::string(flateCompress(in)), compress2Bytes(in)) << in.size();
}

// A thread that uses two levels keeps a state for each: neither changes the other's bytes.
TEST(Flate, EachLevelHasItsOwnState) {
  const std::string in = noise(1000, 4) + std::string(50000, 'y');
  for (int round = 0; round < 2; ++round)
    for (int level : {Z_BEST_SPEED, Z_DEFAULT_COMPRESSION, Z_BEST_COMPRESSION})
      EXPECT_EQ(std::string(flateCompress(in, level)), compress2Bytes(in, level)) << "level " << level;
}

TEST(Flate, EachThreadHasItsOwnState) {
  const std::string a = noise(200000, 2), b = noise(200000, 3);
  std::string ra, rb;
  std::thread ta([&] {
    for (int i = 0; i < 5; ++i) ra = std::string(flateCompress(a));
  });
  std::thread tb([&] {
    for (int i = 0; i < 5; ++i) rb = std::string(flateCompress(b));
  });
  ta.join();
  tb.join();
  // Compared after both joins, when nothing writes to ra and rb any more.
  EXPECT_EQ(ra, compress2Bytes(a));
  EXPECT_EQ(rb, compress2Bytes(b));
}
