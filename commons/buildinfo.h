#pragma once
// Build number, date and time of this product build; the number is compared with the
// marker of schema files.
inline constexpr const char* MORVIK_BUILD = "10208";
inline constexpr const char* MORVIK_BUILD_DATE = "2026-09-08";  // YYYY-MM-DD
inline constexpr const char* MORVIK_BUILD_TIME = "17:26";       // HH:MM
inline constexpr int MORVIK_MAJOR_VERSION = 1;
