#pragma once
// The client of the remote formatting service: the inventory query, the request with the
// packaged document, the reply unpacked into the output folder, and the connection test.
// Toolkit-free: the remote back-end runs the request on its worker, the settings dialog's
// Test button the connection test.
#include <cstdint>
#include <string>
#include <vector>

class TLibPac;

struct SRemoteService {
  std::string url;     // scheme, host and optional port as the user entered it
  std::string apiKey;  // a secret: never in a message or a log line
  std::string apiExtract = "/package/extract";
  std::string apiInventory = "/package/inventory";
};

// The most a reply or an inventory may bring, and what a reply may unpack to.
inline constexpr std::uint64_t kMaxRemoteReplyBytes = 256ull << 20;
inline constexpr std::uint64_t kMaxRemoteInventoryBytes = 16ull << 20;
inline constexpr std::uint64_t kMaxRemoteReplyMembers = 10000;
inline constexpr std::uint64_t kMaxRemoteUnpackedBytes = 1ull << 30;
// The connection test blocks the window: it gives up after this long in all.
inline constexpr long kConnectionTestSeconds = 10;

// A transfer that moves no byte for this long is given up.
inline constexpr long kRemoteStallSeconds = 120;
// Tests shorten that wait; 0 restores it.
void g_setRemoteStallSeconds(long seconds);

// Certificates trusted in place of the system's (tests with a certificate of their own);
// empty: the system's.
void g_setRemoteCaFile(const std::string& file);

// The outcome of one request, handed to the main thread.
struct SRemoteOutcome {
  bool success = false;
  std::string message;                // empty on success and for failures without a text
  std::vector<std::string> warnings;  // for the editor's log: members of the reply refused
};

// The files of a request for the PDF path the main window computed.
std::string g_remoteRequestZip(const std::string& outputName);  // folder + PDF stem + ".zip"
std::string g_remoteReplyZip(const std::string& outputName);    // folder + "response.zip"

// Only a JSON object may go to the packaging library as the service's inventory: any
// other text would be read as the name of a local file. Anything else is "".
std::string g_inventoryForPackaging(const std::string& body);

// The inventory query; false with the transport's message, or with an empty message
// when the TLS support cannot be set up.
bool g_queryRemoteInventory(const SRemoteService& service, std::string& body, std::string& message);

// Reads a reply body: an error in JSON becomes its message, anything else is a ZIP saved
// as the reply file and unpacked into the folder, under limits, refusing every member
// that would land outside it.
SRemoteOutcome g_readRemoteReply(const std::string& url, const std::string& body, const std::string& replyZip,
                                 const std::string& outputFolder,
                                 std::uint64_t maxUnpackedBytes = kMaxRemoteUnpackedBytes);

// Posts the request ZIP and reads the reply. sendSession: the Session header is sent,
// with the hash even when it is empty.
SRemoteOutcome g_postRemoteRequest(const SRemoteService& service, const std::string& requestZip,
                                   const std::string& session, bool sendSession, const std::string& outputName);

// The whole request, as the back-end's worker does it: query, package, post, unpack.
SRemoteOutcome g_runRemoteRequest(const SRemoteService& service, TLibPac* pac, const std::string& document,
                                  const std::string& outputName, bool useCache);

// "Morvik " up to the first "]" after it, from a version reply; "" when there is none.
std::string g_remoteVersionText(const std::string& body);
// The URL the connection test asks: "/" added unless it ends in one, then "version".
std::string g_remoteVersionUrl(const std::string& url);
// Asks the service for its version; "" when it does not answer with one.
std::string g_remoteVersion(const std::string& url, const std::string& apiKey);
// The settings dialog's Test: the version in an information box, else "Connection failed".
void g_testRemoteConnection(const std::string& url, const std::string& apiKey);
