#pragma once
// Where the files and addresses that documents name may lead. Open by default: a user
// formats documents of their own. A service formatting other people's documents turns
// confinement on: references then stay inside the package folder (links followed to
// their targets), and downloads are off unless allowed, and then never reach the
// host's own networks.
#include <string>

struct sockaddr;

struct SPathPolicy {
  bool confined = false;
  bool downloads = true;  // only read when confined
};

// The environment variable a host sets before it loads the libraries: "confined", or
// "confined,downloads" to let downloads out.
inline constexpr const char* kPathPolicyVariable = "MORVIK_PATH_POLICY";

// This library's policy, read from the environment at first use.
SPathPolicy pathPolicy();
// Replaces the policy of this library's copy (tests, and hosts in the same image).
void setPathPolicy(const SPathPolicy& policy);

// Whether the file may be opened: always when open; when confined, only when its target
// lies inside `within`, or inside the package folder of the library's settings when
// `within` is empty.
bool pathAllowed(const std::string& path, const std::string& within = "");
// pathAllowed, with a warning naming the reference when it is refused.
bool referenceAllowed(const std::string& reference, const std::string& path, const std::string& within = "");

// Whether a download may be started at all.
bool downloadsAllowed();
// Whether a connection may go to the address: when confined, never to loopback,
// link-local, private, shared, multicast or unspecified addresses.
bool addressAllowed(const sockaddr* address);
