#pragma once
// The font of a text run: a document font key and a size in points.
#include "commons/nonumber.h"

#include <cstdint>

struct SFont {
  static SFont create(std::int32_t key, float size) {
    SFont f;
    f.key_ = key;
    f.size_ = size;
    return f;
  }

  std::int32_t fontKey() const { return key_; }  // below 1: no font
  void fontKey(std::int32_t k) { key_ = k; }
  float size() const { return size_; }
  // An unset size is stored as 0.
  void size(float s) { size_ = isNoNumber(s) ? 0.0f : s; }

  bool operator==(const SFont& o) const { return key_ == o.key_ && size_ == o.size_; }
  bool operator!=(const SFont& o) const { return !(*this == o); }

private:
  std::int32_t key_ = 0;
  float size_ = -1.0f;
};
