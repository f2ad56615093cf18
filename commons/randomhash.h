#pragma once
// Random identifiers (version 4 UUIDs) that are unique within one generator.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>

class TRandomHashGenerator {
public:
  TRandomHashGenerator() = default;
  virtual ~TRandomHashGenerator();
  TRandomHashGenerator(const TRandomHashGenerator&) = delete;
  TRandomHashGenerator& operator=(const TRandomHashGenerator&) = delete;

  // A new identifier, never handed out before by this generator (36 lower-case characters).
  virtual std::string newHash();
  // Whether this generator handed the text out and has not been cleared since.
  virtual bool hasHash(const std::string& hash) const;
  // Forgets every identifier handed out.
  virtual void clear();

private:
  // An identifier's 128 bits, kept instead of its text: one small entry per element of
  // a document, without a text of its own on the heap.
  struct SBits {
    std::uint64_t hi = 0, lo = 0;
    bool operator==(const SBits& o) const { return hi == o.hi && lo == o.lo; }
  };
  struct SBitsHash {
    std::size_t operator()(const SBits& b) const { return static_cast<std::size_t>(b.hi ^ (b.lo * 0x9E3779B97F4A7C15ull)); }
  };
  mutable std::mutex lock_;
  std::unordered_set<SBits, SBitsHash> issued_;
};

// The library's generator; created by the library's initialisation, null before.
extern std::unique_ptr<TRandomHashGenerator> g_randomHashGen;
