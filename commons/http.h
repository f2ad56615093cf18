#pragma once
// The one HTTP GET of the system (libcurl). Only http, https and ftp; certificate checks
// stay on; connect and total time-outs; redirects followed a bounded number of times.
#include <cstdint>
#include <string>

// The most a download may bring: a larger answer fails instead of exhausting memory.
inline constexpr std::uint64_t kMaxDownloadBytes = 256ull * 1024 * 1024;

// Fetches the URL into body. False with a message in error when the transfer fails, the
// status is outside 200..299 (the message names the status) or the answer is larger than
// maxBytes (the message names the limit). Thread-safe.
bool httpGet(const std::string& url, std::string& body, std::string& error,
             std::uint64_t maxBytes = kMaxDownloadBytes);
