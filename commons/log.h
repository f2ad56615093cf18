#pragma once
// The log of one library: timestamped lines appended to a file (or printed on standard
// output), filtered by level switches, with a line repeated within the same second on
// the same log object written once.
#include "commons/sharedglobal.h"
#include "commons/strformat.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>

enum class LogOut : std::int32_t { None = 0, File = 1, Stdout = 2, Quiet = 3 };

// "quiet" -> Quiet, "stdout" -> Stdout (any case), anything else -> File.
LogOut str2LogOut(const std::string& text);
// The mode an int passed across a C interface stands for; any other value means None.
LogOut logOutFromInt(std::int32_t value);

class TLog {
public:
  TLog(const std::string& folder, const std::string& name, LogOut out, bool info, bool warnings, bool debug,
       bool startEnd, bool autoClear, const std::string& carriedName = "", const std::string& session = "");
  virtual ~TLog() = default;
  TLog(const TLog&) = delete;
  TLog& operator=(const TLog&) = delete;

  // Same folder, name, mode and flags; the given carried name and no session.
  virtual std::shared_ptr<TLog> copy(const std::string& carriedName) const;
  // Same everything but a session suffix of its own (hence a file of its own).
  virtual std::shared_ptr<TLog> newSessionLog(const std::string& session) const;
  virtual std::string logPathFilename() const { return path_; }
  // Truncates the file to zero length when it exists.
  virtual void clean();
  virtual bool logFileExists();
  // Writes one finished line (and a line feed) to the file; EFileError naming the file
  // when it cannot be created or opened.
  virtual void addMessage(const std::string& line, bool force = false);
  virtual bool isParallelMode() const { return parallel_.load(); }
  virtual void parallelMode() { parallel_.store(true); }
  virtual LogOut outMode() const { return out_; }
  virtual bool infoLevel() const { return info_; }
  virtual bool warningsLevel() const { return warnings_; }
  virtual bool debugLevel() const { return false; }
  virtual bool startEndLevel() const { return startEnd_; }
  virtual bool autoClear() const { return autoClear_; }

  const std::string& folder() const { return folder_; }
  const std::string& name() const { return name_; }
  const std::string& carriedName() const { return carried_; }
  const std::string& session() const { return session_; }

  // Local time as "YYYY-MM-DD HH:MM:SS".
  static std::string timestamp();

  // "[" timestamp "] " + mark + message, written by the output mode under the lock.
  // Marks: ": " information and document markers, "! " warnings, U+25FE + blank errors.
  void emit(const char* mark, const std::string& message);
  // Writes a line emit made earlier (timestamp and mark included) as emit writes it: a
  // line held back for a while goes out as it was made.
  void emitLine(const std::string& line);

private:
  void emitLocked(const std::string& line);

  std::string folder_;
  std::string name_;
  std::string path_;
  LogOut out_;
  bool info_, warnings_, debug_, startEnd_, autoClear_;
  std::string carried_;
  std::string session_;
  std::atomic<bool> exists_{false};
  std::atomic<bool> parallel_{false};
  std::set<std::string> written_;
  std::mutex lock_;
};

// The library's current log; null when there is none. Set by a library's
// initialisation from its settings, cleared by lib_uninit, read from any thread.
// Callers that log take a copy of the pointer, so a log replaced meanwhile stays
// alive until they are done.
extern TSharedGlobal<TLog> g_log;

// The log g_info and g_exclamation write to on this thread: g_log, unless a stand-in is set
// here. A document whose reading may still be given up holds the lines its reading writes
// on the library's log as it holds its own.
std::shared_ptr<TLog> g_libraryLog();
class TLibraryLogStandIn {
public:
  explicit TLibraryLogStandIn(std::shared_ptr<TLog> log);
  ~TLibraryLogStandIn();
  TLibraryLogStandIn(const TLibraryLogStandIn&) = delete;
  TLibraryLogStandIn& operator=(const TLibraryLogStandIn&) = delete;

private:
  std::shared_ptr<TLog> before_;
};

inline constexpr const char* kLogMarkInfo = ": ";
inline constexpr const char* kLogMarkWarning = "! ";
inline constexpr const char* kLogMarkError = "\xE2\x97\xBE ";

template <class... A>
void g_logInfo(TLog* log, const char* fmt, const A&... args) {
  if (!log || !log->infoLevel()) return;
  log->emit(kLogMarkInfo, strFormat(fmt, args...));
}
template <class... A>
void g_logInfo(const std::shared_ptr<TLog>& log, const char* fmt, const A&... args) {
  g_logInfo(log.get(), fmt, args...);
}
template <class... A>
void g_logExclamation(TLog* log, const char* fmt, const A&... args) {
  if (!log || !log->warningsLevel()) return;
  log->emit(kLogMarkWarning, strFormat(fmt, args...));
}
template <class... A>
void g_logExclamation(const std::shared_ptr<TLog>& log, const char* fmt, const A&... args) {
  g_logExclamation(log.get(), fmt, args...);
}
template <class... A>
void g_info(const char* fmt, const A&... args) {
  std::shared_ptr<TLog> log = g_libraryLog();
  g_logInfo(log.get(), fmt, args...);
}
template <class... A>
void g_exclamation(const char* fmt, const A&... args) {
  std::shared_ptr<TLog> log = g_libraryLog();
  g_logExclamation(log.get(), fmt, args...);
}

// Document markers "'name' -> Start" and "'name' -> End (count)", on the start-end switch.
void g_logDocStart(TLog* log, const std::string& docName);
void g_logDocEnd(TLog* log, const std::string& docName, std::uint64_t count);
inline void g_logDocStart(const std::shared_ptr<TLog>& log, const std::string& docName) {
  g_logDocStart(log.get(), docName);
}
inline void g_logDocEnd(const std::shared_ptr<TLog>& log, const std::string& docName, std::uint64_t count) {
  g_logDocEnd(log.get(), docName, count);
}
void g_docStart(const std::string& docName);
void g_docEnd(const std::string& docName, std::uint64_t count);

// Writes the finished message as an error line on g_log (when set), then the message
// and a line feed on standard error, and ends the process with exit code 1.
[[noreturn]] void g_errorLine(const std::string& message) noexcept;

template <class... A>
[[noreturn]] void g_error(const char* fmt, const A&... args) noexcept {
  std::string message;
  try {
    message = strFormat(fmt, args...);
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
    message = "Unknown error while formatting a fatal error";
  }
  g_errorLine(message);
}
