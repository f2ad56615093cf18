// Reading a text file written with CR LF line ends must cost about what a plain read
// costs: 5 MB and 50 MB files run side by side (the second should take about ten times
// the first), beside the same sizes with LF line ends, and escaping a long path value.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "commons/files.h"

namespace {

constexpr std::int64_t kMB = 1024 * 1024;

// A file of about mb megabytes of short lines, written once per size and line end.
std::string sampleFile(std::int64_t mb, bool crlf) {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("morvik-bench-" + std::to_string(::getpid()) + "-" + std::to_string(mb) +
                             (crlf ? "-crlf.txt" : "-lf.txt")))
                               .string();
  if (std::filesystem::exists(path)) return path;
  std::string text;
  text.reserve(static_cast<std::size_t>(mb * kMB + 64));
  const std::string line = crlf ? "<p class=\"note\">A line written on Windows.</p>\r\n"
                                : "<p class=\"note\">A line written on Windows.</p>\n";
  while (static_cast<std::int64_t>(text.size()) < mb * kMB) text += line;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
  return path;
}

struct Cleanup {
  ~Cleanup() {
    for (auto mb : {5, 50})
      for (bool crlf : {false, true}) std::filesystem::remove(sampleFile(mb, crlf));
  }
};

void readFile(benchmark::State& state, bool crlf) {
  static Cleanup cleanup;
  const std::string path = sampleFile(state.range(0), crlf);
  std::int64_t bytes = 0;
  for (auto _ : state) {
    std::string text = getFileContents(path);
    bytes += static_cast<std::int64_t>(text.size());
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(bytes);
}

void readCrlf(benchmark::State& state) { readFile(state, true); }
void readLf(benchmark::State& state) { readFile(state, false); }

void escapePath(benchmark::State& state) {
  std::string value;
  while (static_cast<std::int64_t>(value.size()) < state.range(0) * 1024) value += "a.b c/d:e";
  for (auto _ : state) {
    std::string out = pathEscape(value);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(value.size()));
}

}  // namespace

BENCHMARK(readLf)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(readCrlf)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(escapePath)->Arg(600)->Arg(6000)->Unit(benchmark::kMillisecond);
