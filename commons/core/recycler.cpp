#include "commons/core/recycler.h"

#include <cstdint>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define MORVIK_RECYCLER_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MORVIK_RECYCLER_CHECKED 1
#endif
#endif

namespace recycler {

namespace {

constexpr std::size_t kGrain = 16;
constexpr std::size_t kClasses = kLargest / kGrain;
// A full page has a hundred or so views of one kind; what waits stays a few megabytes.
constexpr std::uint32_t kMostKept = 512;

struct SFree {
  SFree* next;
};

// Trivially destructible, so that it can be read after the thread's release ran.
struct SLists {
  SFree* head[kClasses];
  std::uint32_t count[kClasses];
  bool gone;  // the thread is ending: nothing is kept any more
  bool releaseMade;  // the release below is made for the thread
};

[[maybe_unused]] thread_local SLists t_lists;

// Gives the kept rooms back when the thread ends; made at the thread's first keep.
struct SRelease {
  ~SRelease() {
    t_lists.gone = true;
    for (std::size_t c = 0; c < kClasses; ++c) {
      while (SFree* f = t_lists.head[c]) {
        t_lists.head[c] = f->next;
        ::operator delete(f);
      }
      t_lists.count[c] = 0;
    }
  }
};

[[maybe_unused]] thread_local SRelease t_release;

[[maybe_unused]] std::size_t classOf(std::size_t bytes) { return (bytes - 1) / kGrain; }

// The thread's lists, looked up once: the compiler would look the thread's storage up
// again for every use of the address.
[[maybe_unused]] SLists& threadLists() {
  SLists* l = &t_lists;
#if defined(__GNUC__)
  asm("" : "+r"(l));
#endif
  return *l;
}

}  // namespace

void* allocate(std::size_t bytes) {
#if defined(MORVIK_RECYCLER_CHECKED)
  // The address sanitizer checks every object on its own.
  return ::operator new(bytes);
#else
  if (bytes == 0 || bytes > kLargest) return ::operator new(bytes);
  const std::size_t c = classOf(bytes);
  SLists& l = threadLists();
  if (SFree* f = l.head[c]) {
    l.head[c] = f->next;
    --l.count[c];
    return f;
  }
  // The whole size class, so that any object of the class can take the room later.
  return ::operator new((c + 1) * kGrain);
#endif
}

void deallocate(void* p, std::size_t bytes) noexcept {
  if (!p) return;
#if defined(MORVIK_RECYCLER_CHECKED)
  ::operator delete(p);
#else
  // Rooms the lists never keep go back before the thread's lists are looked up.
  if (bytes == 0 || bytes > kLargest) {
    ::operator delete(p);
    return;
  }
  SLists& l = threadLists();
  if (l.gone) {
    ::operator delete(p);
    return;
  }
  const std::size_t c = classOf(bytes);
  if (l.count[c] >= kMostKept) {
    ::operator delete(p);
    return;
  }
  // The first keep makes the release, so the thread's end gives the rooms back; the
  // flag spares every later keep the look-up of a second thread-local object.
  if (!l.releaseMade) {
    static_cast<void>(&t_release);
    l.releaseMade = true;
  }
  SFree* f = static_cast<SFree*>(p);
  f->next = l.head[c];
  l.head[c] = f;
  ++l.count[c];
#endif
}

bool recycles() {
#if defined(MORVIK_RECYCLER_CHECKED)
  return false;
#else
  return true;
#endif
}

}  // namespace recycler
