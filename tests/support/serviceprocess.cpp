/*
 * Runs a service as a child process whose standard output is a pipe and whose standard error is
 * appended to a log file. Starting it passes port 0, then blocks until the first output line gives
 * the address, from which the URL and port are cut. The stored process id marks a child to be
 * reaped: stopping signals it, waits for it and clears the id, so a further stop does nothing.
 */
#include "tests/support/serviceprocess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>

extern char** environ;

bool TServiceProcess::start(const std::string& program, const std::vector<std::string>& options,
                            const std::string& key, const std::string& logFile) {
  // A child left from an earlier start is ended first, since the object can hold only one process
  // id.
  stop();
  int out[2];
  // Close-on-exec keeps the pipe's own descriptors out of the child; the dup2 action below gives
  // it descriptor 1 without that flag.
  if (::pipe2(out, O_CLOEXEC) != 0) return false;
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), options.begin(), options.end());
  argv.push_back("--port");
  argv.push_back("0");
  std::vector<char*> args;
  // Pointers are taken only once argv is full, as a growing vector would move its strings.
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  std::vector<std::string> env;
  // An inherited key is left out so that the child finds a single entry, the one added below.
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("MORVIK_SERVICE_KEY=", 0) != 0) env.push_back(*e);
  env.push_back("MORVIK_SERVICE_KEY=" + key);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  if (rc != 0) {
    ::close(out[0]);
    return false;
  }
  // Set before the wait so that stop() can end and reap a child that prints no address.
  pid_ = pid;
  // The first line names the address: "morvik-service: listening on http://127.0.0.1:PORT".
  std::string line;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < until) {
    pollfd p{out[0], POLLIN, 0};
    // The 200 ms limit lets the loop check its deadline while the child is silent.
    if (::poll(&p, 1, 200) <= 0) continue;
    char buf[256];
    const ssize_t n = ::read(out[0], buf, sizeof buf);
    if (n <= 0) break;
    line.append(buf, static_cast<std::size_t>(n));
  }
  ::close(out[0]);
  const std::size_t at = line.find("listening on ");
  const std::size_t colon = line.rfind(':');
  if (at == std::string::npos || colon == std::string::npos) {
    stop();
    return false;
  }
  // The marker is 13 characters long; the URL runs from its end to the newline.
  url_ = line.substr(at + 13, line.find('\n') - at - 13);
  port_ = std::atoi(line.c_str() + colon + 1);
  return true;
}

int TServiceProcess::stop() {
  if (pid_ <= 0) return -1;
  ::kill(pid_, SIGTERM);
  int status = 0;
  // A signal can interrupt the wait, which must then be repeated or the child would stay unreaped.
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string makeServiceHome(const std::string& folder) {
  std::filesystem::create_directories(folder + "resources/fonts");
  std::filesystem::copy_file(std::string(MORVIK_OUT_DIR) + "resources/morvik.xsd", folder + "resources/morvik.xsd",
                             std::filesystem::copy_options::overwrite_existing);
  return folder;
}
