#pragma once
// Standard output of the process led into a pipe and handed on line by line, so a
// program can show what its libraries print there where and as it chooses.
#include <functional>
#include <string>
#include <string_view>
#include <thread>

class TStdoutLines {
public:
  using Sink = std::function<void(std::string_view line)>;
  // Starts leading standard output into the pipe; ok() tells whether it does.
  explicit TStdoutLines(Sink sink);
  // stop()
  ~TStdoutLines();
  TStdoutLines(const TStdoutLines&) = delete;
  TStdoutLines& operator=(const TStdoutLines&) = delete;

  bool ok() const { return reader_.joinable(); }
  // Puts standard output back and hands on every line still in the pipe (a last line
  // without a line feed too) before it returns.
  void stop();

private:
  void read();

  Sink sink_;
  int pipe_[2] = {-1, -1};
  int saved_ = -1;
  std::thread reader_;
};

// True when standard error is a terminal.
bool standardErrorIsTerminal();

// Folder of the running program's file (links resolved), ending in "/".
std::string programFolder();
