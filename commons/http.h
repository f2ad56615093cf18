#pragma once
// The one HTTP GET of the system (libcurl). Only http, https and ftp; certificate checks
// stay on; connect and total time-outs; redirects followed a bounded number of times.
#include <string>

// Fetches the URL into body. False with a message in error when the transfer fails or
// the status is outside 200..299 (the message names the status). Thread-safe.
bool httpGet(const std::string& url, std::string& body, std::string& error);
