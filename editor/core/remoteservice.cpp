/*
 * Sends a document to a remote formatting service and unpacks its answer. g_runRemoteRequest leads
 * the way: it may fetch the service's inventory, has TLibPac pack the document into a request ZIP,
 * posts that and has the reply read into the output folder. Failures come back as an outcome
 * without success, whose message can be empty. The CA file and stall limit are shared by all
 * requests, so set them before the requests they are meant for.
 */
#include "editor/core/remoteservice.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdint>
#include <mutex>

#include "pac/zip/tree.h"
#include "pac/zip/unzip.h"
#include "commons/http.h"
#include "commons/platform.h"
#include "commons/strformat.h"
#include "editor/core/paclib.h"
#include "editor/core/paths.h"
#include "editor/core/ui.h"

namespace {

// Guards g_caFile, which is read and written as a whole string and so needs a lock where the stall
// limit gets by with an atomic.
std::mutex g_caLock;
std::string g_caFile;
std::atomic<long> g_stallSeconds{0};

// Returns a copy, so the caller holds no reference to the string once the lock is released.
std::string caFile() {
  std::lock_guard<std::mutex> guard(g_caLock);
  return g_caFile;
}

// "Name: value"; a header with no value is written "Name;", which the transport sends
// empty instead of leaving the header out.
std::string header(const std::string& name, const std::string& value) {
  return value.empty() ? name + ";" : name + ": " + value;
}

SHttpRequest serviceRequest(const std::string& method, const std::string& url, const std::string& contentType,
                            const std::string& apiKey) {
  SHttpRequest r;
  r.method = method;
  r.url = url;
  r.headers = {header("Content-Type", contentType), header("X-API-KEY", apiKey)};
  r.caFile = caFile();
  const long stall = g_stallSeconds.load();
  // Zero or less means no limit was set, and the default applies.
  r.stallTimeoutSeconds = stall > 0 ? stall : kRemoteStallSeconds;
  return r;
}

// The PDF's name without its extension: the last "." that does not begin the name.
std::string stemOf(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  // "a.b.pdf" gives "a.b", while ".pdf" is kept whole so that the stem is not empty.
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

}  // namespace

void g_setRemoteStallSeconds(long seconds) { g_stallSeconds.store(seconds); }

void g_setRemoteCaFile(const std::string& file) {
  std::lock_guard<std::mutex> guard(g_caLock);
  g_caFile = file;
}

// "/out/a.pdf" gives "/out/a.zip", beside the PDF.
std::string g_remoteRequestZip(const std::string& outputName) {
  return g_folderOf(outputName) + stemOf(g_fileNameOf(outputName)) + ".zip";
}

std::string g_remoteReplyZip(const std::string& outputName) { return g_folderOf(outputName) + "response.zip"; }

std::string g_inventoryForPackaging(const std::string& body) {
  // The false turns exceptions off: text that does not parse comes back as a discarded value, and
  // the result is then "", meaning no inventory.
  const nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
  return !parsed.is_discarded() && parsed.is_object() ? body : std::string();
}

bool g_queryRemoteInventory(const SRemoteService& service, std::string& body, std::string& message) {
  body.clear();
  message.clear();
  // Without TLS the query fails with an empty message, as no request was made.
  if (!httpTlsAvailable()) return false;
  SHttpRequest r = serviceRequest("GET", service.url + service.apiInventory, "application/json", service.apiKey);
  r.maxReplyBytes = kMaxRemoteInventoryBytes;
  SHttpReply reply;
  if (!httpRequest(r, reply, message)) return false;
  body = std::move(reply.body);
  return true;
}

SRemoteOutcome g_readRemoteReply(const std::string& url, const std::string& body, const std::string& replyZip,
                                 const std::string& outputFolder, std::uint64_t maxUnpackedBytes) {
  SRemoteOutcome out;
  if (body.empty()) return out;
  // A ZIP starts with "PK", so a leading brace marks a JSON error reply; whatever it says, the
  // outcome is not a success.
  if (body.front() == '{') {
    const nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
      out.message = url + " - the service's error reply is not valid JSON";
      return out;
    }
    // Stays at 200 when "statusCode" is missing, not an integer or beyond 32 bits, just as the
    // type stays "?" when the reply names none.
    int status = 200;
    if (auto it = parsed.find("statusCode"); it != parsed.end() && it->is_number_integer()) {
      const auto code = it->get<std::int64_t>();
      if (code >= INT32_MIN && code <= INT32_MAX) status = static_cast<int>(code);
    }
    std::string type = "?";
    if (auto e = parsed.find("error"); e != parsed.end() && e->is_object())
      if (auto t = e->find("type"); t != e->end() && t->is_string()) type = t->get<std::string>();
    out.message = strFormat("%s - StatusCode: %d (%s)", url, status, type);
    return out;
  }
  // The reply is written to disk first because the check and the unpacking below work on a file.
  if (!createFolders(outputFolder) || !writeFileReplacing(replyZip, body)) {
    out.message = "The reply cannot be saved as '" + replyZip + "'";
    return out;
  }
  try {
    checkZipReadable(replyZip);
    SUnzipLimits limits;
    limits.maxMembers = kMaxRemoteReplyMembers;
    limits.maxTotalBytes = maxUnpackedBytes;
    // The callback writes into out by reference, so the first warning is at hand for the message
    // if unpacking ends incomplete.
    limits.onWarning = [&out](const std::string& text) { out.warnings.push_back(text); };
    out.success = extractZipSafely(replyZip, outputFolder, limits);
    if (!out.success) {
      out.message = "The reply of " + url + " was not unpacked whole";
      if (!out.warnings.empty()) out.message += ": " + out.warnings.front();
    }
  } catch (const std::exception& e) {
    // An exception can come from the check or midway through unpacking; both end as a failure with
    // the exception's text.
    out.success = false;
    out.message = e.what();
  }
  return out;
}

SRemoteOutcome g_postRemoteRequest(const SRemoteService& service, const std::string& requestZip,
                                   const std::string& session, bool sendSession, const std::string& outputName) {
  SRemoteOutcome out;
  if (!fileExists(requestZip) || !httpTlsAvailable()) return out;
  SHttpRequest r = serviceRequest("POST", service.url + service.apiExtract, "application/zip", service.apiKey);
  // An empty session still sends the header, only without a value.
  if (sendSession) r.headers.push_back(header("Session", session));
  r.headers.push_back("Content-Disposition: attachment; filename=\"request.zip\"");
  r.bodyFile = requestZip;
  r.maxReplyBytes = kMaxRemoteReplyBytes;
  SHttpReply reply;
  if (!httpRequest(r, reply, out.message)) return out;
  return g_readRemoteReply(service.url, reply.body, g_remoteReplyZip(outputName), g_folderOf(outputName));
}

SRemoteOutcome g_runRemoteRequest(const SRemoteService& service, TLibPac* pac, const std::string& document,
                                  const std::string& outputName, bool useCache) {
  SRemoteOutcome out;
  const std::string requestZip = g_remoteRequestZip(outputName);
  std::string inventory, session;
  if (useCache) {
    std::string body;
    // With the cache in use a failed inventory query ends the run before anything is packed,
    // keeping the query's message.
    if (!g_queryRemoteInventory(service, body, out.message)) return out;
    inventory = g_inventoryForPackaging(body);
  }
  if (!pac) return out;
  // Clears the files of an earlier run first, so that the request holds this document only.
  pac->ResetXmlFiles();
  // A session hash is made only for a usable inventory; otherwise both stay empty and packing goes
  // on without them.
  if (!inventory.empty()) session = pac->GenerateSessionHash();
  pac->AddXmlFile(document);
  pac->ProcessXmlFiles(requestZip, session, inventory);
  const bool packed = pac->Compress(requestZip, session);
  // Runs before the result is looked at, so the library's resources are reset after a failed
  // packing too.
  pac->ResetResources();
  if (!packed) return out;
  out = g_postRemoteRequest(service, requestZip, session, useCache, outputName);
  // The request ZIP goes whether or not the post worked, but the reply ZIP is removed only after a
  // success and otherwise stays in the output folder.
  removeFile(requestZip);
  if (out.success) {
    const std::string replyZip = g_remoteReplyZip(outputName);
    if (fileExists(replyZip)) removeFile(replyZip);
  }
  return out;
}

// Takes the text from "Morvik " through the first "]": "[Morvik 3]" gives "Morvik 3]". A bracket
// missing or standing before the name gives "".
std::string g_remoteVersionText(const std::string& body) {
  const std::size_t start = body.find("Morvik ");
  const std::size_t close = body.find(']');
  if (start == std::string::npos || close == std::string::npos || close < start) return "";
  return body.substr(start, close - start + 1);
}

std::string g_remoteVersionUrl(const std::string& url) {
  // Either kind of slash at the end counts, so no second one is added before "version".
  const bool separated = !url.empty() && (url.back() == '/' || url.back() == '\\');
  return url + (separated ? "" : "/") + "version";
}

std::string g_remoteVersion(const std::string& url, const std::string& apiKey) {
  if (!httpTlsAvailable()) return "";
  SHttpRequest r = serviceRequest("GET", g_remoteVersionUrl(url), "application/json", apiKey);
  // A connection test has someone waiting for its box, so both the connection and the whole
  // exchange are limited.
  r.totalTimeoutSeconds = kConnectionTestSeconds;
  r.connectTimeoutSeconds = kConnectionTestSeconds;
  r.maxReplyBytes = 1 << 20;
  SHttpReply reply;
  std::string error;
  if (!httpRequest(r, reply, error)) return "";
  return g_remoteVersionText(reply.body);
}

void g_testRemoteConnection(const std::string& url, const std::string& apiKey) {
  // An empty version covers every failure alike: no TLS, no answer, or an answer without the
  // version text.
  const std::string version = g_remoteVersion(url, apiKey);
  if (!version.empty())
    g_messageBox(EBoxIcon::Information, "Remote Connection", version);
  else
    g_messageBox(EBoxIcon::Warning, "Remote Connection", "Connection failed");
}
