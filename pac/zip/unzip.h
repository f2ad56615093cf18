#pragma once
// Unpacking a ZIP archive that may be hostile into a folder. Members are streamed to
// disk through a temporary name in their folder and renamed into place, so nothing is
// held whole in memory and nothing is ever written through a link. Refused: absolute,
// drive-letter and climbing names ("../" and "..\"), names with control characters,
// symbolic-link members and members whose path passes through a link already in the
// destination. Each refusal is a warning naming the member; the others are still written.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

struct SUnzipLimits {
  std::uint64_t maxMembers = 50000;
  std::uint64_t maxTotalBytes = 512ull << 20;  // inflated bytes of all members together
  // Also told each warning, for callers that report them somewhere of their own.
  std::function<void(const std::string&)> onWarning;
};

// The archive cannot be opened or parsed; the message is libzip's.
class EZipUnreadable : public std::runtime_error {
public:
  explicit EZipUnreadable(const std::string& msg) : std::runtime_error(msg) {}
};

// A file-system operation on the destination failed as a whole (it cannot be opened).
class EUnzipFileSystem : public std::runtime_error {
public:
  explicit EUnzipFileSystem(const std::string& msg) : std::runtime_error(msg) {}
};

// Raises EZipUnreadable when the file cannot be opened and parsed as an archive.
void checkZipReadable(const std::string& zipFile);

// Unpacks into the existing folder. True when every member was written; false after any
// refusal, unreadable member or exceeded limit (each with a warning on the library log).
// An archive over a limit is stopped: over the member count or the declared total size,
// nothing is written; over the total while inflating, what came before stays.
bool extractZipSafely(const std::string& zipFile, const std::string& destFolder, const SUnzipLimits& limits = {});
