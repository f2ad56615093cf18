#include "commons/core/blockarena.h"

#include <atomic>
#include <cstdint>
#include <mutex>

#include "commons/platform.h"

#if defined(__SANITIZE_ADDRESS__)
#define MORVIK_ARENA_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MORVIK_ARENA_CHECKED 1
#endif
#endif

namespace blockarena {

namespace {

// Two megabytes (kBlockSize): one huge page, and the block's head is found from any of
// its objects by its alignment.
// The state counts the block's live objects twice over, plus one while a thread still
// hands out its room: whoever takes it to zero frees the block, exactly once.
struct SBlockHead {
  std::atomic<std::size_t> state{1};
};
[[maybe_unused]] constexpr std::size_t kHeadRoom = 64;

[[maybe_unused]] SBlockHead* headOf(void* p) {
  return reinterpret_cast<SBlockHead*>(reinterpret_cast<std::uintptr_t>(p) & ~(kBlockSize - 1));
}

// A few emptied blocks wait for the next thread that needs one: a long document fills
// and empties a block every few pages, and a block mapped anew costs system calls and
// page faults each time. Never destroyed, so a block emptied at exit still finds it.
struct SKeptBlocks {
  static constexpr std::size_t kMost = 2;
  std::mutex lock;
  void* blocks[kMost] = {};
  std::size_t count = 0;
};
[[maybe_unused]] SKeptBlocks& keptBlocks() {
  static SKeptBlocks* kept = new SKeptBlocks;
  return *kept;
}

[[maybe_unused]] void* takeKeptBlock() {
  SKeptBlocks& k = keptBlocks();
  const std::lock_guard<std::mutex> guard(k.lock);
  return k.count ? k.blocks[--k.count] : nullptr;
}

void release(SBlockHead* head, std::size_t by) {
  if (head->state.fetch_sub(by, std::memory_order_acq_rel) == by) {
    head->~SBlockHead();
    SKeptBlocks& k = keptBlocks();
    {
      const std::lock_guard<std::mutex> guard(k.lock);
      if (k.count < SKeptBlocks::kMost) {
        k.blocks[k.count++] = head;
        return;
      }
    }
    g_unmapBlock(head, kBlockSize);
  }
}

// The block a thread hands out from; given up when full or when the thread ends.
struct SCurrent {
  SBlockHead* head = nullptr;
  char* next = nullptr;
  char* end = nullptr;
  bool mappedOne = false;
};

// The ordinary chain and the separate one, in one trivially destructible record: reading
// it costs one look-up of the thread's storage and no check of a first use.
struct SThreadBlocks {
  SCurrent current[2];
  bool separate = false;
};
[[maybe_unused]] thread_local SThreadBlocks t_blocks;

// Gives the thread's blocks up when the thread ends; made when the thread takes its
// first block.
struct SThreadRelease {
  ~SThreadRelease() {
    for (SCurrent& c : t_blocks.current) {
      if (c.head) release(c.head, 1);
      c.head = nullptr;
      c.next = c.end = nullptr;
    }
  }
};
[[maybe_unused]] thread_local SThreadRelease t_release;

}  // namespace

void* allocate(std::size_t bytes) {
#if defined(MORVIK_ARENA_CHECKED)
  // The address sanitizer checks every object on its own.
  return ::operator new(bytes);
#else
  bytes = (bytes + 15) & ~std::size_t{15};
  SThreadBlocks* blocks = &t_blocks;
#if defined(__GNUC__)
  // The compiler would look the thread's storage up again for every use of the address.
  asm("" : "+r"(blocks));
#endif
  SCurrent& c = blocks->current[blocks->separate ? 1 : 0];
  if (!c.head || static_cast<std::size_t>(c.end - c.next) < bytes) [[unlikely]] {
    // The first use of the release makes it, so the thread's end gives the blocks up.
    static_cast<void>(&t_release);
    // A thread's first block takes ordinary pages: a huge one is zeroed whole at its first
    // touch, a cost a short document would feel.
    void* block = takeKeptBlock();
    if (!block) block = g_mapAlignedBlock(kBlockSize, c.mappedOne);
    if (!block) throw std::bad_alloc();
    c.mappedOne = true;
    if (c.head) release(c.head, 1);
    c.head = new (block) SBlockHead();
    c.next = static_cast<char*>(block) + kHeadRoom;
    c.end = static_cast<char*>(block) + kBlockSize;
  }
  void* p = c.next;
  c.next += bytes;
  c.head->state.fetch_add(2, std::memory_order_relaxed);
  return p;
#endif
}

TSeparateBlocks::TSeparateBlocks() : outer_(t_blocks.separate) { t_blocks.separate = true; }

TSeparateBlocks::~TSeparateBlocks() { t_blocks.separate = outer_; }

bool usesBlocks() {
#if defined(MORVIK_ARENA_CHECKED)
  return false;
#else
  return true;
#endif
}

void deallocate(void* p) noexcept {
  if (!p) return;
#if defined(MORVIK_ARENA_CHECKED)
  ::operator delete(p);
#else
  release(headOf(p), 2);
#endif
}

}  // namespace blockarena
