#pragma once
// Build number of this product build, compared with the marker of schema files.
inline constexpr const char* MORVIK_BUILD = "10208";
