#pragma once
// Random identifiers (version 4 UUIDs) that are unique within one generator.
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
  mutable std::mutex lock_;
  std::unordered_set<std::string> issued_;
};

// The library's generator; created by the library's initialisation, null before.
extern std::unique_ptr<TRandomHashGenerator> g_randomHashGen;
