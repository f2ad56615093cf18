#pragma once
// A typed big-endian read cursor over a TBuffer. The owner must not grow or be
// reloaded while a reader uses it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class TBuffer;

class TReader {
public:
  TReader() = default;
  explicit TReader(const TBuffer* buffer);
  virtual ~TReader() = default;
  TReader(const TReader&) = default;
  TReader& operator=(const TReader&) = default;

  virtual void done();
  virtual void reset();
  virtual TReader copy() const;
  virtual const TBuffer* owner() const;
  virtual std::uint64_t size() const;
  virtual std::uint64_t left() const;
  virtual std::uint64_t tell() const;
  virtual void set_seek(std::uint64_t p);
  virtual bool dec(std::uint64_t n);
  virtual bool inc(std::uint64_t n);
  virtual bool eof() const;
  // Up to LF, CR or CR LF (terminator consumed, not returned); maxLength > 0 caps the line.
  virtual std::string read_line(std::int64_t maxLength = 0);
  // The next n bytes (cut to what is left) as a view into the owner's memory.
  virtual std::string_view read_string(std::uint64_t n);
  virtual std::string read_bytes(std::uint64_t n);
  // A copy of the next n bytes; negative n = the owner's whole length, cut to what is left.
  virtual std::unique_ptr<TBuffer> read_buffer(std::int64_t n);
  // Absolute index of the text at or after the position, -1 when absent; does not move.
  virtual std::int64_t match_pos(std::string_view text) const;
  // Reads until a byte of the set was read or the end; the read attempts.
  virtual std::uint64_t span_chars(std::string_view set);
  // Skips 0, 9, 10, 12, 13, 32; false at the end.
  virtual bool leap_whitespaces();
  // r * 65536 + g * 256 + b, or -1 (not moving) when fewer than three bytes are left.
  virtual int read_truecolor();

  // The next byte; 0 with endFlag set at the end.
  std::uint8_t read(bool& endFlag);
  // The next byte without moving; 0 at the end.
  std::uint8_t get() const;
  // Big-endian 16 and 32-bit reads: 0 without moving when too few bytes are left.
  std::uint16_t read_ushort();
  std::uint32_t read_uint();

private:
  const TBuffer* owner_ = nullptr;
  const std::uint8_t* data_ = nullptr;
  std::uint64_t position_ = 0;
};
