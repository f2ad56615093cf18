/*
 * Replaces the descriptor behind standard output with a pipe, while a thread cuts what arrives
 * into lines for the sink. The constructor starts this and stop() undoes it; a joinable thread is
 * the sign that capture is active. The sink runs on that thread, so data it shares needs
 * synchronizing.
 */
#include "commons/outputcapture.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "commons/platform.h"

TStdoutLines::TStdoutLines(Sink sink) : sink_(std::move(sink)) {
  // Text buffered earlier still goes to the old output.
  std::fflush(stdout);
  if (::pipe2(pipe_, O_CLOEXEC) != 0) return;
  // The minimum of 3 keeps the saved copy off the standard descriptors.
  saved_ = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
  if (saved_ < 0 || ::dup2(pipe_[1], STDOUT_FILENO) < 0) {
    if (saved_ >= 0) ::close(saved_);
    ::close(pipe_[0]);
    ::close(pipe_[1]);
    saved_ = pipe_[0] = pipe_[1] = -1;
    return;
  }
  // Only standard output keeps the writing end open, so the reader sees the end once
  // standard output is put back.
  ::close(pipe_[1]);
  pipe_[1] = -1;
  reader_ = std::thread([this] { read(); });
}

TStdoutLines::~TStdoutLines() { stop(); }

void TStdoutLines::stop() {
  if (!reader_.joinable()) return;
  // Flushing must precede the switch, or buffered text would miss the pipe. The switch must
  // precede join(), since it closes the writing end the reader waits on.
  std::fflush(stdout);
  ::dup2(saved_, STDOUT_FILENO);
  ::close(saved_);
  saved_ = -1;
  reader_.join();
  ::close(pipe_[0]);
  pipe_[0] = -1;
}

void TStdoutLines::read() {
  std::string pending;
  char buffer[4096];
  for (;;) {
    ssize_t n = ::read(pipe_[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    pending.append(buffer, static_cast<std::size_t>(n));
    // After "ab\ncd" the sink gets "ab", and "cd" waits for the next read.
    std::size_t from = 0;
    for (std::size_t at; (at = pending.find('\n', from)) != std::string::npos; from = at + 1)
      sink_(std::string_view(pending).substr(from, at - from));
    pending.erase(0, from);
  }
  if (!pending.empty()) sink_(pending);
}

bool standardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

std::string programFolder() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || self.empty()) return moduleFolder();
  std::string folder = self.parent_path().string();
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}
