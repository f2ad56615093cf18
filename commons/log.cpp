#include "commons/log.h"

#include "commons/errors.h"
#include "commons/files.h"
#include "commons/platform.h"
#include "commons/propertytext.h"
#include "commons/textutil.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

TSharedGlobal<TLog> g_log;

namespace {
thread_local std::shared_ptr<TLog> t_libraryLogStandIn;
}  // namespace

std::shared_ptr<TLog> g_libraryLog() {
  if (t_libraryLogStandIn) return t_libraryLogStandIn;
  return g_log;
}

TLibraryLogStandIn::TLibraryLogStandIn(std::shared_ptr<TLog> log) : before_(std::move(t_libraryLogStandIn)) {
  t_libraryLogStandIn = std::move(log);
}

TLibraryLogStandIn::~TLibraryLogStandIn() { t_libraryLogStandIn = std::move(before_); }

LogOut str2LogOut(const std::string& text) {
  const std::string t = asciiLower(text);
  if (t == "quiet") return LogOut::Quiet;
  if (t == "stdout") return LogOut::Stdout;
  return LogOut::File;
}

LogOut logOutFromInt(std::int32_t value) {
  return value >= 0 && value <= 3 ? static_cast<LogOut>(value) : LogOut::None;
}

namespace {

// The position of the extension's dot, or npos: the last dot after the last separator,
// neither the first character of the name nor right after a separator.
std::size_t extensionDot(const std::string& name) {
  std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return std::string::npos;
  std::size_t sep = lastSeparator(name);
  if (sep != std::string::npos && (dot < sep || dot == sep + 1)) return std::string::npos;
  return dot;
}

std::string computeLogPath(const std::string& folder, std::string name, const std::string& session) {
  if (name.empty()) name = folder + "morvik.log";
  std::string suffix = session.empty() ? std::string() : "." + session;
  std::string path;
  std::size_t dot = extensionDot(name);
  if (dot != std::string::npos) {
    std::size_t sep = lastSeparator(name);
    std::size_t baseStart = sep == std::string::npos ? 0 : sep + 1;
    std::string folderPart = name.substr(0, baseStart);
    std::string base = name.substr(baseStart, dot - baseStart);
    path = folderPart + replaceDateVars(base + suffix) + name.substr(dot);
  } else {
    path = name + "morvik" + suffix + ".log";
  }
  if (path.find('/') == std::string::npos && path.find('\\') == std::string::npos) path = folder + "logs/" + path;
  return path;
}

}  // namespace

TLog::TLog(const std::string& folder, const std::string& name, LogOut out, bool info, bool warnings, bool debug,
           bool startEnd, bool autoClear, const std::string& carriedName, const std::string& session)
    : folder_(folder), name_(name), out_(out), info_(info), warnings_(warnings), debug_(debug), startEnd_(startEnd),
      autoClear_(autoClear), carried_(carriedName), session_(session) {
  path_ = computeLogPath(folder_, name_, session_);
  // Looked up on the final path: a bare name is not the file of that name in the
  // current directory but the one under the folder's "logs/".
  exists_.store(fileExists(path_));
}

std::shared_ptr<TLog> TLog::copy(const std::string& carriedName) const {
  auto c = std::make_shared<TLog>(folder_, name_, out_, info_, warnings_, debug_, startEnd_, autoClear_, carriedName, "");
  if (isParallelMode()) c->parallelMode();
  return c;
}

std::shared_ptr<TLog> TLog::newSessionLog(const std::string& session) const {
  auto c = std::make_shared<TLog>(folder_, name_, out_, info_, warnings_, debug_, startEnd_, autoClear_, carried_, session);
  if (isParallelMode()) c->parallelMode();
  return c;
}

void TLog::clean() {
  if (!fileExists(path_)) return;
  std::FILE* f = std::fopen(path_.c_str(), "wb");
  if (!f) throw EFileError("Cannot clear the log file '" + path_ + "'");
  std::fclose(f);
}

bool TLog::logFileExists() {
  if (exists_.load()) return true;
  bool e = fileExists(path_);
  if (e) exists_.store(true);
  return e;
}

void TLog::addMessage(const std::string& line, bool force) {
  if (!force) {
    if (!written_.insert(md5(line)).second) return;
  }
  // Opened and closed for each line, and the line with its line feed goes out in one
  // write on an append-mode descriptor: the copies of a log write the same file under
  // locks of their own, and their lines must not interleave.
  std::string whole;
  whole.reserve(line.size() + 1);
  whole += line;
  whole += '\n';
  if (!appendToFile(path_, whole)) {
    if (!fileExists(path_)) throw EFileError("Cannot open the log file '" + path_ + "'");
    throw EFileError("Cannot write to the log file '" + path_ + "'");
  }
  exists_.store(true);
}

std::string TLog::timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return strFormat("%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                   tm.tm_min, tm.tm_sec);
}

void TLog::emit(const char* mark, const std::string& message) {
  std::lock_guard<std::mutex> guard(lock_);
  emitLocked("[" + timestamp() + "] " + mark + message);
}

void TLog::emitLine(const std::string& line) {
  std::lock_guard<std::mutex> guard(lock_);
  emitLocked(line);
}

void TLog::emitLocked(const std::string& line) {
  switch (out_) {
    case LogOut::File:
      addMessage(line, false);
      break;
    case LogOut::Stdout: {
      std::string whole = line;
      whole += '\n';
      writeStandardOutput(whole);
      break;
    }
    default:
      break;
  }
}

void g_logDocStart(TLog* log, const std::string& docName) {
  if (!log || !log->startEndLevel()) return;
  log->emit(kLogMarkInfo, strFormat("'%s' -> Start", docName));
}

void g_logDocEnd(TLog* log, const std::string& docName, std::uint64_t count) {
  if (!log || !log->startEndLevel()) return;
  log->emit(kLogMarkInfo, strFormat("'%s' -> End (%u)", docName, count));
}

void g_docStart(const std::string& docName) {
  std::shared_ptr<TLog> log = g_log;
  g_logDocStart(log.get(), docName);
}

void g_docEnd(const std::string& docName, std::uint64_t count) {
  std::shared_ptr<TLog> log = g_log;
  g_logDocEnd(log.get(), docName, count);
}

void g_errorLine(const std::string& message) noexcept {
  std::string text = message;
  try {
    std::shared_ptr<TLog> log = g_log;
    if (log) log->emit(kLogMarkError, message);
  } catch (const std::exception& e) {
    text = e.what();
  } catch (...) {
    text = "Unknown error while writing the log";
  }
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fputc('\n', stderr);
  // Worker threads may still run: ending without static destructors keeps them from
  // meeting destroyed globals. Log lines are written unbuffered; stdio is flushed here.
  std::fflush(nullptr);
  std::_Exit(1);
}
