/*
 * Hands out random 128-bit identifiers as text and remembers the issued ones as two 64-bit words
 * in a flat hash table. newHash draws bits from the calling thread's engine, records them through
 * _add and formats them with uuidText; hasHash goes the other way, turning a text back into bits
 * with uuidBits and probing with _has. The table and its count are shared between threads, so the
 * public methods take lock_ while _add, _has and _grow expect it to be held.
 */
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
  char out[36];
  // Digits from the last one, two at a time: a dash goes after the 8th, 12th, 16th and
  // 20th digit.
  auto put = [&](std::uint64_t word, int from, int to) {
    // Each step writes one byte as the digits at i and i - 1, so put(lo, 35, 24) fills positions
    // 35 down to 24 with the low 48 bits.
    for (int i = from; i > to; i -= 2) {
      out[i] = kHex[word & 0xF];
      out[i - 1] = kHex[(word >> 4) & 0xF];
      word >>= 8;
    }
  };
  put(lo, 35, 24);
  put(lo >> 48, 22, 19);
  put(hi, 17, 14);
  put(hi >> 16, 12, 9);
  put(hi >> 32, 7, 0);
  out[8] = out[13] = out[18] = out[23] = '-';
  return std::string(out, sizeof out);
}

// The mask must be a table size that is a power of two, minus one. The shift folds high bits into
// the low ones that the mask keeps.
std::size_t slotOf(std::uint64_t hi, std::uint64_t lo, std::size_t mask) {
  std::uint64_t h = hi ^ (lo * 0x9E3779B97F4A7C15ull);
  h ^= h >> 29;
  return static_cast<std::size_t>(h) & mask;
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
    // The first 16 digits go to words[0] and the other 16 to words[1]; the dashes are not counted.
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

void TRandomHashGenerator::_grow() {
  std::vector<SBits> old = std::move(issued_);
  // Doubling from 1024 keeps the size a power of two, as slotOf and the wrap-around need. Every
  // entry is placed again because its slot depends on the mask; count_ stays as it is.
  issued_.assign(old.empty() ? 1024 : old.size() * 2, SBits{});
  const std::size_t mask = issued_.size() - 1;
  for (const SBits& b : old) {
    if (b.hi == 0) continue;
    std::size_t i = slotOf(b.hi, b.lo, mask);
    while (issued_[i].hi != 0) i = (i + 1) & mask;
    issued_[i] = b;
  }
}

bool TRandomHashGenerator::_add(const SBits& b) {
  // Growing comes before probing, so a free slot exists and the loop ends. With 1024 slots the
  // 512th entry still fits, and the 513th doubles the table.
  if ((count_ + 1) * 2 > issued_.size()) _grow();
  const std::size_t mask = issued_.size() - 1;
  for (std::size_t i = slotOf(b.hi, b.lo, mask);; i = (i + 1) & mask) {
    SBits& slot = issued_[i];
    if (slot == b) return false;
    if (slot.hi == 0) {
      slot = b;
      ++count_;
      return true;
    }
  }
}

bool TRandomHashGenerator::_has(const SBits& b) const {
  // An empty table would give a mask of all ones and a read outside it. A zero hi could match a
  // free slot.
  if (issued_.empty() || b.hi == 0) return false;
  const std::size_t mask = issued_.size() - 1;
  for (std::size_t i = slotOf(b.hi, b.lo, mask);; i = (i + 1) & mask) {
    const SBits& slot = issued_[i];
    if (slot == b) return true;
    if (slot.hi == 0) return false;
  }
}

std::string TRandomHashGenerator::newHash() {
  std::mt19937_64& engine = threadEngine();
  std::lock_guard<std::mutex> guard(lock_);
  while (true) {
    SBits b{engine(), engine()};
    b.hi = (b.hi & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;  // version 4
    b.lo = (b.lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // RFC 4122 variant
    // A repeated value makes _add answer false, and the loop draws again.
    if (_add(b)) return uuidText(b.hi, b.lo);
  }
}

bool TRandomHashGenerator::hasHash(const std::string& hash) const {
  SBits b;
  if (!uuidBits(hash, b.hi, b.lo)) return false;
  std::lock_guard<std::mutex> guard(lock_);
  return _has(b);
}

void TRandomHashGenerator::clear() {
  std::lock_guard<std::mutex> guard(lock_);
  // The swap gives the memory back; the next _add starts again with 1024 slots.
  std::vector<SBits>().swap(issued_);
  count_ = 0;
}
