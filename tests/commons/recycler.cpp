#include "commons/core/recycler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

namespace {

struct SView {
  static void* operator new(std::size_t bytes) { return recycler::allocate(bytes); }
  static void operator delete(void* p, std::size_t bytes) noexcept { recycler::deallocate(p, bytes); }
  virtual ~SView() = default;
  unsigned char bytes[200] = {};
};

struct SLargerView : SView {
  unsigned char more[400] = {};
};

}  // namespace

// A freed room serves the next object of its size class, of whichever class deriving;
// rooms of other sizes, and rooms above the largest, are never mixed up with them.
TEST(Recycler, RoomsComeBackBySize) {
  if (!recycler::recycles()) GTEST_SKIP() << "every room is a heap allocation in this build";
  for (std::size_t size : {std::size_t{1}, std::size_t{16}, std::size_t{17}, std::size_t{1000}, recycler::kLargest}) {
    void* p = recycler::allocate(size);
    std::memset(p, 0xab, size);
    recycler::deallocate(p, size);
    EXPECT_EQ(recycler::allocate(size), p) << size;
    void* other = recycler::allocate(size + 16);
    EXPECT_NE(other, p) << size;
    recycler::deallocate(other, size + 16);
    recycler::deallocate(p, size);
  }
  void* big = recycler::allocate(recycler::kLargest + 1);
  std::memset(big, 1, recycler::kLargest + 1);
  recycler::deallocate(big, recycler::kLargest + 1);
  recycler::deallocate(nullptr, 8);

  // Deleted through the base, the room goes back by the size of the whole object.
  SView* larger = new SLargerView;
  delete larger;
  void* again = recycler::allocate(sizeof(SLargerView));
  EXPECT_EQ(again, static_cast<void*>(larger));
  recycler::deallocate(again, sizeof(SLargerView));
}

// A page's worth and more freed at once: every room handed out is distinct while alive,
// aligned as the heap aligns, and what a list keeps is bounded (the rest goes back).
TEST(Recycler, ManyObjectsAndOtherThreads) {
  std::vector<SView*> views;
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 5000; ++i) views.push_back(new SView);
    std::set<SView*> distinct(views.begin(), views.end());
    EXPECT_EQ(distinct.size(), views.size());
    for (SView* v : views) EXPECT_EQ(reinterpret_cast<std::uintptr_t>(v) % alignof(std::max_align_t), 0u);
    for (SView* v : views) delete v;
    views.clear();
  }
  // Made on one thread and freed on another, which ends with rooms still kept.
  for (int i = 0; i < 100; ++i) views.push_back(new SView);
  std::thread([&views] {
    for (SView* v : views) delete v;
    views.clear();
    views.push_back(new SView);
  }).join();
  delete views.front();
}

// A container with the recycler's allocator: growing, copying and shrinking keep its
// elements, a block it let go serves the next of its size, and one above the largest
// room (a long list) still works from the heap.
TEST(Recycler, ContainersKeepTheirElements) {
  using TList = std::vector<std::uint64_t, recycler::TAllocator<std::uint64_t>>;
  TList list;
  for (std::uint64_t i = 0; i < 1000; ++i) list.push_back(i * 3);
  ASSERT_GT(list.size() * sizeof(std::uint64_t), recycler::kLargest);
  for (std::uint64_t i = 0; i < list.size(); ++i) ASSERT_EQ(list[i], i * 3) << i;
  TList copy(list.begin(), list.begin() + 5);
  list.clear();
  list.shrink_to_fit();
  EXPECT_EQ(copy, (TList{0, 3, 6, 9, 12}));
  if (!recycler::recycles()) return;
  const std::uint64_t* room = copy.data();
  copy = TList();
  TList next(5, 7);
  EXPECT_EQ(next.data(), room);
  EXPECT_EQ(next, TList(5, 7));
}
