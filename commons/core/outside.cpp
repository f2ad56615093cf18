/*
 * Puts a buffer over a block the caller supplies. Requests for room are answered by checks against
 * a fixed limit instead of by allocation, and a refused one throws. Once freeMem has dropped the
 * pointer, both checks refuse everything.
 */
#include "commons/core/outside.h"

#include "commons/errors.h"

namespace {
constexpr const char* kBufferFull = "Memory buffer is full, reserve more memory in settings.";
constexpr const char* kOnlyPointer = "Create Outsize buffer only with memory pointer and size1";
}  // namespace

TOutside::TOutside(void* pointer, std::uint64_t count) : TBuffer(count) {
  borrowed = true;
  data = static_cast<std::uint8_t*>(pointer);
  // The buffer starts full: with length equal to limit, _reserveMem(1) throws until _reinit sets
  // length to 0.
  length = capacity = limit = step = count;
}

TOutside::TOutside() { throw TException(kOnlyPointer); }
TOutside::TOutside(std::uint64_t, std::uint64_t) { throw TException(kOnlyPointer); }
TOutside::TOutside(std::string_view) { throw TException(kOnlyPointer); }
TOutside::TOutside(const TMemory&) { throw TException(kOnlyPointer); }

// The caller's memory is never freed (it is borrowed): forget it before the base
// destructor runs.
TOutside::~TOutside() { TOutside::freeMem(); }

void TOutside::freeMem() {
  data = nullptr;
  length = 0;
  capacity = 0;
}

bool TOutside::_reserveMem(std::uint64_t n) {
  // n > limit is tested first so that limit - n cannot wrap below zero.
  if (!data || n > limit || length > limit - n) throw TException(kBufferFull);
  return true;
}

bool TOutside::_reinit(std::uint64_t n) {
  if (!data || n > limit) throw TException(kBufferFull);
  length = 0;
  return true;
}
