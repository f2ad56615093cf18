/*
 * Wraps the operating system's calls for libraries, child processes, directories, memory and
 * files. Failures come back as false, an empty string, zero, -1 or null, because the filesystem
 * calls are given an error_code. A file is replaced through a temporary in the target's folder:
 * write gathers bytes, flush sends them to the descriptor, and commit names the temporary if it
 * has no name, closes it and renames it over the target. write, writeAt and commit share the
 * descriptor and the gathered buffer, with written_ marking where the file ends and the buffer
 * begins.
 */
#include "commons/platform.h"

#include <algorithm>
#include <dlfcn.h>
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

extern char** environ;

// The library already held is closed first, or its handle would leak. The source is emptied so
// that its destructor does not close the handle taken over. Without the self test, close() would
// drop the only handle.
TDynLib& TDynLib::operator=(TDynLib&& o) noexcept {
  if (this != &o) {
    close();
    handle_ = o.handle_;
    error_ = std::move(o.error_);
    o.handle_ = nullptr;
  }
  return *this;
}

// The previous library is closed before anything is tried, so a failed open leaves the object
// empty.
bool TDynLib::open(const std::string& path) {
  close();
  error_.clear();
  // With the module in "/opt/app/", "libx.so" is tried as "/opt/app/libx.so". If that file is
  // missing or fails to load, the loader's own search follows.
  if (path.find('/') == std::string::npos) {
    std::string beside = moduleFolder() + path;
    if (fileExists(beside)) handle_ = dlopen(beside.c_str(), RTLD_NOW | RTLD_LOCAL);
  }
  if (!handle_) handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    // dlerror may return null, and a std::string must not be built from that.
    const char* e = dlerror();
    error_ = e ? e : ("cannot load " + path);
  }
  return handle_ != nullptr;
}

// Pointers obtained through symbol() may dangle after this. Calling it twice, or after release(),
// does nothing.
void TDynLib::close() {
  if (handle_) dlclose(handle_);
  handle_ = nullptr;
}

void* TDynLib::symbol(const char* name) const { return dynSymbol(handle_, name); }

void* dynSymbol(void* handle, const char* name) {
  // dlsym can take a null handle as a request to search the global scope, so a library that failed
  // to load must be stopped here.
  if (!handle || !name) return nullptr;
  return dlsym(handle, name);
}

namespace {

std::string findModuleFolder() {
  Dl_info info{};
  // dladdr names the module whose code contains this address, which for a shared library is the
  // library and not the program.
  if (dladdr(reinterpret_cast<void*>(&moduleFolder), &info) && info.dli_fname) {
    std::string p = absolutePath(info.dli_fname);
    auto pos = p.rfind('/');
    if (pos != std::string::npos) return p.substr(0, pos + 1);
  }
  return currentDir();
}

// A program started by a relative path is known by that path only: it is made
// absolute while the directory is still the one it was started in, at load time.
[[maybe_unused]] const bool g_moduleFolderKnown = !moduleFolder().empty();

}  // namespace

std::string moduleFolder() {
  // Worked out once; a later changeDir does not alter it.
  static const std::string folder = findModuleFolder();
  return folder;
}

int runProcess(const std::vector<std::string>& argv, std::string* error, bool* started) {
  if (started) *started = false;
  if (argv.empty()) {
    if (error) *error = "no program given";
    return -1;
  }
  // The pointers refer to the caller's strings, which outlive the call. posix_spawnp needs the
  // closing null to find the end of the vector.
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  // posix_spawnp returns the error number itself, so rc is read here and not errno.
  if (rc != 0) {
    if (error) *error = std::string("cannot start ") + argv[0] + ": " + std::strerror(rc);
    return -1;
  }
  // Set before the wait, so that a child that ran but was killed by a signal gives -1 with started
  // true.
  if (started) *started = true;
  int status = 0;
  // A signal can interrupt the wait. Trying again collects the child, which would otherwise remain
  // as a zombie.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      if (error) *error = std::string("cannot wait for ") + argv[0] + ": " + std::strerror(errno);
      return -1;
    }
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (error) *error = std::string(argv[0]) + " did not exit normally";
  return -1;
}

std::string currentDir() {
  std::error_code ec;
  std::string p = fs::current_path(ec).string();
  if (ec) return "";
  // The root is already "/" and must not become "//".
  if (p.empty() || p.back() != '/') p += '/';
  return p;
}

bool changeDir(const std::string& folder) {
  if (folder.empty()) return false;
  return ::chdir(folder.c_str()) == 0;
}

TCurrentDirGuard::TCurrentDirGuard() : saved_(currentDir()) {}

TCurrentDirGuard::TCurrentDirGuard(const std::string& changeTo) : saved_(currentDir()) {
  ok_ = changeDir(changeTo);
}

// An empty saved_ means the folder could not be read, so there is nothing to return to. The
// current directory belongs to the whole process: other threads see the change until this point.
TCurrentDirGuard::~TCurrentDirGuard() {
  if (!saved_.empty()) (void)changeDir(saved_);
}

std::string getEnvVar(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

bool hasEnvVar(const char* name) { return std::getenv(name) != nullptr; }

std::string profileFolder() {
  // A USERPROFILE that is set but empty still wins over HOME and gives "".
  if (hasEnvVar("USERPROFILE")) return getEnvVar("USERPROFILE");
  return getEnvVar("HOME");
}

void g_releaseFreeMemory() { malloc_trim(0); }

void* g_mapAlignedBlock(std::size_t size, bool hugePages) {
  // Twice the size, then the parts outside the aligned block go back.
  void* raw = mmap(nullptr, 2 * size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(raw);
  // Rounds up to a multiple of size; the mask works only for a power of two. With size 0x10000 and
  // start 0x7000, aligned is 0x10000: 0x9000 bytes go back before the block and 0x7000 after it.
  const std::uintptr_t aligned = (start + size - 1) & ~(static_cast<std::uintptr_t>(size) - 1);
  if (aligned > start) munmap(raw, aligned - start);
  if (const std::uintptr_t tail = start + 2 * size - (aligned + size); tail > 0)
    munmap(reinterpret_cast<void*>(aligned + size), tail);
  void* block = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
  // Only a hint: its result is ignored, as the block works with ordinary pages too.
  if (hugePages) madvise(block, size, MADV_HUGEPAGE);
#endif
  return block;
}

void g_unmapBlock(void* block, std::size_t size) {
  if (block) munmap(block, size);
}

unsigned processorCount() {
  // The library may answer 0 when the count is unknown.
  unsigned n = std::thread::hardware_concurrency();
  return n ? n : 1;
}

std::size_t lastSeparator(std::string_view path) { return path.find_last_of("/\\"); }

std::string toSlashes(std::string path) {
  for (auto& c : path)
    if (c == '\\') c = '/';
  return path;
}

std::string absolutePath(const std::string& path) {
  if (path.empty()) return currentDir();
  std::error_code ec;
  fs::path p = fs::absolute(fs::path(path), ec);
  if (ec) return path;
  // Resolves "." and ".." in the text alone, without following links: "/a/link/../b" becomes
  // "/a/b" wherever link points.
  std::string s = p.lexically_normal().string();
  bool folder = isPathSeparator(path.back());
  if (folder && (s.empty() || s.back() != '/')) s += '/';
  return s;
}

bool isSafeFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  if (name.find('\0') != std::string_view::npos) return false;
  if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos) return false;
  // Two dots are refused anywhere in the name, so "a..b" fails too.
  if (name.find("..") != std::string_view::npos) return false;
  // "C:x" is refused, while "ab:c" and "1:x" pass.
  if (name.size() >= 2 && name[1] == ':' &&
      ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')))
    return false;
  return true;
}

bool fileExists(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool folderExists(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool pathExists(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  return fs::exists(path, ec);
}

bool createFolder(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  // The outcome is judged by the folder's presence afterwards, so one that already exists, or that
  // another process makes at the same moment, counts as success. The parent must exist.
  fs::create_directory(path, ec);
  return folderExists(path);
}

namespace {

// One write call; another only when the system took part of the bytes (a signal or a
// full disk), which a regular file does not do otherwise.
bool writeAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // Zero bytes taken counts as failure, or the loop could spin for ever.
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// A name beside the target that no other writer uses: hidden, with the process and a
// counter in it.
std::string temporaryBeside(const std::string& path) {
  // Atomic, so threads get different numbers. For "out/a.txt" in process 42 the first name is
  // "out/.a.txt.42-1.part". Staying in the same folder matters because rename cannot cross file
  // systems.
  static std::atomic<unsigned long> counter{0};
  const std::size_t sep = lastSeparator(path);
  const std::string folder = sep == std::string::npos ? std::string() : path.substr(0, sep + 1);
  const std::string name = sep == std::string::npos ? path : path.substr(sep + 1);
  return folder + "." + name + "." + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".part";
}

}  // namespace

bool copyFileKeep(const std::string& from, const std::string& to) {
  std::error_code ec;
  if (!fs::is_regular_file(from, ec)) return false;
  const std::string temp = temporaryBeside(to);
  fs::copy_file(from, temp, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    fs::remove(temp, ec);
    return false;
  }
  // Permissions and time are put on the temporary before the rename, so the target never appears
  // first with other ones. Failing to set them does not stop the copy.
  auto perms = fs::status(from, ec).permissions();
  if (!ec) fs::permissions(temp, perms, ec);
  auto t = fs::last_write_time(from, ec);
  if (!ec) fs::last_write_time(temp, t, ec);
  if (std::rename(temp.c_str(), to.c_str()) != 0) {
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

bool writeFileReplacing(const std::string& path, std::string_view bytes, unsigned mode) {
  TReplacingFile file(path, mode);
  // When write fails, commit is skipped and the destructor disposes of the temporary.
  return file.write(bytes) && file.commit();
}

TReplacingFile::TReplacingFile(const std::string& path, unsigned mode) : path_(path), mode_(mode) {
  // A file without a name until it is whole: a run that is killed leaves nothing behind.
  const std::size_t sep = lastSeparator(path);
  const std::string folder = sep == std::string::npos ? std::string(".") : path.substr(0, sep + 1);
  // Opened for reading as well, because nameUnnamed may have to read the bytes back. O_TMPFILE
  // takes a folder, hence "." for a bare name.
  fd_ = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, static_cast<mode_t>(mode));
  if (fd_ < 0) {
    // A file system without unnamed files: a hidden name, removed on every failure.
    temp_ = temporaryBeside(path);
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
  }
  // A failed open counts as a failed write, so a caller may check just the result of commit.
  failed_ = fd_ < 0;
}

TReplacingFile::~TReplacingFile() {
  // commit sets fd_ to -1, so a file already renamed is not touched here. An unnamed file vanishes
  // with its descriptor; a named one must be unlinked.
  if (fd_ >= 0) {
    ::close(fd_);
    if (!temp_.empty()) ::unlink(temp_.c_str());
  }
}

// Must run after flush, since size_ also counts the gathered bytes. linkat refuses a name that
// exists, so the file first gets a temporary name and the rename in commit then replaces the
// target.
bool TReplacingFile::nameUnnamed() {
  temp_ = temporaryBeside(path_);
  const std::string self = "/proc/self/fd/" + std::to_string(fd_);
  if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp_.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
  // No /proc: the bytes are copied to a named file.
  const int to = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode_));
  if (to < 0) {
    // Cleared so that commit does not unlink a name this object did not create.
    temp_.clear();
    return false;
  }
  std::string chunk(kCopyChunk, '\0');
  bool ok = true;
  for (std::uint64_t at = 0; ok && at < size_;) {
    const ssize_t n = ::pread(fd_, chunk.data(), chunk.size(), static_cast<off_t>(at));
    if (n < 0 && errno == EINTR) continue;
    // Reading nothing before size_ is reached means bytes are missing, and the copy fails.
    ok = n > 0 && writeAll(to, std::string_view(chunk.data(), static_cast<std::size_t>(n)));
    at += n > 0 ? static_cast<std::uint64_t>(n) : 0;
  }
  // close stands first so that it runs even after a failed copy. temp_ stays set, and commit then
  // removes the partial file.
  ok = (::close(to) == 0) && ok;
  return ok;
}

namespace {
constexpr std::size_t kGatheredWrites = 256u << 10;
}  // namespace

bool TReplacingFile::flush() {
  if (pending_.empty() || failed_) return !failed_;
  // The assignment marks the file as spoilt and its negation returns false.
  if (!writeAll(fd_, pending_)) return !(failed_ = true);
  written_ += pending_.size();
  pending_.clear();
  return true;
}

bool TReplacingFile::write(std::string_view bytes) {
  if (failed_) return false;
  // Gathered bytes must go out before newer ones to keep their order. With 200,000 pending,
  // another 100,000 exceeds 262,144, so the buffer is flushed first.
  if (pending_.size() + bytes.size() > kGatheredWrites && !flush()) return false;
  // The buffer is empty here: any pending byte would have pushed the sum over the limit and been
  // flushed.
  if (bytes.size() >= kGatheredWrites) {
    if (!writeAll(fd_, bytes)) return !(failed_ = true);
    written_ += bytes.size();
  } else {
    if (pending_.capacity() < kGatheredWrites) pending_.reserve(kGatheredWrites);
    pending_.append(bytes);
  }
  size_ += bytes.size();
  return true;
}

bool TReplacingFile::writeAt(std::uint64_t offset, std::string_view bytes) {
  if (failed_) return false;
  if (offset + bytes.size() > size_) return !(failed_ = true);
  // What is still gathered is overwritten in place, the rest in the file.
  const std::size_t inFile = offset < written_ ? static_cast<std::size_t>(std::min<std::uint64_t>(written_ - offset, bytes.size())) : 0;
  // A positioned write leaves the descriptor's own offset alone, so the next flush still continues
  // at the end.
  if (inFile != 0 && !writeAllAt(fd_, bytes.substr(0, inFile), offset)) return !(failed_ = true);
  if (inFile < bytes.size())
    pending_.replace(static_cast<std::size_t>(offset + inFile - written_), bytes.size() - inFile, bytes.substr(inFile));
  return true;
}

// The descriptor must not be open for appending, since Linux then ignores the offset.
bool writeAllAt(int fd, std::string_view bytes, std::uint64_t offset) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool TReplacingFile::commit() {
  if (fd_ < 0) return false;
  bool ok = flush();
  if (ok && temp_.empty()) ok = nameUnnamed();
  // close may report a delayed write error, so it is checked before the rename lets the new file
  // replace the old one. It runs whatever ok holds.
  ok = (::close(fd_) == 0) && ok;
  fd_ = -1;
  if (ok) ok = std::rename(temp_.c_str(), path_.c_str()) == 0;
  if (!ok) {
    if (!temp_.empty()) ::unlink(temp_.c_str());
    failed_ = true;
  }
  return ok;
}

bool appendToFile(const std::string& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  const bool ok = writeAll(fd, bytes);
  return (::close(fd) == 0) && ok;
}

bool writeStandardOutput(std::string_view bytes) {
  // Text still buffered by stdio would otherwise appear after these bytes.
  std::fflush(stdout);
  return writeAll(STDOUT_FILENO, bytes);
}

std::int64_t fileModifiedTime(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return 0;
  // Widened before multiplying to stay in 64 bits: 2 seconds and 5 nanoseconds give 2000000005.
  return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

bool removeFile(const std::string& path) {
  std::error_code ec;
  // False also when nothing was there to remove. An empty folder is removed as well.
  return fs::remove(path, ec);
}
