#pragma once
// Room for objects made and freed by the hundred over and over (a page's views, made
// again for every page): a freed room waits on its thread's list of its size for the
// next object of that size instead of going back to the heap. Each list keeps a bounded
// number, so what waits is never more than a page's worth; a room freed on another
// thread joins that thread's list.
#include <cstddef>
#include <new>

namespace recycler {

// Rooms above this size come from the heap and go straight back.
inline constexpr std::size_t kLargest = 1024;

// Room for an object of the size (aligned as the heap aligns).
void* allocate(std::size_t bytes);
// Frees room that allocate gave for the same size.
void deallocate(void* p, std::size_t bytes) noexcept;
// False in a build with the address sanitizer: there every room comes from the heap
// and goes straight back, so that the sanitizer checks it.
bool recycles();

// For the containers of such objects (a view's layouts and columns, a line's bands): their
// few elements take recycled room too, instead of a heap block each.
template <class T>
struct TAllocator {
  using value_type = T;
  TAllocator() noexcept = default;
  template <class U>
  TAllocator(const TAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(recycler::allocate(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept { recycler::deallocate(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const TAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace recycler
