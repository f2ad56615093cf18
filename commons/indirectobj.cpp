#include "commons/indirectobj.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

#include "commons/errors.h"
#include "commons/flate.h"
#include "commons/pdftext.h"
#include "commons/platform.h"
#include "commons/workers.h"

TIndirectObject::TIndirectObject(std::uint64_t num, std::string comment) : TBaseObject(num, std::move(comment)) {}

std::string TIndirectObject::hash() const { return argsHash("IndirectObj;", args_); }

std::unique_ptr<TBaseObject> TIndirectObject::copy(std::uint64_t n) const {
  auto c = std::make_unique<TIndirectObject>(n, comment_);
  copyContentTo(*c);
  return c;
}

ObjectKind TIndirectObject::kind() const { return ObjectKind::Indirect; }

bool TIndirectObject::compressAhead() {
  if (!filter_.empty() || stream_.size() == 0) return false;
  const std::uint64_t plain = stream_.size();
  const std::string_view packed = flateCompress(stream_.view());
  stream_.clear();
  if (!stream_.addBytes(packed)) throw TException("Error: _comp");
  filter_ = "FlateDecode";
  plainLength_ = plain;
  return true;
}

void compressStreamsAhead(const std::vector<TIndirectObject*>& objects) {
  // A few threads take the next object in turn; small files are not worth a thread, and
  // a helper runs only on a processor no counted worker uses.
  constexpr std::size_t kMostThreads = 4, kObjectsPerThread = 16;
  const std::size_t wanted = std::min(kMostThreads, objects.size() / kObjectsPerThread);
  const unsigned helpers = wanted > 1 ? takeHelperThreads(static_cast<unsigned>(wanted - 1)) : 0;
  struct SGiveBack {
    unsigned n;
    ~SGiveBack() { giveBackHelperThreads(n); }
  } giveBack{helpers};
  if (helpers == 0) {
    for (TIndirectObject* o : objects) o->compressAhead();
    return;
  }
  std::atomic<std::size_t> next{0};
  std::exception_ptr failure;
  std::mutex failureLock;
  auto work = [&] {
    try {
      for (std::size_t i = next++; i < objects.size(); i = next++) objects[i]->compressAhead();
    } catch (...) {
      const std::lock_guard<std::mutex> guard(failureLock);
      if (!failure) failure = std::current_exception();
      next = objects.size();
    }
  };
  std::vector<std::thread> pool;
  try {
    for (unsigned t = 0; t < helpers; ++t) pool.emplace_back(work);
  } catch (...) {
    // Fewer threads than taken: the ones made and this one do the work.
  }
  work();
  for (std::thread& t : pool) t.join();
  if (failure) std::rethrow_exception(failure);
}

std::unique_ptr<TMemory> TIndirectObject::toPDF() {
  std::uint64_t room = 128 + stream_.size() + stream_.size() / 128;  // deflate may grow a stream a little
  for (const SArgs& a : args_) room += a.name.size() * 3 + a.value.size() + a.raw.size() + 8;
  // The whole text is reserved up front, so the block never grows while it is written.
  auto out = std::make_unique<TMemory>(64);
  if (!out->_reserveMem(room)) throw std::bad_alloc();
  TMemory& m = *out;
  addObjHeader(m, num_);
  m.addByte('\n');

  int namesOnLine = 0;  // names of the current run already on the open line
  bool first = true;
  for (const SArgs& a : args_) {
    const std::string_view prefix = first ? "<<" : "  ";
    const bool goesOn = a.value == kNameRunGoesOn;
    if (goesOn || a.value == kNameRunEnds) {
      if (first)
        m.addChars("<< ");
      else if (namesOnLine == 0)
        m.addChars("   ");
      addPDFName(m, a.name);
      if (goesOn) {
        m.addByte(' ');
        ++namesOnLine;
      } else {
        m.addByte('\n');
        namesOnLine = 0;
      }
    } else {
      addEntryLine(m, prefix, a);
      namesOnLine = 0;
    }
    first = false;
  }

  if (stream_.size() == 0) {
    // No entries at all still makes a dictionary.
    m.addChars(first ? "<< >>\n" : ">>\n");
    m.addChars("endobj\n");
    return out;
  }

  const std::string_view prefix = first ? "<<" : "  ";
  m.addChars(prefix);
  if (filter_.empty() || plainLength_ != 0) {
    m.addChars(" /Length1 ");
    addUInt(m, plainLength_ != 0 ? plainLength_ : stream_.size());
    m.addByte('\n');
    if (plainLength_ == 0) compressAhead();
    plainLength_ = 0;
    m.addChars("   /Length ");
  } else {
    m.addChars(" /Length ");
  }
  addUInt(m, stream_.size());
  m.addChars("\n   /Filter /");
  m.addChars(filter_);
  m.addChars("\n>>\nstream\n");
  m.addBytes(stream_.view());
  if (stream_.last() != '\n') m.addByte('\n');
  m.addChars("endstream\nendobj\n");
  return out;
}
