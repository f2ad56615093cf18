#pragma once
// The "no number" value: the quiet NaN with the exact bit pattern 0x7FC00000.
// It is recognised by its bits, never by isnan(): arithmetic NaNs have other bits.
#include <bit>
#include <cstdint>

inline constexpr std::uint32_t kNoNumberBits = 0x7FC00000u;
inline constexpr float kNoNumber = std::bit_cast<float>(kNoNumberBits);

inline constexpr bool isNoNumber(float v) { return std::bit_cast<std::uint32_t>(v) == kNoNumberBits; }
