/*
 * Holds a growable run of bytes that is either the buffer's own malloc block or memory borrowed
 * from a caller. Appends go through _reserveMem, which enforces the limit and may move the block,
 * so pointers and views taken earlier end with the next growth. Code that replaces the content
 * calls startRewrite first, which lets go of borrowed memory unless fixedBlock says to keep it.
 * Compression works on separate strings and puts the result back through replaceContent.
 */
#include "commons/core/memory.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>

#include "commons/errors.h"
#include "commons/files.h"

namespace {

constexpr const char* kBufferFull = "Memory buffer is full, reserve more memory in settings.";

// Seeded once per thread, so no lock is needed between threads.
std::mt19937& threadRandom() {
  thread_local std::mt19937 gen{std::random_device{}()};
  return gen;
}

[[noreturn]] void zlibError(int code) { throw TException("Error: " + std::to_string(code)); }

}  // namespace

// Allocates nothing; the first append creates the block.
TMemory::TMemory(std::uint64_t step, std::uint64_t /*unused*/) : step(step) {}

// The block is exactly as large as the content, or 48 bytes for an empty text. As _reserveMem
// wants a spare byte, the first append to a non-empty copy grows it.
TMemory::TMemory(std::string_view bytes) : step(bytes.empty() ? 48 : bytes.size()) {
  data = static_cast<std::uint8_t*>(std::malloc(step));
  if (!data) throw std::bad_alloc();
  capacity = step;
  if (!bytes.empty()) std::memcpy(data, bytes.data(), bytes.size());
  length = bytes.size();
}

TMemory::TMemory(const TBytes& bytes)
    : TMemory(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())) {}

// Copies the bytes into a block of its own, even when other only borrows them.
TMemory::TMemory(const TMemory& other) : TMemory(other.view()) {}

// Takes no copy: the caller's memory must outlive this buffer and is not freed by it. _reserveMem
// refuses to grow it, and code that changes bytes in place, such as randomizeContents, writes into
// the caller's memory.
TMemory::TMemory(const void* pointer, std::uint64_t count)
    : borrowed(true), data(static_cast<std::uint8_t*>(const_cast<void*>(pointer))), length(count), capacity(count) {}

TMemory::TMemory(TMemory&& other) noexcept
    : step(other.step), borrowed(other.borrowed), data(other.data), length(other.length),
      capacity(borrowed ? other.length : other.capacity), limit(borrowed ? 0 : other.limit),
      compressed(other.compressed) {
  // A TOutside keeps being one (over no memory now); anything else is left a plain empty buffer.
  other.borrowed = other.fixedBlock();
  other.data = nullptr;
  other.length = other.capacity = 0;
}

TMemory& TMemory::operator=(const TMemory& other) {
  if (this == &other) return *this;
  // Without this, assigning to a buffer over borrowed memory would fail, as that memory cannot
  // grow.
  startRewrite();
  length = 0;
  compressed = other.compressed;
  // addBytes gives false for an empty source as well, so the length is tested first to keep that
  // from looking like a failed allocation.
  if (other.length > 0 && !addBytes(other.data, other.length)) throw std::bad_alloc();
  return *this;
}

TMemory& TMemory::operator=(TMemory&& other) {
  if (this == &other) return *this;
  if (fixedBlock()) {  // the caller's memory cannot take over a block: copy into it
    *this = static_cast<const TMemory&>(other);
    return *this;
  }
  // The old block goes before the pointer is overwritten, or it would leak. The self test above is
  // what keeps this from freeing the block about to be taken.
  freeMem();
  step = other.step;
  borrowed = other.borrowed;
  data = other.data;
  length = other.length;
  capacity = borrowed ? other.length : other.capacity;
  limit = borrowed ? 0 : other.limit;
  compressed = other.compressed;
  other.borrowed = other.fixedBlock();
  other.data = nullptr;
  other.length = other.capacity = 0;
  return *this;
}

// Any derived part is gone by now, so this class's own release is named.
TMemory::~TMemory() { TMemory::freeMem(); }

// step and limit stay as they were, so the buffer can be filled again under the same settings.
void TMemory::freeMem() {
  if (!borrowed) std::free(data);
  data = nullptr;
  length = 0;
  capacity = 0;
  borrowed = false;  // whatever block comes next is this buffer's own
}

void TMemory::startRewrite() {
  if (borrowed && !fixedBlock()) freeMem();
}

// The block is kept for the next content.
void TMemory::clear() { length = 0; }
std::uint64_t TMemory::size() const { return length; }
std::uint64_t TMemory::reserver() const { return step; }
std::uint64_t TMemory::position() const { return length; }
// An empty buffer gives 0, the same as a last byte of 0.
std::uint8_t TMemory::last() const { return length ? data[length - 1] : 0; }

// Takes n bytes off the end, but only when at least one remains: from five bytes, 2 leaves three,
// while 5 or more changes nothing.
void TMemory::backward(std::uint64_t n) {
  if (n != length && n < length) length -= n;
}

std::string TMemory::MD5() const { return md5(view()); }

// Makes room for n more bytes plus one spare. With step 48 the first byte allocates 49; at length
// 48 the next byte needs 49, which is not below the capacity, so the block grows by its own size
// to 98. False means borrowed memory, a size that cannot be represented or a failed allocation;
// going over the limit throws instead.
bool TMemory::_reserveMem(std::uint64_t n) {
  if (borrowed) return false;
  // Checked before adding, so that needed and the spare byte cannot wrap around.
  if (n > UINT64_MAX - length - 1) return false;
  const std::uint64_t needed = length + n;
  if (data && needed < capacity) return true;
  if (limit != 0 && needed > limit) throw TException(kBufferFull);
  // Geometric growth keeps appending N bytes O(N); step is the least a block grows by.
  std::uint64_t newCap;
  if (!data) {
    newCap = n + step;
  } else {
    std::uint64_t grow = std::max<std::uint64_t>({n, step, capacity});
    newCap = capacity > UINT64_MAX - grow ? UINT64_MAX : capacity + grow;
  }
  if (newCap <= needed) newCap = needed + 1;
  // Growth stops at the limit plus the spare byte, so content of exactly limit bytes still fits.
  if (limit != 0 && newCap > limit + 1) newCap = limit + 1;
  if (newCap > SIZE_MAX) return false;
  auto* block = static_cast<std::uint8_t*>(std::realloc(data, static_cast<std::size_t>(newCap)));
  if (!block) {
    // realloc leaves the old block alive on failure; it is freed here, so the buffer is empty
    // after this false.
    if (data) freeMem();
    return false;
  }
  data = block;
  capacity = newCap;
  return true;
}

// Drops the content and allocates n bytes, but leaves length and capacity at 0 for the caller to
// set, as TBuffer::load does. For n = 0 there is no block and the result is still true.
bool TMemory::_reinit(std::uint64_t n) {
  freeMem();
  if (n == 0) return true;
  if (n > SIZE_MAX) return false;
  data = static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(n)));
  return data != nullptr;
}

bool TMemory::addByte(std::uint8_t b) {
  if (!_reserveMem(1)) return false;
  data[length++] = b;
  return true;
}

// Adding nothing also gives false, so callers that may pass an empty range must not read false as
// a lack of memory.
bool TMemory::addBytes(const void* bytes, std::uint64_t count) {
  if (count == 0 || !bytes) return false;
  // Appending a part of this very block: the block may move while it grows.
  const auto* src = static_cast<const std::uint8_t*>(bytes);
  const bool inside = data && src >= data && src < data + length;
  // The offset survives a move of the block, where src would point into freed memory. This is what
  // lets a buffer be appended to itself.
  const std::uint64_t offset = inside ? static_cast<std::uint64_t>(src - data) : 0;
  if (!_reserveMem(count)) return false;
  if (inside)
    std::memmove(data + length, data + offset, static_cast<std::size_t>(count));
  else
    std::memcpy(data + length, src, static_cast<std::size_t>(count));
  length += count;
  return true;
}

bool TMemory::addChars(std::string_view text) { return addBytes(text.data(), text.size()); }

std::uint8_t TMemory::getAt(std::uint64_t i) const { return i < length ? data[i] : 0; }

// Overwrites the content with random letters and digits but keeps its length and its line ends. Of
// the 101 values of r, 21 give a digit, 50 a capital and 30 a small letter.
void TMemory::randomizeContents() {
  std::mt19937& gen = threadRandom();
  std::uniform_int_distribution<int> cls(0, 100), digit(0, 9), letter(0, 25);
  for (std::uint64_t i = 0; i < length; ++i) {
    if (data[i] == 10 || data[i] == 13) continue;
    int r = cls(gen);
    if (r <= 20)
      data[i] = static_cast<std::uint8_t>('0' + digit(gen));
    else if (r <= 70)
      data[i] = static_cast<std::uint8_t>('A' + letter(gen));
    else
      data[i] = static_cast<std::uint8_t>('a' + letter(gen));
  }
}

// A count of 0 means up to the end, and a longer one is cut. With ten bytes, start 7 and count 5
// give three. Comparing with length - start avoids a sum that could overflow. The view is valid
// only while the block stays in place.
std::string_view TMemory::pointChunk(std::uint64_t start, std::uint64_t count) const {
  if (start >= length) return {};
  if (count == 0 || count > length - start) count = length - start;
  return {reinterpret_cast<const char*>(data + start), static_cast<std::size_t>(count)};
}

std::string TMemory::getChunk(std::uint64_t start, std::uint64_t count) const {
  return std::string(pointChunk(start, count));
}

// The caller owns the copy and releases it with std::free. At least one byte is requested, so null
// means a failed allocation and not an empty buffer.
std::uint8_t* TMemory::copyChunk() const {
  auto* out = static_cast<std::uint8_t*>(std::malloc(length ? static_cast<std::size_t>(length) : 1));
  if (out && length) std::memcpy(out, data, static_cast<std::size_t>(length));
  return out;
}

// bytes must not point into this buffer's own block, as growing could move it before the copy. If
// room cannot be made the buffer is left empty.
bool TMemory::replaceContent(std::string_view bytes) {
  startRewrite();
  length = 0;
  if (bytes.empty()) return true;
  if (!_reserveMem(bytes.size())) return false;
  std::memcpy(data, bytes.data(), bytes.size());
  length = bytes.size();
  return true;
}

// _comp returns a string of its own before replaceContent starts, so the source is not overwritten
// while it is read.
bool TMemory::comp() { return replaceContent(_comp(view(), Z_DEFAULT_COMPRESSION)); }

// 15 selects the zlib format with the largest window, which fits what comp writes. If inflating
// throws, the content is still the old one.
bool TMemory::uncomp(std::uint64_t maxOutput) {
  if (length == 0) return false;
  return replaceContent(_uncomp(view(), 0, 15, maxOutput));
}

bool TMemory::isCompressed() const { return compressed; }
std::uint8_t* TMemory::ptr() const { return data; }
std::string TMemory::to_string() const { return std::string(view()); }

std::string TMemory::_comp(std::string_view bytes, int level) {
  // Keeps the size sums below from overflowing.
  if (bytes.size() > ULONG_MAX / 2) throw TException("Error: _comp");
  const uLong len = static_cast<uLong>(bytes.size());
  uLongf destLen = std::max<uLong>(len + (len + 1023) / 1024 + 12, compressBound(len));
  std::string out(destLen, '\0');
  int rc = compress2(reinterpret_cast<Bytef*>(out.data()), &destLen, reinterpret_cast<const Bytef*>(bytes.data()),
                     len, level);
  if (rc != Z_OK) throw TException("Error: _comp");
  // compress2 has set destLen to the bytes really written.
  out.resize(destLen);
  return out;
}

// Inflates into an area that doubles when full. Without a hint, 10 input bytes start with 21 and
// go on to 42 and 84. Other failures are thrown with the zlib code in the message; each way out
// after inflateInit2 succeeds calls inflateEnd to free the zlib state.
std::string TMemory::_uncomp(std::string_view bytes, std::uint64_t sizeHint, int windowBits, std::uint64_t maxOutput) {
  if (bytes.size() > UINT32_MAX) throw EConvertError("Conversion overflow: input too long to inflate");
  // The area never grows past one byte more than the limit: filling that byte tells
  // that the stream holds more than the caller allows.
  const std::uint64_t cap = std::min<std::uint64_t>(maxOutput, std::string().max_size() - 1) + 1;
  z_stream zs{};
  int rc = inflateInit2(&zs, windowBits);
  if (rc != Z_OK) zlibError(rc);
  std::string out;
  std::uint64_t area = sizeHint ? sizeHint : static_cast<std::uint64_t>(bytes.size()) * 2 + 1;
  out.resize(static_cast<std::size_t>(std::min(area, cap)));
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  zs.avail_in = static_cast<uInt>(bytes.size());
  for (;;) {
    // zlib counts in 32 bits: hand it at most that much output area per call.
    const std::size_t free = out.size() - zs.total_out;
    // Set anew on each round, because resize may have moved the string.
    zs.next_out = reinterpret_cast<Bytef*>(out.data() + zs.total_out);
    zs.avail_out = static_cast<uInt>(std::min<std::size_t>(free, UINT32_MAX));
    const uInt inBefore = zs.avail_in, outBefore = zs.avail_out;
    rc = inflate(&zs, Z_NO_FLUSH);
    // Input after the end of the stream is ignored.
    if (rc == Z_STREAM_END) break;
    const bool progress = zs.avail_in != inBefore || zs.avail_out != outBefore;
    if (rc == Z_OK || rc == Z_BUF_ERROR) {
      if (zs.avail_out == 0 && free > outBefore) continue;  // only the per-call cap was reached
      if (zs.avail_out == 0) {  // more output pending: double the area, up to the limit
        if (out.size() >= cap) {
          inflateEnd(&zs);
          throw TException("Error: inflated data larger than the limit of " + std::to_string(maxOutput) + " bytes");
        }
        out.resize(static_cast<std::size_t>(std::min<std::uint64_t>(static_cast<std::uint64_t>(out.size()) * 2, cap)));
        continue;
      }
      // Output room left but the input is used up: the stream is truncated.
      if (zs.avail_in == 0 || !progress) {
        inflateEnd(&zs);
        zlibError(Z_BUF_ERROR);
      }
      continue;
    }
    inflateEnd(&zs);
    zlibError(rc);
  }
  // The stream can end just as it fills the extra byte, so the limit is tested again here: with a
  // limit of 100 the area stops at 101, and 101 bytes are refused.
  if (zs.total_out > maxOutput) {
    inflateEnd(&zs);
    throw TException("Error: inflated data larger than the limit of " + std::to_string(maxOutput) + " bytes");
  }
  out.resize(zs.total_out);
  rc = inflateEnd(&zs);
  if (rc != Z_OK) zlibError(rc);
  return out;
}

TMemory& TMemory::operator+=(const TMemory& other) {
  addBytes(other.data, other.length);
  return *this;
}

TMemory& TMemory::operator+=(std::string_view text) {
  addChars(text);
  return *this;
}

TMemory& TMemory::operator+=(const TBytes& bytes) {
  addBytes(bytes);
  return *this;
}

// Cuts a data URL prefix, then drops white space. In "data:image/png;base64,QUJD" the mark is
// found at 15, so 22 characters go and "QUJD" stays. Other characters pass through, for
// base64Decode to judge.
std::string TMemory::cleanBase64CodedData(std::string_view text) {
  std::size_t head = text.find("base64,");
  if (head != std::string_view::npos && head > 0) text.remove_prefix(head + 7);
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') out.push_back(c);
  return out;
}
