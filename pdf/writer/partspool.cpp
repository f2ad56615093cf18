/*
 * Keeps byte strings under rising ids and gives each back once. New parts collect in gathered_,
 * and flush moves that buffer to the end of the file as a whole, so a part lies entirely in the
 * file or entirely in memory and its offset against written_ tells which. After a failed flush the
 * file is no longer written, gathered_ stays as it is, and later parts are deflated one by one.
 */
#include "pdf/writer/partspool.h"

#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>

#include "commons/errors.h"
#include "commons/flate.h"
#include "commons/platform.h"

namespace {

// Parts are written, and read back, in runs of about this many bytes: a few dozen pages.
constexpr std::size_t kRunBytes = 256u << 10;

// On failure out is cut back to its old length, so the caller never sees half a part.
void appendInflated(std::string& out, const std::string& packed, std::size_t size) {
  const std::size_t at = out.size();
  out.resize(at + size);
  uLongf got = static_cast<uLongf>(size);
  if (size != 0 && (uncompress(reinterpret_cast<Bytef*>(out.data() + at), &got,
                               reinterpret_cast<const Bytef*>(packed.data()), static_cast<uLong>(packed.size())) != Z_OK ||
                    got != size)) {
    out.resize(at);
    throw TException("A drawn page could not be read back");
  }
}

// pread may return fewer bytes than asked, so it is repeated; end of file counts as failure.
bool readAll(int fd, char* to, std::size_t size, std::uint64_t offset) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = pread(fd, to + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

TPartSpool::~TPartSpool() {
  if (file_) std::fclose(file_);
}

TPartSpool::TPartId TPartSpool::put(std::string_view bytes) {
  const TPartId id = first_ + parts_.size();
  SPart& part = parts_.emplace_back();
  part.size = bytes.size();
  if (unusable_) {
    try {
      part.packed.assign(flateCompress(bytes, Z_BEST_SPEED));
    } catch (const TException&) {
      parts_.pop_back();
      throw TException("A drawn page could not be kept");
    }
    part.inMemory = true;
    return id;
  }
  // Position as if gathered_ were already written: with 1000 bytes in the file and 200 gathered,
  // the part starts at 1200. It stays right after a flush.
  part.offset = written_ + gathered_.size();
  gathered_.append(bytes);
  if (gathered_.size() >= kRunBytes) flush();
  return id;
}

void TPartSpool::flush() {
  if (!file_) {
    file_ = std::tmpfile();
    if (!file_) {
      unusable_ = true;
      return;
    }
  }
  // A full disk: what is written stays readable, the rest stays gathered here.
  if (!writeAllAt(fileno(file_), gathered_, written_)) {
    // written_ is not advanced, so bytes of a partial write are still taken from gathered_.
    unusable_ = true;
    return;
  }
  written_ += gathered_.size();
  gathered_.clear();
}

const char* TPartSpool::readBack(std::uint64_t offset, std::uint64_t size) {
  if (offset >= readFrom_ && offset - readFrom_ + size <= readAhead_.size()) return readAhead_.data() + (offset - readFrom_);
  // Parts are mostly taken in the order they were put: read on past this one.
  const std::uint64_t length = std::max<std::uint64_t>(size, std::min<std::uint64_t>(kRunBytes, written_ - offset));
  readAhead_.resize(length);
  readFrom_ = offset;
  if (!readAll(fileno(file_), readAhead_.data(), length, offset)) {
    readAhead_.clear();
    throw TException("A drawn page could not be read back");
  }
  return readAhead_.data();
}

void TPartSpool::take(TPartId id, std::string& out) {
  // The first test must come first: the ids are unsigned, and id - first_ would wrap for a part
  // already dropped.
  if (id < first_ || id - first_ >= parts_.size() || parts_[id - first_].taken)
    throw TException("A drawn page could not be read back");
  SPart& part = parts_[id - first_];
  part.taken = true;
  if (part.inMemory) {
    appendInflated(out, part.packed, part.size);
    part.packed = std::string();
  } else if (part.offset >= written_) {
    out.append(gathered_, part.offset - written_, part.size);
  } else if (part.size != 0) {
    out.append(readBack(part.offset, part.size), part.size);
  }
  // Taken parts at the front go.
  while (!parts_.empty() && parts_.front().taken) {
    parts_.pop_front();
    ++first_;
  }
}
