#pragma once
// Files and measured runs of the formatter for the benchmarks that run it as a program.
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace benchrun {

namespace fs = std::filesystem;

inline void writeText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

inline std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct SRun {
  int code = -1;
  double seconds = 0;
  double cpuSeconds = 0;
  long peakKiB = 0;
};

// Runs the argument vector with standard output and error into files, through the small
// launcher (peakrun.cpp), so that the peak memory measured is the program's own and not
// this benchmark process's.
inline SRun runMeasured(const std::vector<std::string>& argv, const fs::path& out, const fs::path& err) {
  const fs::path result = out.string() + ".run";
  std::vector<char*> args{const_cast<char*>(BENCH_PEAKRUN), const_cast<char*>(result.c_str())};
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  SRun run;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return run;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return run;
  std::istringstream line(readText(result));
  line >> run.code >> run.cpuSeconds >> run.peakKiB;
  if (!line) run.code = -1;
  return run;
}

}  // namespace benchrun
