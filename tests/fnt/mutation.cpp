// Damaged fonts: every mutant of a real font either parses or fails with an exception,
// and a font that parses answers every operation and is subset and rebuilt without
// reading or writing out of bounds.
#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>

#include "commons/errors.h"
#include "tests/fnt/sfntedit.h"

namespace {

using namespace fnttest;

// Thousands of parses allocate and free the same large tables: keep the freed memory
// instead of handing it back to the system and faulting it in again.
const int kHeapKept = (mallopt(M_TRIM_THRESHOLD, 256 << 20), mallopt(M_MMAP_THRESHOLD, 32 << 20), 0);

struct SStats {
  int parsed = 0;
  int failed = 0;
};

// Parses a mutant and, when it parses, uses it the way the libraries do.
void exercise(const std::string& bytes, SStats& stats) {
  std::unique_ptr<TFontCustom> font;
  try {
    font = parseFont(bytes);
  } catch (const TException&) {
    ++stats.failed;
    return;
  }
  ++stats.parsed;
  int sum = 0;
  for (int code : {0, 32, 65, 0x20AC, 0xFFFF, 0x1D400, 0x2FFFF}) sum += font->getCharWidth(code);
  sum += font->getKernSpace('A', 'V') + font->getSpaceIWidth() + font->stemV() + font->flags();
  for (Box b : {Box::Left, Box::Bottom, Box::Right, Box::Top}) sum += static_cast<int>(font->bbox(b));
  const TBytes map = font->getCid2GidMap(true);
  EXPECT_GE(map.size(), 0x20000u);
  std::unique_ptr<TFont> copy = font->copy();
  EXPECT_EQ(copy->getCharWidth(65), font->getCharWidth(65));
  // The builders answer a font or null; the rebuilt font always comes.
  const std::vector<std::uint16_t> codes = {'A', 'V', 0xE9, 0x20AC, 0x1FA, 1, 0xFFFF};
  if (auto simple = copy->makeSubset(codes)) sum += static_cast<int>(simple->size());
  if (auto cid = copy->makeSubsetCID(codes)) sum += static_cast<int>(cid->size() + copy->getCid2GidMap(false).size());
  EXPECT_NE(font->repackage(), nullptr);
  (void)sum;
}

// Positions worth changing in a table: its first bytes, then every stride-th byte.
std::vector<std::size_t> positions(std::uint32_t offset, std::uint32_t length, std::size_t head, std::size_t stride) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < length; i += i < head ? 1 : stride) out.push_back(offset + i);
  return out;
}

void mutate(const std::string& path) {
  SCOPED_TRACE(path);
  (void)kHeapKept;
  const std::string real = fileBytes(path);
  SStats stats;
  exercise(real, stats);
  ASSERT_EQ(stats.parsed, 1);

  // Truncated at every table boundary and in the middle of every table.
  const std::uint16_t numTables = getU16(real, 4);
  std::vector<std::size_t> cuts = {0, 3, 4, 11, 12, 12 + 16u * numTables - 1};
  for (std::size_t i = 0; i < numTables; ++i) {
    const std::uint32_t offset = getU32(real, 12 + 16 * i + 8), length = getU32(real, 12 + 16 * i + 12);
    for (std::size_t cut : {std::size_t{offset}, std::size_t{offset} + length / 2, std::size_t{offset} + length - 1})
      if (cut < real.size()) cuts.push_back(cut);
  }
  for (std::size_t cut : cuts) exercise(real.substr(0, cut), stats);

  // Bytes changed in the directory (table count, tags, offsets, lengths; not the
  // checksums, which nobody reads) and in the tables the reader walks.
  std::vector<std::size_t> spots = {4, 5};
  for (std::size_t i = 0; i < numTables; ++i)
    for (std::size_t b : {0, 3, 8, 9, 10, 11, 12, 13, 14, 15}) spots.push_back(12 + 16 * i + b);
  for (auto [tag, head, stride] : {std::tuple{"cmap", 48, 997}, std::tuple{"loca", 8, 1613}, std::tuple{"hmtx", 8, 2009},
                                   std::tuple{"name", 64, 331}, std::tuple{"head", 54, 4096}, std::tuple{"hhea", 36, 4096},
                                   std::tuple{"maxp", 6, 4096}, std::tuple{"OS/2", 96, 4096}, std::tuple{"post", 16, 4096},
                                   std::tuple{"kern", 24, 1401}, std::tuple{"glyf", 24, 4001}}) {
    auto [offset, length] = tableRange(real, tag);
    for (std::size_t p : positions(offset, length, static_cast<std::size_t>(head), static_cast<std::size_t>(stride)))
      spots.push_back(p);
  }
  // Each subtable head of the character map.
  auto [cmapOffset, cmapLength] = tableRange(real, "cmap");
  for (std::size_t r = 0; r < getU16(real, cmapOffset + 2); ++r) {
    const std::uint32_t sub = cmapOffset + getU32(real, cmapOffset + 4 + 8 * r + 4);
    for (std::size_t p = sub; p < sub + 24 && p < cmapOffset + cmapLength; ++p) spots.push_back(p);
  }
  std::sort(spots.begin(), spots.end());
  spots.erase(std::unique(spots.begin(), spots.end()), spots.end());
  std::string m = real;
  for (std::size_t p : spots) {
    for (std::uint8_t v : {std::uint8_t{0x00}, std::uint8_t{0xFF}, static_cast<std::uint8_t>(real[p] ^ 0x80),
                           static_cast<std::uint8_t>(real[p] + 1)}) {
      if (static_cast<std::uint8_t>(real[p]) == v) continue;
      m[p] = static_cast<char>(v);
      exercise(m, stats);
    }
    m[p] = real[p];
  }
  EXPECT_GT(stats.parsed, 100);
  EXPECT_GT(stats.failed, 10);
}

TEST(FontMutation, LiberationSans) { mutate(kLiberationSans); }
TEST(FontMutation, DejaVuSansMono) { mutate(kDejaVuMono); }

}  // namespace
