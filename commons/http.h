#pragma once
// The one HTTP GET of the system (libcurl). Only http, https and ftp; certificate checks
// stay on; connect and total time-outs; redirects followed a bounded number of times.
#include <cstddef>
#include <string>

// Fetches the URL into body. False with a message in error when the transfer fails or
// the status is outside 200..299 (the message names the status). Thread-safe.
bool httpGet(const std::string& url, std::string& body, std::string& error);
// The same, stopping when the body would grow past maxBytes: false, with tooBig set.
bool httpGet(const std::string& url, std::string& body, std::string& error, std::size_t maxBytes, bool& tooBig);
