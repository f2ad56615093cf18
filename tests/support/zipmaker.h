#pragma once
// Archives made in the tests with libzip: ordinary members, links, members of generated
// bytes that are never held in memory, and the checks of the standard tools.
#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/pdffixture.h"
#include "tests/support/testutil.h"

class TZipMaker {
public:
  explicit TZipMaker(const std::string& path) {
    int error = 0;
    zip_ = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  }
  ~TZipMaker() {
    if (zip_) zip_discard(zip_);
  }
  TZipMaker(const TZipMaker&) = delete;
  TZipMaker& operator=(const TZipMaker&) = delete;

  bool ok() const { return zip_ != nullptr; }
  // A file member; the bytes are copied into the archive's keeping.
  zip_int64_t file(const std::string& name, const std::string& bytes) {
    // libzip frees a copy it was given only when it holds bytes.
    char* copy = nullptr;
    if (!bytes.empty()) {
      copy = static_cast<char*>(std::malloc(bytes.size()));
      std::memcpy(copy, bytes.data(), bytes.size());
    }
    zip_source_t* source = zip_source_buffer(zip_, copy, bytes.size(), copy ? 1 : 0);
    const zip_int64_t index = zip_file_add(zip_, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_RAW);
    if (index < 0) zip_source_free(source);
    return index;
  }
  void folder(const std::string& name) { zip_dir_add(zip_, name.c_str(), ZIP_FL_ENC_RAW); }
  // A member that unpacks as a symbolic link to the target.
  void link(const std::string& name, const std::string& target) {
    const zip_int64_t index = file(name, target);
    zip_file_set_external_attributes(zip_, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                     static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
  }
  // A member of `size` zero bytes, deflated, streamed from a generator at close.
  void zeros(const std::string& name, std::uint64_t size) {
    auto* state = new SZeros{size, 0};
    zip_source_t* source = zip_source_function(zip_, &SZeros::callback, state);
    const zip_int64_t index = zip_file_add(zip_, name.c_str(), source, ZIP_FL_OVERWRITE);
    zip_set_file_compression(zip_, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1);
  }
  bool close() {
    const bool done = zip_close(zip_) == 0;
    if (done) zip_ = nullptr;
    return done;
  }

private:
  struct SZeros {
    std::uint64_t size, at;
    static zip_int64_t callback(void* user, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
      auto* self = static_cast<SZeros*>(user);
      switch (cmd) {
        case ZIP_SOURCE_OPEN: self->at = 0; return 0;
        case ZIP_SOURCE_READ: {
          const zip_uint64_t n = std::min<zip_uint64_t>(len, self->size - self->at);
          std::memset(data, 0, n);
          self->at += n;
          return static_cast<zip_int64_t>(n);
        }
        case ZIP_SOURCE_CLOSE: return 0;
        case ZIP_SOURCE_STAT: {
          auto* st = static_cast<zip_stat_t*>(data);
          zip_stat_init(st);
          st->size = self->size;
          st->valid |= ZIP_STAT_SIZE;
          return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR: return 2 * sizeof(int);
        case ZIP_SOURCE_FREE: delete self; return 0;
        case ZIP_SOURCE_SUPPORTS:
          return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default: return -1;
      }
    }
  };
  zip_t* zip_ = nullptr;
};

// The bytes of an archive at path that the callback fills (a TZipMaker&); "" when it
// cannot be written.
template <class F>
std::string zipBytes(const std::string& path, F fill) {
  TZipMaker maker(path);
  fill(maker);
  return maker.close() ? readFile(path) : std::string();
}

// zipinfo -1: the member names, sorted.
inline std::vector<std::string> zipMembers(const std::string& zip) {
  SToolRun r = runTool({"zipinfo", "-1", zip});
  std::vector<std::string> names;
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) names.push_back(line);
  std::sort(names.begin(), names.end());
  return names;
}

// unzip -t passes.
inline bool zipTests(const std::string& zip, std::string* report = nullptr) {
  SToolRun r = runTool({"unzip", "-t", zip});
  if (report) *report = r.out + r.err;
  return r.code == 0 && r.out.find("No errors detected") != std::string::npos;
}
