#pragma once
// Deflate in the zlib format at the default level, the bytes compress2 would give.
#include <string_view>

// The compressed bytes, in a block of the calling thread that the thread's next call
// overwrites: copy them before compressing again. Throws TException("Error: _comp") when
// zlib fails. Each thread keeps one deflate state and resets it per call, since setting
// one up costs more than compressing a small stream.
std::string_view flateCompress(std::string_view bytes);
