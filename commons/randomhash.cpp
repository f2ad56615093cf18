#include "commons/randomhash.h"

#include <cstdint>
#include <random>

std::unique_ptr<TRandomHashGenerator> g_randomHashGen;

namespace {

// Each thread draws from its own generator, seeded unpredictably.
std::mt19937_64& threadEngine() {
  thread_local std::mt19937_64 engine = [] {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
    return std::mt19937_64(seed);
  }();
  return engine;
}

// A random version 4 UUID in its 36-character lower-case form.
std::string randomUuid() {
  std::mt19937_64& engine = threadEngine();
  std::uint64_t hi = engine();
  std::uint64_t lo = engine();
  hi = (hi & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;  // version 4
  lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // RFC 4122 variant
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out(36, '-');
  std::size_t pos = 0;
  auto put = [&](std::uint64_t word) {
    for (int shift = 60; shift >= 0; shift -= 4) {
      if (pos == 8 || pos == 13 || pos == 18 || pos == 23) ++pos;
      out[pos++] = kHex[(word >> shift) & 0xF];
    }
  };
  put(hi);
  put(lo);
  return out;
}

}  // namespace

TRandomHashGenerator::~TRandomHashGenerator() { TRandomHashGenerator::clear(); }

std::string TRandomHashGenerator::newHash() {
  std::lock_guard<std::mutex> guard(lock_);
  while (true) {
    std::string hash = randomUuid();
    if (issued_.insert(hash).second) return hash;
  }
}

bool TRandomHashGenerator::hasHash(const std::string& hash) const {
  std::lock_guard<std::mutex> guard(lock_);
  return issued_.count(hash) != 0;
}

void TRandomHashGenerator::clear() {
  std::lock_guard<std::mutex> guard(lock_);
  issued_.clear();
}
