#pragma once
// A process-wide shared pointer that threads may read while another replaces it.
// Every read and write is atomic (under a lock of its own: the standard library's
// atomic shared_ptr of this compiler releases its read with a relaxed order, which the
// thread checker rightly reports); a reader gets its own reference, so an object
// replaced meanwhile stays alive until its holders are done. It reads like the
// shared_ptr it stands for: g->x(), if (g), std::shared_ptr<T> p = g, g = p, g = nullptr.
#include <cstddef>
#include <memory>
#include <mutex>
#include <utility>

template <class T>
class TSharedGlobal {
public:
  constexpr TSharedGlobal() noexcept = default;
  TSharedGlobal(std::shared_ptr<T> p) noexcept : p_(std::move(p)) {}  // NOLINT(google-explicit-constructor)
  // A copy is a snapshot: `auto saved = g;` ... `g = saved;` works as with a shared_ptr.
  TSharedGlobal(const TSharedGlobal& o) noexcept : p_(o.load()) {}
  TSharedGlobal& operator=(const TSharedGlobal& o) noexcept {
    store(o.load());
    return *this;
  }
  TSharedGlobal& operator=(std::shared_ptr<T> p) noexcept {
    store(std::move(p));
    return *this;
  }
  TSharedGlobal& operator=(std::nullptr_t) noexcept {
    store(nullptr);
    return *this;
  }

  std::shared_ptr<T> load() const noexcept {
    std::lock_guard<std::mutex> guard(lock_);
    return p_;
  }
  // The old object is released after the lock, so its destructor may use this global.
  void store(std::shared_ptr<T> p) noexcept { exchange(std::move(p)); }
  std::shared_ptr<T> exchange(std::shared_ptr<T> p) noexcept {
    std::lock_guard<std::mutex> guard(lock_);
    p_.swap(p);
    return p;
  }
  void reset() noexcept { store(nullptr); }

  operator std::shared_ptr<T>() const noexcept { return load(); }  // NOLINT(google-explicit-constructor)
  operator std::weak_ptr<T>() const noexcept { return load(); }    // NOLINT(google-explicit-constructor)
  explicit operator bool() const noexcept { return load() != nullptr; }
  // The returned reference keeps the object alive for the whole expression.
  std::shared_ptr<T> operator->() const noexcept { return load(); }

  friend bool operator==(const TSharedGlobal& a, std::nullptr_t) noexcept { return a.load() == nullptr; }
  friend bool operator==(const TSharedGlobal& a, const std::shared_ptr<T>& b) noexcept { return a.load() == b; }
  friend bool operator==(const TSharedGlobal& a, const TSharedGlobal& b) noexcept { return a.load() == b.load(); }

private:
  mutable std::mutex lock_;
  std::shared_ptr<T> p_;
};
