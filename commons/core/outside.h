#pragma once
// A buffer over memory that belongs to the caller: it never grows, never reallocates
// and never frees; an append past its size throws. It cannot be copied or moved; moving
// it into a plain buffer hands on a read-only view (see TMemory).
#include <cstdint>

#include "commons/core/buffer.h"

class TOutside : public TBuffer {
public:
  TOutside(void* pointer, std::uint64_t count);
  // Any other construction throws TException.
  TOutside();
  TOutside(std::uint64_t step, std::uint64_t unused);
  explicit TOutside(std::string_view bytes);
  explicit TOutside(const TMemory& other);
  TOutside(const TOutside&) = delete;
  TOutside& operator=(const TOutside&) = delete;
  ~TOutside() override;

  void freeMem() override;
  bool _reserveMem(std::uint64_t n) override;
  bool _reinit(std::uint64_t n) override;

protected:
  bool fixedBlock() const override { return true; }
};
