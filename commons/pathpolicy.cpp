/*
 * Decides whether a file path or network address may be used under one policy held for the whole
 * library. The policy is read lazily from the environment or set by setPathPolicy(), and a mutex
 * guards it. When it is not confined, the checks answer yes at once. When confined, paths are
 * resolved and compared with a root folder, and addresses are tested against refused ranges; input
 * that can't be judged is refused.
 */
#include "commons/pathpolicy.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>

#include "commons/log.h"
#include "commons/platform.h"
#include "commons/settings.h"

namespace {

std::mutex g_policyLock;
std::optional<SPathPolicy> g_policy;

SPathPolicy policyFromEnvironment() {
  SPathPolicy p;
  // Kept apart from p.downloads, which is true by default and so can't show whether the word was
  // present.
  bool downloads = false;
  const std::string text = getEnvVar(kPathPolicyVariable);
  std::size_t start = 0;
  // For "confined,downloads" the words start at 0 and 9; then start becomes 19, past the length of
  // 18, and the loop ends. Words must match exactly, and others are ignored.
  while (start <= text.size()) {
    std::size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    if (word == "confined") p.confined = true;
    if (word == "downloads") downloads = true;
    start = end + 1;
  }
  p.downloads = !p.confined || downloads;
  return p;
}

// The path with every link followed; the part that does not exist yet kept as written.
std::filesystem::path target(const std::string& path) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
  // The empty path stands for failure, and inside() refuses it.
  return ec ? std::filesystem::path() : p;
}

bool inside(const std::filesystem::path& path, const std::filesystem::path& root) {
  if (path.empty() || root.empty()) return false;
  auto r = root.begin();
  auto p = path.begin();
  // Whole components are compared, not characters, so /pkg does not contain /pkg2/a. The root
  // itself counts as inside.
  for (; r != root.end(); ++r, ++p) {
    if (r->empty()) continue;  // the empty last element of a folder with a trailing "/"
    if (p == path.end() || *p != *r) return false;
  }
  return true;
}

bool v4Public(std::uint32_t a) {
  const auto in = [a](std::uint32_t net, int bits) { return (a >> (32 - bits)) == (net >> (32 - bits)); };
  return !(in(0x00000000u, 8) || in(0x0A000000u, 8) || in(0x7F000000u, 8) || in(0xA9FE0000u, 16) ||
           in(0xAC100000u, 12) || in(0xC0A80000u, 16) || in(0x64400000u, 10) || in(0xC0000000u, 24) ||
           in(0xC6120000u, 15) || in(0xE0000000u, 4) || in(0xF0000000u, 4));
}

}  // namespace

SPathPolicy pathPolicy() {
  std::lock_guard<std::mutex> guard(g_policyLock);
  // The environment is read once; later changes to it have no effect, and a policy set beforehand
  // prevents the reading.
  if (!g_policy) g_policy = policyFromEnvironment();
  return *g_policy;
}

void setPathPolicy(const SPathPolicy& policy) {
  std::lock_guard<std::mutex> guard(g_policyLock);
  g_policy = policy;
}

bool pathAllowed(const std::string& path, const std::string& within) {
  if (!pathPolicy().confined) return true;
  std::string root = within;
  if (root.empty()) {
    std::shared_ptr<TSettings> settings = g_settings;
    // Without settings there is no root to compare with, so a confined policy refuses.
    if (!settings) return false;
    root = settings->packageHome();
  }
  return !path.empty() && !root.empty() && inside(target(path), target(root));
}

bool referenceAllowed(const std::string& reference, const std::string& path, const std::string& within) {
  if (pathAllowed(path, within)) return true;
  g_exclamation("The reference '%s' leads outside the package and is refused", reference);
  return false;
}

bool downloadsAllowed() {
  const SPathPolicy p = pathPolicy();
  return !p.confined || p.downloads;
}

bool addressAllowed(const sockaddr* address) {
  if (!pathPolicy().confined) return true;
  if (!address) return false;
  if (address->sa_family == AF_INET) {
    sockaddr_in v4;
    // Copied out because the generic pointer need not be aligned for the specific structure.
    std::memcpy(&v4, address, sizeof v4);
    return v4Public(ntohl(v4.sin_addr.s_addr));
  }
  if (address->sa_family != AF_INET6) return false;
  sockaddr_in6 v6;
  std::memcpy(&v6, address, sizeof v6);
  const std::uint8_t* b = v6.sin6_addr.s6_addr;
  static const std::uint8_t kMapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
  static const std::uint8_t kZero[16] = {};
  if (std::memcmp(b, kMapped, 12) == 0 || std::memcmp(b, kZero, 12) == 0) {
    // Mapped and compatible IPv4 addresses, "::" and "::1" among them.
    const std::uint32_t a = (std::uint32_t(b[12]) << 24) | (std::uint32_t(b[13]) << 16) | (std::uint32_t(b[14]) << 8) | b[15];
    return std::memcmp(b, kMapped, 12) == 0 && v4Public(a);
  }
  if (b[0] == 0xFF) return false;                          // multicast
  // The mask keeps the top two bits of the second byte, so FE80 to FEBF match.
  if (b[0] == 0xFE && (b[1] & 0xC0) == 0x80) return false;  // link-local
  if ((b[0] & 0xFE) == 0xFC) return false;                 // unique local
  if (b[0] == 0x20 && b[1] == 0x01 && b[2] == 0x0D && b[3] == 0xB8) return false;  // documentation
  if (b[0] == 0x00 && b[1] == 0x64 && b[2] == 0xFF && b[3] == 0x9B) {                // NAT64 of an IPv4 address
    const std::uint32_t a = (std::uint32_t(b[12]) << 24) | (std::uint32_t(b[13]) << 16) | (std::uint32_t(b[14]) << 8) | b[15];
    return v4Public(a);
  }
  return true;
}
