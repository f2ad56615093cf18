#include "commons/core/blockarena.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

struct SPayload {
  explicit SPayload(int v) : value(v) { std::memset(fill, v & 0xff, sizeof fill); }
  int value;
  unsigned char fill[100];
};

template <class T, class... A>
std::shared_ptr<T> make(A&&... a) {
  return std::allocate_shared<T>(blockarena::TAllocator<T>{}, std::forward<A>(a)...);
}

// Whether the page of the address is mapped at all.
bool mapped(const void* p) {
  void* page = reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(p) & ~std::uintptr_t{4095});
  return msync(page, 1, MS_ASYNC) == 0 || errno != ENOMEM;
}

}  // namespace

// More objects than one block holds: each keeps its own bytes, aligned for any object.
TEST(BlockArena, ObjectsAcrossBlocksKeepTheirBytes) {
  std::vector<std::shared_ptr<SPayload>> all;
  const int count = static_cast<int>(3 * blockarena::kBlockSize / sizeof(SPayload));
  for (int i = 0; i < count; ++i) all.push_back(make<SPayload>(i));
  for (int i = 0; i < count; ++i) {
    ASSERT_EQ(all[i]->value, i);
    ASSERT_EQ(all[i]->fill[99], static_cast<unsigned char>(i & 0xff));
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(all[i].get()) % alignof(std::max_align_t), 0u);
  }
}

// A full block is given up once its last object is freed: the last two emptied wait to
// be used again by the next blocks needed, any more go back to the system.
TEST(BlockArena, EmptiedBlocksWaitToBeUsedAgain) {
  if (!blockarena::usesBlocks()) GTEST_SKIP() << "each object is a heap allocation in this build";
  auto blockOf = [](const void* p) {
    return reinterpret_cast<std::uintptr_t>(p) & ~(static_cast<std::uintptr_t>(blockarena::kBlockSize) - 1);
  };
  // Enough for four blocks and more: any block waiting from before is taken again here.
  std::vector<std::shared_ptr<SPayload>> all;
  const int count = static_cast<int>(4 * blockarena::kBlockSize / sizeof(SPayload));
  for (int i = 0; i < count; ++i) all.push_back(make<SPayload>(i));
  std::vector<std::uintptr_t> blocks;
  for (const auto& p : all)
    if (blocks.empty() || blocks.back() != blockOf(p.get())) blocks.push_back(blockOf(p.get()));
  ASSERT_GE(blocks.size(), 4u);
  auto freeBlock = [&](std::uintptr_t block) {
    for (auto& p : all)
      if (p && blockOf(p.get()) == block) p.reset();
  };
  const void* first = reinterpret_cast<const void*>(blocks[0] + 4096);
  const void* second = reinterpret_cast<const void*>(blocks[1] + 4096);
  const void* third = reinterpret_cast<const void*>(blocks[2] + 4096);
  freeBlock(blocks[0]);
  freeBlock(blocks[1]);
  EXPECT_TRUE(mapped(first));
  EXPECT_TRUE(mapped(second));
  freeBlock(blocks[2]);
  EXPECT_FALSE(mapped(third));
  EXPECT_TRUE(mapped(all.back().get())) << "the block still handing out room stays";
  // The next block needed is one that waited.
  std::vector<std::shared_ptr<SPayload>> more;
  while (more.empty() || blockOf(more.back().get()) == blocks.back()) more.push_back(make<SPayload>(0));
  EXPECT_TRUE(blockOf(more.back().get()) == blocks[0] || blockOf(more.back().get()) == blocks[1]);
}

// Objects made on one thread may be freed on others, and threads make their own at once.
TEST(BlockArena, ThreadsMakeAndFreeEachOthersObjects) {
  constexpr int kThreads = 4, kEach = 20000;
  std::vector<std::vector<std::shared_ptr<SPayload>>> made(kThreads);
  std::vector<std::thread> makers;
  for (int t = 0; t < kThreads; ++t)
    makers.emplace_back([&made, t] {
      for (int i = 0; i < kEach; ++i) made[t].push_back(make<SPayload>(t * kEach + i));
    });
  for (std::thread& m : makers) m.join();
  std::vector<std::thread> freers;
  for (int t = 0; t < kThreads; ++t)
    freers.emplace_back([&made, t] {
      std::vector<std::shared_ptr<SPayload>>& theirs = made[(t + 1) % kThreads];
      for (int i = 0; i < kEach; ++i) ASSERT_EQ(theirs[i]->value, ((t + 1) % kThreads) * kEach + i);
      theirs.clear();
    });
  for (std::thread& f : freers) f.join();
  for (const auto& list : made) EXPECT_TRUE(list.empty());
}

// An object larger than a block's largest comes from the heap and goes back there.
TEST(BlockArena, LargeObjectsComeFromTheHeap) {
  struct SLarge {
    unsigned char bytes[blockarena::kLargest + 1] = {};
  };
  auto large = make<SLarge>();
  large->bytes[blockarena::kLargest] = 7;
  EXPECT_EQ(large->bytes[blockarena::kLargest], 7);
  blockarena::TAllocator<int> ints;
  int* many = ints.allocate(1000);
  many[999] = 3;
  EXPECT_EQ(many[999], 3);
  ints.deallocate(many, 1000);
}
