// A stand-in for the outside formatter: writes its arguments to FAKEMORVIK_ARGS (one a
// line), prints FAKEMORVIK_OUTPUT and FAKEMORVIK_FLOOD bytes on standard output, sleeps
// FAKEMORVIK_SLEEP_MS and ends with FAKEMORVIK_EXIT.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {
const char* env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}
}  // namespace

int main(int argc, char** argv) {
  if (*env("FAKEMORVIK_ARGS")) {
    if (FILE* f = std::fopen(env("FAKEMORVIK_ARGS"), "w")) {
      for (int i = 1; i < argc; ++i) std::fprintf(f, "%s\n", argv[i]);
      std::fclose(f);
    }
  }
  std::fputs(env("FAKEMORVIK_OUTPUT"), stdout);
  const long flood = std::atol(env("FAKEMORVIK_FLOOD"));
  const std::string block(4096, 'x');
  for (long done = 0; done < flood; done += static_cast<long>(block.size()))
    std::fwrite(block.data(), 1, std::min<long>(static_cast<long>(block.size()), flood - done), stdout);
  std::fflush(stdout);
  if (const long ms = std::atol(env("FAKEMORVIK_SLEEP_MS")); ms > 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  return std::atoi(env("FAKEMORVIK_EXIT"));
}
