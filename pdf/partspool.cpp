#include "pdf/partspool.h"

#include <sys/types.h>

#include <utility>

#include "commons/errors.h"

TPartSpool::~TPartSpool() {
  if (file_) std::fclose(file_);
}

TPartSpool::SPart TPartSpool::put(std::string bytes) {
  SPart part;
  part.size = bytes.size();
  if (!file_ && !unusable_) {
    file_ = std::tmpfile();
    unusable_ = file_ == nullptr;
  }
  if (!unusable_ && !bytes.empty()) {
    if (fseeko(file_, static_cast<off_t>(end_), SEEK_SET) == 0 &&
        std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size()) {
      part.offset = end_;
      part.inFile = true;
      end_ += bytes.size();
      return part;
    }
    // A full disk: what is written stays readable, the rest is kept here.
    unusable_ = true;
  }
  part.bytes = std::move(bytes);
  return part;
}

std::string TPartSpool::take(SPart& part) {
  if (!part.inFile) return std::move(part.bytes);
  std::string bytes(part.size, '\0');
  // The seek also ends the writing before this read, as stdio asks.
  if (!file_ || fseeko(file_, static_cast<off_t>(part.offset), SEEK_SET) != 0 ||
      std::fread(bytes.data(), 1, bytes.size(), file_) != bytes.size())
    throw TException("A drawn page could not be read back");
  return bytes;
}
