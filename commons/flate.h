#pragma once
// Deflate in the zlib format, the bytes compress2 would give at the same level.
#include <string_view>

// The compressed bytes, in a block of the calling thread that the thread's next call
// overwrites: copy them before compressing again. Throws TException("Error: _comp") when
// zlib fails. Each thread keeps one deflate state and resets it per call, since setting
// one up costs more than compressing a small stream. level: zlib's, -1 for its default.
std::string_view flateCompress(std::string_view bytes, int level = -1);
