#pragma once
// The one HTTP GET of the system (libcurl). Only http, https and ftp; certificate checks
// stay on; connect and total time-outs; redirects followed a bounded number of times.
#include <cstdint>
#include <string>
#include <vector>

// The most a download may bring: a larger answer fails instead of exhausting memory.
inline constexpr std::uint64_t kMaxDownloadBytes = 256ull * 1024 * 1024;

// Fetches the URL into body. False with a message in error when the transfer fails, the
// status is outside 200..299 (the message names the status) or the answer is larger than
// maxBytes (the message names the limit). Thread-safe.
bool httpGet(const std::string& url, std::string& body, std::string& error,
             std::uint64_t maxBytes = kMaxDownloadBytes);

// A request of any method to an http or https address (nothing else is accepted), with
// headers of its own and a body streamed from a file; the answer is read into memory
// under a cap, whatever its status. Redirects are not followed: the headers may carry a
// secret meant for this address alone.
struct SHttpRequest {
  std::string method = "GET";
  std::string url;
  // "Name: value"; "Name;" sends the header with an empty value.
  std::vector<std::string> headers;
  std::string bodyFile;  // the body's bytes, streamed (not with GET); none when empty
  std::uint64_t maxReplyBytes = kMaxDownloadBytes;
  long connectTimeoutSeconds = 10;
  // A transfer that moves no byte for this long fails; 0: never.
  long stallTimeoutSeconds = 120;
  // The whole transfer; 0: no limit beyond the stall time-out.
  long totalTimeoutSeconds = 0;
  // Certificates to trust in place of the system's; empty: the system's.
  std::string caFile;
};

struct SHttpReply {
  long status = 0;
  std::string body;
};

// False with the transport's own message in error when the transfer fails or the body
// file cannot be read; with a message naming the cap when the answer is larger. A reply
// of any status is a success here: the caller reads its body. Thread-safe.
bool httpRequest(const SHttpRequest& request, SHttpReply& reply, std::string& error);

// Whether the transport and its TLS support can be set up in this process.
bool httpTlsAvailable();
