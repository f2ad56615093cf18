#include "commons/flate.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <string>

#include "commons/errors.h"

namespace {

[[noreturn]] void fail() { throw TException("Error: _comp"); }

struct SDeflater {
  z_stream zs{};
  std::string out;
  bool ready = false;
  explicit SDeflater(int level) { ready = deflateInit(&zs, level) == Z_OK; }
  ~SDeflater() {
    if (ready) deflateEnd(&zs);
  }
  SDeflater(const SDeflater&) = delete;
  SDeflater& operator=(const SDeflater&) = delete;
};

}  // namespace

std::string_view flateCompress(std::string_view bytes, int level) {
  if (level < Z_DEFAULT_COMPRESSION || level > Z_BEST_COMPRESSION) fail();
  // One state per level a thread uses, made at its first use.
  thread_local std::array<std::unique_ptr<SDeflater>, Z_BEST_COMPRESSION + 2> deflaters;
  std::unique_ptr<SDeflater>& slot = deflaters[static_cast<std::size_t>(level + 1)];
  if (!slot) slot = std::make_unique<SDeflater>(level);
  SDeflater& d = *slot;
  if (!d.ready || deflateReset(&d.zs) != Z_OK) fail();
  z_stream& zs = d.zs;
  std::string& out = d.out;
  const auto bound = static_cast<std::size_t>(deflateBound(&zs, static_cast<uLong>(bytes.size())));
  // The block of one big stream is not kept for the small ones after it.
  if (out.capacity() > (std::size_t{4} << 20) && bound < out.capacity() / 4) std::string().swap(out);
  out.resize(std::max(bound, out.size()));
  std::size_t inDone = 0;
  int rc = Z_OK;
  while (rc == Z_OK) {
    // zlib counts in 32 bits: feed and drain at most that much per call.
    if (zs.avail_in == 0) {
      const std::size_t part = std::min<std::size_t>(bytes.size() - inDone, UINT_MAX);
      zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + inDone));
      zs.avail_in = static_cast<uInt>(part);
      inDone += part;
    }
    if (zs.total_out == out.size()) out.resize(out.size() * 2 + 64);
    zs.next_out = reinterpret_cast<Bytef*>(out.data() + zs.total_out);
    zs.avail_out = static_cast<uInt>(std::min<std::size_t>(out.size() - zs.total_out, UINT_MAX));
    rc = deflate(&zs, inDone == bytes.size() ? Z_FINISH : Z_NO_FLUSH);
  }
  if (rc != Z_STREAM_END) fail();
  return std::string_view(out.data(), static_cast<std::size_t>(zs.total_out));
}
