#include "outside/morvik/packagerun.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "commons/workers.h"
#include "outside/morvik/exitcodes.h"

extern char** environ;

namespace {

struct SChild {
  pid_t pid = -1;
  int fd = -1;  // the read end of its standard output; -1 once it has ended
  bool running = false;
  bool finished = false;
  int code = kFailed;
  std::string output;
};

// Starts this same program for one document, its standard output into a pipe of ours
// and its input empty; false with the reason.
// This process's environment for a child, with its share of the processors: the
// children run at once on the same machine, and each would otherwise take helper
// threads for every processor.
std::vector<std::string> childEnvironment(unsigned share) {
  const std::string name = std::string(kProcessorShareVariable) + "=";
  std::vector<std::string> out;
  for (char** e = environ; e && *e; ++e)
    if (std::strncmp(*e, name.c_str(), name.size()) != 0) out.emplace_back(*e);
  out.push_back(name + std::to_string(share));
  return out;
}

bool spawnChild(const std::string& document, const std::vector<std::string>& options,
                std::vector<std::string>& environment, SChild& child, std::string& error) {
  int ends[2];
  // Close-on-exec, so no other child holds this pipe open.
  if (pipe2(ends, O_CLOEXEC) != 0) {
    error = std::strerror(errno);
    return false;
  }
  std::vector<std::string> args = {"morvik", "--pdf", "-i", document};
  args.insert(args.end(), options.begin(), options.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(ends[1]);
  if (rc != 0) {
    close(ends[0]);
    error = std::strerror(rc);
    return false;
  }
  child.pid = pid;
  child.fd = ends[0];
  child.running = true;
  return true;
}

// The child closed its output: waits for its end and takes its exit code.
void reap(SChild& child, const std::string& document) {
  if (child.fd >= 0) close(child.fd);
  child.fd = -1;
  int status = 0;
  pid_t got;
  do got = waitpid(child.pid, &status, 0);
  while (got < 0 && errno == EINTR);
  child.running = false;
  child.finished = true;
  if (!child.output.empty() && child.output.back() != '\n') child.output += '\n';
  if (got == child.pid && WIFEXITED(status)) {
    child.code = WEXITSTATUS(status);
    return;
  }
  child.code = kFailed;
  if (got == child.pid && WIFSIGNALED(status))
    child.output += "morvik: " + document + ": its formatter ended by signal " + std::to_string(WTERMSIG(status)) +
                    " (" + strsignal(WTERMSIG(status)) + "); no PDF was written\n";
  else
    child.output += "morvik: " + document + ": its formatter's end is unknown; no PDF was written\n";
}

// Takes what the child wrote; false once its output has ended.
bool readSome(SChild& child) {
  char block[65536];
  for (;;) {
    const ssize_t got = read(child.fd, block, sizeof block);
    if (got > 0) {
      child.output.append(block, static_cast<std::size_t>(got));
      return true;
    }
    if (got < 0 && errno == EINTR) continue;
    return false;
  }
}

}  // namespace

std::vector<int> runPackageDocuments(const std::vector<SPackageDocument>& documents, const SPackageRun& run) {
  const std::size_t count = documents.size();
  const unsigned most = run.threads > 0 ? run.threads : 1;
  const unsigned atOnce = static_cast<unsigned>(std::min<std::size_t>(most, std::max<std::size_t>(count, 1)));
  std::vector<std::string> environment = childEnvironment(std::max(1u, usableProcessors() / atOnce));
  std::vector<SChild> children(count);
  std::size_t next = 0;   // the first document not started
  std::size_t shown = 0;  // the first document whose output is not passed on
  unsigned running = 0;
  bool stopped = false;  // a child could not run the library: the rest would fail alike

  // Children tell their PDF by what changed in the output folder they share.
  auto mustWait = [&](std::size_t i) {
    if (running == 0) return false;
    if (running >= most || documents[i].pdfName.empty()) return true;
    for (std::size_t j = shown; j < next; ++j)
      if (children[j].running && (documents[j].pdfName.empty() || documents[j].pdfName == documents[i].pdfName))
        return true;
    return false;
  };

  while (shown < count) {
    // Documents start in their order; one that must wait holds back those after it.
    while (next < count && !mustWait(next)) {
      if (stopped) {
        children[next].finished = true;
        children[next].output = "morvik: " + documents[next].path +
                                ": not formatted, since the formatter cannot run (above); no PDF was written\n";
        ++next;
        continue;
      }
      std::string error;
      if (spawnChild(documents[next].path, run.options, environment, children[next], error)) {
        ++running;
      } else {
        children[next].finished = true;
        children[next].output = "morvik: " + documents[next].path + ": cannot start a formatter for it: " + error +
                                "; no PDF was written\n";
      }
      ++next;
    }
    if (running > 0) {
      std::vector<pollfd> fds;
      std::vector<std::size_t> owners;
      for (std::size_t j = shown; j < next; ++j)
        if (children[j].running) {
          fds.push_back(pollfd{children[j].fd, POLLIN, 0});
          owners.push_back(j);
        }
      const int ready = poll(fds.data(), static_cast<nfds_t>(fds.size()), -1);
      if (ready < 0 && errno != EINTR) {
        // Without poll, each output is read to its end in turn.
        for (std::size_t j : owners) {
          while (readSome(children[j])) {
          }
          reap(children[j], documents[j].path);
          --running;
        }
      } else if (ready > 0) {
        for (std::size_t k = 0; k < fds.size(); ++k) {
          if (fds[k].revents == 0) continue;
          SChild& child = children[owners[k]];
          if (!readSome(child)) {
            reap(child, documents[owners[k]].path);
            --running;
          }
        }
      }
    }
    for (std::size_t j = shown; j < next; ++j)
      if (children[j].finished && children[j].code == kConfiguration) stopped = true;
    while (shown < count && children[shown].finished) {
      if (run.show && !children[shown].output.empty()) run.show(children[shown].output);
      children[shown].output.clear();
      children[shown].output.shrink_to_fit();
      ++shown;
    }
  }
  std::vector<int> codes;
  codes.reserve(count);
  for (const SChild& child : children) codes.push_back(child.code);
  return codes;
}
