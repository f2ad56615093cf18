// The parts of waiting pages set aside in a temporary file: each comes back as it was
// put, in whatever order they are taken, empty parts and binary bytes included.
#include "pdf/partspool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(PartSpool, PartsComeBackAsPutInAnyOrder) {
  std::vector<std::string> given;
  for (int i = 0; i < 200; ++i) {
    std::string bytes;
    for (int k = 0; k < (i * 37) % 3000; ++k) bytes += static_cast<char>((i * 131 + k * 7) & 0xFF);
    given.push_back(bytes);
  }
  given[5].clear();
  TPartSpool spool;
  std::vector<TPartSpool::SPart> parts;
  for (const std::string& bytes : given) parts.push_back(spool.put(bytes));
  EXPECT_TRUE(parts[1].inFile);
  for (std::size_t i = parts.size(); i-- > 0;) {
    EXPECT_EQ(spool.take(parts[i]), given[i]) << "part " << i;
    if (i % 50 == 0) parts.push_back(spool.put("after " + std::to_string(i)));  // writes between reads
  }
  EXPECT_EQ(spool.take(parts.back()), "after 0");
}
