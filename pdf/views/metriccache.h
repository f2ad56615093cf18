#pragma once
// Metrics a view works out from its words, kept until the words change: lines ask for
// their heights and descents several times each.
#include <cstdint>

template <int N>
class TMetricCache {
  static_assert(N <= 8, "one bit of a byte for each metric");

public:
  bool known(int m) const { return known_ & bit(m); }
  float get(int m) const { return values_[m]; }
  // Keeps the value unless one is kept already.
  void offer(int m, float v) {
    if (!known(m)) put(m, v);
  }
  void put(int m, float v) {
    values_[m] = v;
    known_ |= bit(m);
  }
  // The kept value, else compute() kept.
  template <class Compute>
  float operator()(int m, Compute compute) {
    if (!known(m)) put(m, compute());
    return values_[m];
  }
  void forget(int m) { known_ &= static_cast<std::uint8_t>(~bit(m)); }
  void clear() { known_ = 0; }

private:
  static std::uint8_t bit(int m) { return static_cast<std::uint8_t>(1u << m); }
  float values_[N] = {};
  std::uint8_t known_ = 0;
};
