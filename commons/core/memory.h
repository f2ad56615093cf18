#pragma once
// A growable block of bytes in the C heap, with chunks, MD5, deflate and inflate.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using TBytes = std::vector<std::uint8_t>;

// The most inflating makes of a stream unless its caller sets a lower limit: a small
// hostile stream must not exhaust memory.
inline constexpr std::uint64_t kMaxInflatedBytes = 1ull << 30;

class TMemory {
public:
  // (step, second size): nothing is allocated yet; the second size has no effect.
  explicit TMemory(std::uint64_t step = 48, std::uint64_t unused = 0);
  // A copy of the bytes; step is their number (48 when there are none).
  explicit TMemory(std::string_view bytes);
  explicit TMemory(const TBytes& bytes);
  TMemory(const TMemory& other);
  // Wraps the caller's bytes without copying: never freed, appends refused. Loading,
  // freeing or replacing the content lets them go; the buffer then has a block of its own.
  TMemory(const void* pointer, std::uint64_t count);
  // Moves never take over the caller's memory: from a buffer that owns its block the
  // block moves; from one over the caller's bytes (a wrap or a TOutside) the target gets a
  // read-only view of them, and the source is left empty. A target written in place over
  // the caller's memory (a TOutside) gets a copy of the bytes (the buffer-full error when
  // they do not fit).
  TMemory(TMemory&& other) noexcept;
  TMemory& operator=(const TMemory& other);
  TMemory& operator=(TMemory&& other);
  virtual ~TMemory();

  virtual void freeMem();
  virtual void clear();
  virtual std::uint64_t size() const;
  virtual std::uint64_t reserver() const;
  virtual std::uint64_t position() const;
  virtual std::uint8_t last() const;
  // length -= n, except when n equals length (then nothing changes). n <= length.
  virtual void backward(std::uint64_t n);
  virtual std::string MD5() const;
  virtual bool addByte(std::uint8_t b);
  virtual bool addBytes(const void* bytes, std::uint64_t count);
  virtual bool addChars(std::string_view text);
  virtual std::uint8_t getAt(std::uint64_t i) const;
  virtual void randomizeContents();
  // A copy of [start, start + count); count 0 = to the end; cut at the end.
  virtual std::string getChunk(std::uint64_t start, std::uint64_t count) const;
  // The same range as a view into the block (valid until the block is resized).
  virtual std::string_view pointChunk(std::uint64_t start, std::uint64_t count) const;
  // The whole content in a malloc'ed block the caller frees with free(); null when empty.
  virtual std::uint8_t* copyChunk() const;
  virtual bool comp();
  // Fails (TException naming the limit) when the inflated content would exceed maxOutput.
  virtual bool uncomp(std::uint64_t maxOutput = kMaxInflatedBytes);
  virtual bool isCompressed() const;
  virtual std::uint8_t* ptr() const;
  virtual std::string to_string() const;
  // Room for n more bytes.
  virtual bool _reserveMem(std::uint64_t n);
  // freeMem(), then a fresh block of n bytes (capacity left at 0).
  virtual bool _reinit(std::uint64_t n);
  // zlib compress2 at the level; throws TException("Error: _comp").
  virtual std::string _comp(std::string_view bytes, int level);
  // zlib inflate; sizeHint 0 = 2 * input + 1; throws TException("Error: %d"), and
  // TException naming the limit when the output would exceed maxOutput bytes.
  virtual std::string _uncomp(std::string_view bytes, std::uint64_t sizeHint, int windowBits,
                              std::uint64_t maxOutput = kMaxInflatedBytes);

  bool addBytes(std::string_view bytes) { return addBytes(bytes.data(), bytes.size()); }
  bool addBytes(const TBytes& bytes) { return addBytes(bytes.data(), bytes.size()); }

  TMemory& operator+=(const TMemory& other);
  TMemory& operator+=(std::string_view text);
  TMemory& operator+=(const TBytes& bytes);

  std::string_view view() const { return {reinterpret_cast<const char*>(data), static_cast<std::size_t>(length)}; }
  std::uint64_t allocated() const { return capacity; }

  // Drops a data-URL head ("...base64,") and every blank, tab, LF and CR.
  static std::string cleanBase64CodedData(std::string_view text);

protected:
  // Replaces the whole content (through the append path, so limits hold).
  bool replaceContent(std::string_view bytes);
  // Before the content is rewritten: a read-only view of the caller's bytes lets them go
  // (the bytes stay as they are) so that the new content goes into a block of its own.
  void startRewrite();
  // True for a buffer written in place over the caller's memory (TOutside).
  virtual bool fixedBlock() const { return false; }

  std::uint64_t step = 48;
  bool borrowed = false;  // the block is the caller's: never freed or reallocated here
  std::uint8_t* data = nullptr;
  std::uint64_t length = 0;
  std::uint64_t capacity = 0;
  std::uint64_t limit = 0;
  bool compressed = false;
};
