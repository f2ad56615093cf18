#pragma once
// An image the image library holds: what layout reads of it.
#include <cstdint>

class TImageFormat {
public:
  virtual ~TImageFormat() = default;
  // The size in pixels.
  virtual std::uint32_t origWidth() const = 0;
  virtual std::uint32_t origHeight() const = 0;

protected:
  TImageFormat() = default;
  TImageFormat(const TImageFormat&) = default;
  TImageFormat& operator=(const TImageFormat&) = default;
};
