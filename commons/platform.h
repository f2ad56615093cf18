#pragma once
// The platform layer: the only place that talks to the operating system directly.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// ---- Dynamic loading -------------------------------------------------------
// A library opened with RTLD_NOW | RTLD_LOCAL; closed when the object goes.
class TDynLib {
public:
  TDynLib() = default;
  explicit TDynLib(const std::string& path) { open(path); }
  ~TDynLib() { close(); }
  TDynLib(const TDynLib&) = delete;
  TDynLib& operator=(const TDynLib&) = delete;
  TDynLib(TDynLib&& o) noexcept : handle_(o.handle_), error_(std::move(o.error_)) { o.handle_ = nullptr; }
  TDynLib& operator=(TDynLib&& o) noexcept;

  // Opens the path; a bare file name is looked up beside the running module
  // first, then by the dynamic loader's own rules.
  bool open(const std::string& path);
  void close();
  // Gives the handle up without closing it: the module stays loaded for good.
  void* release() {
    void* h = handle_;
    handle_ = nullptr;
    return h;
  }
  bool loaded() const { return handle_ != nullptr; }
  void* handle() const { return handle_; }
  void* symbol(const char* name) const;
  template <class F> F function(const char* name) const { return reinterpret_cast<F>(symbol(name)); }
  const std::string& error() const { return error_; }

private:
  void* handle_ = nullptr;
  std::string error_;
};

// Looks a symbol up on a handle that someone else opened (module handles passed between libraries).
void* dynSymbol(void* handle, const char* name);

// Folder of the module (library or program) that holds this code, ending in "/".
std::string moduleFolder();

// ---- Child processes --------------------------------------------------------
// Starts argv[0] (searched on PATH when it has no "/") with the argument vector,
// never through a shell, and waits. Returns the exit code; -1 when it could not
// start or did not exit normally (error tells why); started tells the two apart.
int runProcess(const std::vector<std::string>& argv, std::string* error = nullptr, bool* started = nullptr);

// ---- Current directory ------------------------------------------------------
std::string currentDir();                  // ends in "/"
bool changeDir(const std::string& folder);
// Restores the current directory on every path out of a scope, exceptions included.
class TCurrentDirGuard {
public:
  TCurrentDirGuard();                                   // remembers only
  explicit TCurrentDirGuard(const std::string& changeTo);  // remembers, then changes (ok() tells)
  ~TCurrentDirGuard();
  TCurrentDirGuard(const TCurrentDirGuard&) = delete;
  TCurrentDirGuard& operator=(const TCurrentDirGuard&) = delete;
  bool ok() const { return ok_; }
  const std::string& saved() const { return saved_; }

private:
  std::string saved_;
  bool ok_ = true;
};

// ---- Environment and profile ------------------------------------------------
std::string getEnvVar(const char* name);   // "" when unset
bool hasEnvVar(const char* name);          // set, even when empty
// The user's profile folder: USERPROFILE when set, else HOME; "" when neither.
std::string profileFolder();
unsigned processorCount();
// Hands the allocator's free memory back to the system (what nothing references any more).
void g_releaseFreeMemory();
// A block of fresh zeroed memory of the size (a power of two), aligned to its size and,
// when asked, marked for huge pages where the system has them; null when there is no memory.
void* g_mapAlignedBlock(std::size_t size, bool hugePages = true);
void g_unmapBlock(void* block, std::size_t size);

// ---- Paths ------------------------------------------------------------------
// Paths that others wrote (archive members, stored keys) may use "\" as well as "/".
inline bool isPathSeparator(char c) { return c == '/' || c == '\\'; }
std::size_t lastSeparator(std::string_view path);   // npos when none
std::string toSlashes(std::string path);             // every "\" becomes "/"
std::string absolutePath(const std::string& path);   // against the current directory
// True when the text is a single path component: no "/", "\", "..", drive letter or NUL.
bool isSafeFileName(std::string_view name);

// ---- File system (never throws) -----------------------------------------------
bool fileExists(const std::string& path);    // a regular file (links followed)
bool folderExists(const std::string& path);
bool pathExists(const std::string& path);    // file or folder
bool createFolder(const std::string& path);  // one level; true when it exists afterwards
// Both write a temporary file in the target's folder and rename it over the target once
// it is complete, so a reader sees the old file or the whole new one, never a part.
bool copyFileKeep(const std::string& from, const std::string& to);  // keeps permissions and times
// mode: the new file's permission bits (before the umask); 0600 for the user's secrets.
bool writeFileReplacing(const std::string& path, std::string_view bytes, unsigned mode = 0666);
// The same, for a file written in pieces as it is made: commit renames the temporary file
// over the target. After the first failed write the file is spoilt: later writes do
// nothing and commit fails. Destroyed uncommitted, the temporary file goes; where the
// file system allows, it has no name before commit, so even a killed process leaves none.
class TReplacingFile {
public:
  explicit TReplacingFile(const std::string& path, unsigned mode = 0666);
  ~TReplacingFile();
  TReplacingFile(const TReplacingFile&) = delete;
  TReplacingFile& operator=(const TReplacingFile&) = delete;

  bool opened() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }
  // Appends; false once any write failed.
  bool write(std::string_view bytes);
  // Overwrites bytes already written, the end staying where it is.
  bool writeAt(std::uint64_t offset, std::string_view bytes);
  std::uint64_t size() const { return size_; }
  bool failed() const { return failed_; }
  // Closes and renames; true when every write and the rename succeeded.
  bool commit();

private:
  bool flush();
  // Gives the unnamed file its hidden name beside the target.
  bool nameUnnamed();

  static constexpr std::size_t kCopyChunk = 1u << 20;
  std::string path_;
  std::string temp_;  // empty while the file has no name
  unsigned mode_;
  int fd_ = -1;
  std::uint64_t size_ = 0;
  // Small writes are gathered and go to the file a few hundred kilobytes at a time: a
  // document's objects would otherwise cost a system call each.
  std::string pending_;
  std::uint64_t written_ = 0;  // bytes in the file; the pending ones follow them
  bool failed_ = false;
};
// Writes all the bytes at the offset of an open descriptor, going on after a signal or a
// short write; false when the system takes none.
bool writeAllAt(int fd, std::string_view bytes, std::uint64_t offset);
// Appends the bytes in one write on a descriptor opened for appending (the file is created
// when missing), so lines written by several writers of one file never interleave.
bool appendToFile(const std::string& path, std::string_view bytes);
// Writes the bytes to standard output in one write, after what stdio holds for it.
bool writeStandardOutput(std::string_view bytes);
bool removeFile(const std::string& path);
// Last modification time in nanoseconds since the epoch; 0 when the file is missing.
std::int64_t fileModifiedTime(const std::string& path);
