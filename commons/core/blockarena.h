#pragma once
// Small objects made by the many and living about as long as each other (the words of
// a document) come from large blocks of their own instead of one heap allocation each:
// a block hands out its room in turn and goes back to the system when the last of its
// objects is freed, whichever thread frees it (the last two emptied wait to be used
// again rather than mapped anew). The blocks ask the system for huge pages,
// so filling memory costs a few page faults instead of one every four kilobytes.
#include <cstddef>
#include <new>

namespace blockarena {

// The largest object a block hands out; larger ones go to the heap.
inline constexpr std::size_t kLargest = 1024;

// Room for bytes (at most kLargest), aligned for any object up to 16 bytes' alignment.
void* allocate(std::size_t bytes);
// Frees room that allocate gave.
void deallocate(void* p) noexcept;
// False in a build with the address sanitizer: there each object is a heap allocation
// of its own, so that the sanitizer checks it.
bool usesBlocks();
// The size of a block (and its alignment).
inline constexpr std::size_t kBlockSize = std::size_t{2} << 20;

// While a scope lives, its thread's objects come from a second chain of blocks: objects
// that outlive those made around them (a page's running header and footer, kept until
// the whole document is known) then keep no block of short-lived ones alive.
class TSeparateBlocks {
public:
  TSeparateBlocks();
  ~TSeparateBlocks();
  TSeparateBlocks(const TSeparateBlocks&) = delete;
  TSeparateBlocks& operator=(const TSeparateBlocks&) = delete;

private:
  bool outer_;
};

// An allocator for std::allocate_shared: one object and its count share one room.
template <class T>
struct TAllocator {
  using value_type = T;
  TAllocator() = default;
  template <class U>
  TAllocator(const TAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) {
    const std::size_t bytes = n * sizeof(T);
    if (bytes > kLargest || alignof(T) > 16) return static_cast<T*>(::operator new(bytes));
    return static_cast<T*>(blockarena::allocate(bytes));
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (n * sizeof(T) > kLargest || alignof(T) > 16) ::operator delete(p);
    else blockarena::deallocate(p);
  }
  template <class U>
  bool operator==(const TAllocator<U>&) const noexcept { return true; }
};

}  // namespace blockarena
