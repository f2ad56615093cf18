// Runs a program and writes its exit code, CPU seconds and peak memory (KiB) to a file.
// The benchmarks start programs through it: a process keeps, as its own peak, the peak of
// the process it was started from (Linux carries it across exec), so a large benchmark
// process would hide the peak of a small run; this small one carries almost nothing.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>

extern char** environ;

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s RESULT PROGRAM [ARGUMENT...]\n", argv[0]);
    return 2;
  }
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[2], nullptr, nullptr, argv + 2, environ) != 0) return 127;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return 127;
  auto secs = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  std::FILE* out = std::fopen(argv[1], "w");
  if (!out) return 127;
  std::fprintf(out, "%d %.6f %ld\n", WIFEXITED(status) ? WEXITSTATUS(status) : -1,
               secs(usage.ru_utime) + secs(usage.ru_stime), usage.ru_maxrss);
  return std::fclose(out) == 0 ? 0 : 127;
}
