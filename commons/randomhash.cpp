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

// The 36-character lower-case form of a UUID's bits.
std::string uuidText(std::uint64_t hi, std::uint64_t lo) {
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

// The bits of a text in that form; false for any other text.
bool uuidBits(const std::string& text, std::uint64_t& hi, std::uint64_t& lo) {
  if (text.size() != 36) return false;
  std::uint64_t words[2] = {0, 0};
  std::size_t digits = 0;
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (pos == 8 || pos == 13 || pos == 18 || pos == 23) {
      if (c != '-') return false;
      continue;
    }
    int v = -1;
    if (c >= '0' && c <= '9') v = c - '0';
    else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    if (v < 0) return false;
    std::uint64_t& w = words[digits / 16];
    w = (w << 4) | static_cast<std::uint64_t>(v);
    ++digits;
  }
  hi = words[0];
  lo = words[1];
  return true;
}

}  // namespace

TRandomHashGenerator::~TRandomHashGenerator() { TRandomHashGenerator::clear(); }

std::string TRandomHashGenerator::newHash() {
  std::mt19937_64& engine = threadEngine();
  std::lock_guard<std::mutex> guard(lock_);
  while (true) {
    SBits b{engine(), engine()};
    b.hi = (b.hi & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;  // version 4
    b.lo = (b.lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // RFC 4122 variant
    if (issued_.insert(b).second) return uuidText(b.hi, b.lo);
  }
}

bool TRandomHashGenerator::hasHash(const std::string& hash) const {
  SBits b;
  if (!uuidBits(hash, b.hi, b.lo)) return false;
  std::lock_guard<std::mutex> guard(lock_);
  return issued_.count(b) != 0;
}

void TRandomHashGenerator::clear() {
  std::lock_guard<std::mutex> guard(lock_);
  issued_.clear();
}
