#pragma once
// Random identifiers (version 4 UUIDs) that are unique within one generator.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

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
  // Records the bits: false when they were issued already.
  bool _add(const SBits& b);
  bool _has(const SBits& b) const;
  void _grow();

  mutable std::mutex lock_;
  // Open addressing with linear probing, at most half full: the version bits are never
  // zero in `hi`, so a zero `hi` marks a free slot. One flat table, no node per entry.
  std::vector<SBits> issued_;
  std::size_t count_ = 0;
};

// The library's generator; created by the library's initialisation, null before.
extern std::unique_ptr<TRandomHashGenerator> g_randomHashGen;
