/*
 * Walks a position through the bytes of a buffer that stays owned by someone else. The data
 * pointer is taken once at construction, while the size is asked of the owner at each call, so the
 * two agree only as long as the owner keeps its block. Copies share the bytes but move
 * independently. Running out of bytes is reported through return values, not exceptions.
 */
#include "commons/core/reader.h"

#include <cstring>

#include "commons/core/buffer.h"

TReader::TReader(const TBuffer* buffer) : owner_(buffer), data_(buffer ? buffer->ptr() : nullptr) {}

void TReader::done() {
  owner_ = nullptr;
  data_ = nullptr;
  position_ = 0;
}

void TReader::reset() { position_ = 0; }
TReader TReader::copy() const { return *this; }
const TBuffer* TReader::owner() const { return owner_; }
std::uint64_t TReader::size() const { return owner_ ? owner_->size() : 0; }
// The comparison keeps the subtraction from wrapping should the owner have become shorter than the
// position.
std::uint64_t TReader::left() const { return position_ < size() ? size() - position_ : 0; }
std::uint64_t TReader::tell() const { return position_; }
bool TReader::eof() const { return position_ >= size(); }

void TReader::set_seek(std::uint64_t p) {
  // The end itself is a valid target; anything beyond it is ignored and the position stays.
  if (p <= size()) position_ = p;
}

bool TReader::dec(std::uint64_t n) {
  // The target must be a readable byte, so dec(0) at the end returns false.
  if (n > position_ || position_ - n >= size()) return false;
  position_ -= n;
  return true;
}

bool TReader::inc(std::uint64_t n) {
  // Unlike dec, this may land exactly on the end, but a step of 0 counts as failure.
  if (n == 0 || n > left()) return false;
  position_ += n;
  return true;
}

std::uint8_t TReader::read(bool& endFlag) {
  if (position_ >= size()) {
    // The flag is only ever set, not cleared, so the caller must start it as false.
    endFlag = true;
    return 0;
  }
  return data_[position_++];
}

std::uint8_t TReader::get() const { return position_ < size() ? data_[position_] : 0; }

std::uint16_t TReader::read_ushort() {
  // A stored zero gives the same result as too few bytes; check left() first where that matters.
  // Bytes 1 and 2 read as 258.
  if (left() < 2) return 0;
  const std::uint8_t* p = data_ + position_;
  position_ += 2;
  return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

std::uint32_t TReader::read_uint() {
  if (left() < 4) return 0;
  const std::uint8_t* p = data_ + position_;
  position_ += 4;
  // Widening before the shift matters: a first byte of 128 or more shifted by 24 would not fit a
  // signed int.
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

int TReader::read_truecolor() {
  if (left() < 3) return -1;
  const std::uint8_t* p = data_ + position_;
  position_ += 3;
  return p[0] * 65536 + p[1] * 256 + p[2];
}

std::string TReader::read_line(std::int64_t maxLength) {
  const std::uint64_t len = size();
  const std::uint64_t start = position_;
  while (position_ < len) {
    // Stopping at the cap leaves a terminator unread: "abc" and LF with a cap of 3 gives "abc",
    // and the next call gives an empty line.
    if (maxLength > 0 && position_ - start >= static_cast<std::uint64_t>(maxLength)) break;
    const std::uint8_t c = data_[position_];
    if (c == '\n' || c == '\r') {
      std::string line(reinterpret_cast<const char*>(data_ + start), position_ - start);
      ++position_;
      if (c == '\r' && position_ < len && data_[position_] == '\n') ++position_;
      return line;
    }
    ++position_;
  }
  return std::string(reinterpret_cast<const char*>(data_ + start), position_ - start);
}

std::string_view TReader::read_string(std::uint64_t n) {
  if (n > left()) n = left();
  if (n == 0) return {};
  std::string_view out(reinterpret_cast<const char*>(data_ + position_), n);
  position_ += n;
  return out;
}

std::string TReader::read_bytes(std::uint64_t n) { return std::string(read_string(n)); }

std::unique_ptr<TBuffer> TReader::read_buffer(std::int64_t n) {
  std::uint64_t count = n < 0 ? size() : static_cast<std::uint64_t>(n);
  return std::make_unique<TBuffer>(read_string(count));
}

std::int64_t TReader::match_pos(std::string_view text) const {
  if (position_ > size()) return -1;
  std::string_view rest(reinterpret_cast<const char*>(data_ + position_), size() - position_);
  if (!data_) rest = {};
  std::size_t hit = rest.find(text);
  // The hit is relative to the position, so it is added back: position 10 and hit 5 give 15.
  return hit == std::string_view::npos ? -1 : static_cast<std::int64_t>(position_ + hit);
}

std::uint64_t TReader::span_chars(std::string_view set) {
  const std::uint64_t len = size();
  std::uint64_t count = 0;
  for (;;) {
    // Hitting the end counts as one more attempt: "ab;" searched for ';' gives 3, "abc" gives 4.
    if (position_ >= len) return count + 1;
    const char c = static_cast<char>(data_[position_++]);
    ++count;
    if (set.find(c) != std::string_view::npos) return count;
  }
}

bool TReader::leap_whitespaces() {
  const std::uint64_t len = size();
  while (position_ < len) {
    const std::uint8_t c = data_[position_];
    // The first other byte is left unread for the next call.
    if (c != 0 && c != 9 && c != 10 && c != 12 && c != 13 && c != 32) return true;
    ++position_;
  }
  return false;
}
