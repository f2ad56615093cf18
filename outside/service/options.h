#pragma once
// The command line of morvik-service.
#include <cstdint>
#include <string>
#include <vector>

struct SServiceOptions {
  std::string address = "127.0.0.1";
  int port = 0;  // 0: the system picks one, and the line printed at start names it
  std::string home;  // the service's package home; "" : MORVIK_HOME, else the profile's Morvik/
  std::string key;   // read from --key-file or MORVIK_SERVICE_KEY, never from the command line
  std::string certFile, certKeyFile;  // both given: https
  std::uint64_t maxRequestBytes = 256ull << 20;
  int requestSeconds = 120;  // the deadline for a request's head and body
  int workers = 8;           // connections served at once
  int maxWaiting = 32;       // connections waiting for a worker; more are refused
  bool allowDownloads = false;  // documents may download (never from the host's own networks)
  bool help = false;
};

// Parses the arguments; the key comes from the file named by --key-file, else from the
// environment variable MORVIK_SERVICE_KEY. False with the reason.
bool parseServiceOptions(const std::vector<std::string>& args, SServiceOptions& o, std::string& error);
std::string serviceUsage();
