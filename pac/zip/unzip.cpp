/*
 * Extracts a ZIP archive with libzip, working through directory descriptors instead of whole path
 * strings. extractZipSafely first checks the member count and the declared sizes, then takes the
 * members one by one: the name is checked, openFolders walks to the parent folder, and
 * streamMember inflates into a temporary file there and renames it. One running byte total is
 * shared by all members. A refused member only clears the success flag, while passing the byte
 * limit ends the run.
 */
#include "pac/zip/unzip.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "pac/zip/membername.h"
#include "commons/log.h"

namespace {

// zip_discard closes without writing anything back, so the archive file stays as it was.
struct ZipClose {
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct ZipFileClose {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// Sole owner of a file descriptor, with -1 for none. It can be moved but not copied, so no
// descriptor is closed twice.
class TFd {
public:
  explicit TFd(int fd = -1) : fd_(fd) {}
  ~TFd() { reset(); }
  TFd(const TFd&) = delete;
  TFd& operator=(const TFd&) = delete;
  TFd(TFd&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
  TFd& operator=(TFd&& o) noexcept {
    if (this != &o) {
      reset();
      fd_ = o.fd_;
      o.fd_ = -1;
    }
    return *this;
  }
  int get() const { return fd_; }
  // Closes now and tells whether the close succeeded (a write error may show only here).
  bool close() {
    // The descriptor is given up before the close, even a failing one, so the destructor cannot
    // close the same number again after it was reused. An empty TFd reports success.
    const int fd = fd_;
    fd_ = -1;
    return fd < 0 || ::close(fd) == 0;
  }
  void reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

private:
  int fd_;
};

std::vector<std::string> splitParts(const std::string& normalised) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // "a/b" gives "a" and "b"; the last part ends at the string's end, where start moves past the
  // size and stops the loop. An empty string gives no parts.
  while (start <= normalised.size()) {
    std::size_t slash = normalised.find('/', start);
    if (slash == std::string::npos) slash = normalised.size();
    if (slash > start) parts.push_back(normalised.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

bool isLink(int dirFd, const std::string& name) {
  struct stat st {};
  return ::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
}

// Opens (creating where missing) the folders of parts [0, count) below the destination,
// never through a link. Empty on failure, with the reason in `why`.
TFd openFolders(int destFd, const std::vector<std::string>& parts, std::size_t count, std::string& why) {
  // Works on a duplicate, so the caller's destination descriptor stays open for the next member.
  // With a count of 0 the duplicate itself is the result.
  TFd current(::fcntl(destFd, F_DUPFD_CLOEXEC, 0));
  if (current.get() < 0) why = std::string("the destination cannot be opened: ") + std::strerror(errno);
  for (std::size_t i = 0; i < count && current.get() >= 0; ++i) {
    const std::string& part = parts[i];
    // An existing entry is no error yet: the openat below decides whether it is a real folder.
    if (::mkdirat(current.get(), part.c_str(), 0777) != 0 && errno != EEXIST) {
      why = std::string("its folder cannot be created: ") + std::strerror(errno);
      return TFd();
    }
    // Each part is opened relative to the folder before it, and O_NOFOLLOW covers just the last
    // component of a path, so going one part at a time is what keeps links out of the whole path.
    TFd next(::openat(current.get(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (next.get() < 0) {
      // The open has already failed here; the look at the entry only selects the message.
      why = isLink(current.get(), part) ? "its path passes through a symbolic link"
                                        : std::string("its folder cannot be opened: ") + std::strerror(errno);
      return TFd();
    }
    current = std::move(next);
  }
  return current;
}

bool isLinkMember(zip_t* archive, zip_uint64_t index) {
  zip_uint8_t opsys = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive, index, 0, &opsys, &attributes) != 0) return false;
  // For Unix archives the upper 16 bits hold the file mode: 0xA1FF0000 gives 0xA1FF, octal
  // 0120777, whose type bits 0120000 mean a symbolic link.
  return opsys == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

// Short whatever the member's length: a name near the file-name limit must still extract.
std::string temporaryName() {
  static std::atomic<unsigned> counter{0};
  // The process id separates processes and the atomic counter separates calls within one, as in
  // ".unzip-4242-0.part".
  return ".unzip-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".part";
}

enum class Streamed { Written, Failed, OverLimit };

// Inflates the member into a new temporary file in the folder and renames it over the name.
Streamed streamMember(zip_t* archive, zip_uint64_t index, int folderFd, const std::string& name,
                      std::uint64_t& total, std::uint64_t limit, std::string& why) {
  std::unique_ptr<zip_file_t, ZipFileClose> in(zip_fopen_index(archive, index, 0));
  if (!in) {
    why = std::string("it cannot be read: ") + zip_strerror(archive);
    return Streamed::Failed;
  }
  const std::string temp = temporaryName();
  // O_EXCL makes the open fail when the temporary name exists, so no file or link already there is
  // written to.
  TFd out(::openat(folderFd, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (out.get() < 0) {
    why = std::string("it cannot be written: ") + std::strerror(errno);
    return Streamed::Failed;
  }
  // Closes and deletes the temporary file on failure. The callers set the reason first, because
  // these calls may change errno.
  auto drop = [&](Streamed result) {
    out.reset();
    ::unlinkat(folderFd, temp.c_str(), 0);
    return result;
  };
  std::vector<char> buffer(64 * 1024);
  for (;;) {
    const zip_int64_t n = zip_fread(in.get(), buffer.data(), buffer.size());
    if (n < 0) {
      why = std::string("it cannot be read: ") + zip_file_strerror(in.get());
      return drop(Streamed::Failed);
    }
    if (n == 0) break;
    total += static_cast<std::uint64_t>(n);
    // Checked on the bytes really inflated and before they are written, since declared sizes may
    // be missing or wrong. Exactly the limit still passes.
    if (total > limit) return drop(Streamed::OverLimit);
    // write may take fewer bytes than asked: after 40000 of 65536 the next round writes the other
    // 25536. An interrupted call is repeated, and a result of 0 counts as failure so that the loop
    // ends.
    for (zip_int64_t done = 0; done < n;) {
      const ssize_t w = ::write(out.get(), buffer.data() + done, static_cast<std::size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        why = std::string("it cannot be written: ") + std::strerror(errno);
        return drop(Streamed::Failed);
      }
      done += w;
    }
  }
  // Closed before the rename, so a write error reported late keeps the incomplete file from
  // getting the final name.
  if (!out.close()) {
    why = std::string("it cannot be written: ") + std::strerror(errno);
    return drop(Streamed::Failed);
  }
  // rename swaps the directory entry: an existing file or link of that name is replaced itself,
  // and a link's target is untouched. An existing folder makes it fail.
  if (::renameat(folderFd, temp.c_str(), folderFd, name.c_str()) != 0) {
    why = std::string("it cannot replace what stands there: ") + std::strerror(errno);
    ::unlinkat(folderFd, temp.c_str(), 0);
    return Streamed::Failed;
  }
  return Streamed::Written;
}

std::unique_ptr<zip_t, ZipClose> openArchive(const std::string& zipFile) {
  int error = 0;
  std::unique_ptr<zip_t, ZipClose> archive(zip_open(zipFile.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
  if (!archive) {
    zip_error_t e;
    zip_error_init_with_code(&e, error);
    // Copied before zip_error_fini, which releases the text held by the error.
    const std::string message = zip_error_strerror(&e);
    zip_error_fini(&e);
    throw EZipUnreadable(message);
  }
  return archive;
}

// A warning on the library log, and to the caller's own hook when it set one.
template <class... A>
void warn(const SUnzipLimits& limits, const char* fmt, const A&... args) {
  const std::string text = strFormat(fmt, args...);
  // Passed as an argument and not as the format, because a member name may contain percent signs.
  g_exclamation("%s", text);
  if (limits.onWarning) limits.onWarning(text);
}

}  // namespace

// The handle is dropped at once; the opening is the whole test and no member is inflated.
void checkZipReadable(const std::string& zipFile) { openArchive(zipFile); }

bool extractZipSafely(const std::string& zipFile, const std::string& destFolder, const SUnzipLimits& limits) {
  std::unique_ptr<zip_t, ZipClose> archive = openArchive(zipFile);
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  if (count < 0) throw EZipUnreadable(zip_strerror(archive.get()));
  if (static_cast<std::uint64_t>(count) > limits.maxMembers) {
    warn(limits, "The archive '%s' holds %u members, more than the %u allowed: nothing is extracted", zipFile,
                  static_cast<std::uint64_t>(count), limits.maxMembers);
    return false;
  }
  // Adds up the declared sizes before the destination is touched. With the default 512 MiB, two
  // members of 300 MiB are refused at the second one. Members that declare no size are not counted
  // here and meet the limit in streamMember.
  std::uint64_t declared = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE))
      declared += st.size;
    if (declared > limits.maxTotalBytes) {
      warn(limits, "The members of the archive '%s' unpack to more than %u bytes: nothing is extracted", zipFile,
                    limits.maxTotalBytes);
      return false;
    }
  }

  // Opened once for all members. There is no O_NOFOLLOW here, so the destination itself may be a
  // link to a folder.
  TFd dest(::open(destFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dest.get() < 0)
    throw EUnzipFileSystem("The folder '" + destFolder + "' cannot be opened: " + std::strerror(errno));

  bool complete = true;
  std::uint64_t total = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    const char* raw = zip_get_name(archive.get(), index, ZIP_FL_ENC_RAW);
    const std::string name = raw ? raw : "";
    auto refuse = [&](const std::string& why) {
      warn(limits, "The member '%s' is not extracted: %s", name, why);
      complete = false;
    };
    std::string normalised;
    const NameFault fault = checkRelativeName(name, normalised);
    if (fault != NameFault::None) {
      refuse(nameFaultText(fault));
      continue;
    }
    if (isLinkMember(archive.get(), index)) {
      refuse("it is a symbolic link");
      continue;
    }
    // Taken from the raw name, because normalising drops the trailing separator. back() needs a
    // name that is not empty, so this must stay after the name check.
    const bool folder = name.back() == '/' || name.back() == '\\';
    const std::vector<std::string> parts = splitParts(normalised);
    if (parts.empty()) continue;  // the destination itself
    std::string why;
    // For "a/b/c.txt" the folders a and b are opened and c.txt is left to streamMember; for "a/b/"
    // both parts are folders and the member is then done.
    TFd parent = openFolders(dest.get(), parts, folder ? parts.size() : parts.size() - 1, why);
    if (parent.get() < 0) {
      refuse(why);
      continue;
    }
    if (folder) continue;
    const Streamed result = streamMember(archive.get(), index, parent.get(), parts.back(), total,
                                         limits.maxTotalBytes, why);
    // No later member could fit, as the total never goes down, so this ends the run instead of
    // refusing one member.
    if (result == Streamed::OverLimit) {
      warn(limits, "The members of the archive '%s' unpack to more than %u bytes: extraction stopped at '%s'",
                    zipFile, limits.maxTotalBytes, name);
      return false;
    }
    if (result == Streamed::Failed) refuse(why);
  }
  return complete;
}
