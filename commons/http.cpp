/*
 * Performs HTTP transfers through a libcurl that is opened with dlopen on first use. httpGet and
 * httpRequest take the shared function table from curl(), stop if its error is set, wrap a new
 * easy handle in CurlHandle, set the options and run one blocking transfer, during which
 * appendBody fills the result under a byte cap. httpGet also checks each address in
 * openCheckedSocket and fails on a status outside 200 to 299; httpRequest streams its body through
 * readBody and hands any status on. The callbacks leave their reasons in small structs, which are
 * read before libcurl's result code.
 */
#include "commons/http.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <sys/socket.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "commons/pathpolicy.h"

namespace {

// libcurl and the thirty libraries it needs are loaded at the first download, not at
// start-up: binding them costs every run of the formatter about half its start-up, and
// most documents download nothing.
constexpr const char* kCurlLibrary = "libcurl.so.4";

// Entry points resolved at run time. The signatures must match libcurl's own, since bind casts the
// address without a check, and the pointers may be called only while error is empty.
struct SCurl {
  CURLcode (*globalInit)(long) = nullptr;
  CURL* (*easyInit)() = nullptr;
  void (*easyCleanup)(CURL*) = nullptr;
  CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*easyPerform)(CURL*) = nullptr;
  const char* (*easyStrerror)(CURLcode) = nullptr;
  CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
  curl_slist* (*slistAppend)(curl_slist*, const char*) = nullptr;
  void (*slistFreeAll)(curl_slist*) = nullptr;
  curl_version_info_data* (*versionInfo)(CURLversion) = nullptr;
  bool tls = false;  // the TLS back-end initialised
  std::string error;  // why it could not be loaded; empty when it was
};

// F is deduced from the field, so the symbol gets that field's type. A missing symbol gives false
// and ends the && chain in curl().
template <class F>
bool bind(void* lib, const char* name, F& f) {
  f = reinterpret_cast<F>(dlsym(lib, name));
  return f != nullptr;
}

// Loaded once and kept for the life of the process.
const SCurl& curl() {
  static SCurl c;
  static std::once_flag once;
  // A failure is final as well: the lambda returns normally after setting error, so it is not run
  // again and later callers get the same message.
  std::call_once(once, [] {
    // RTLD_NOW resolves the library's symbols here, so a missing dependency shows up as a load
    // error and not in the middle of a transfer; RTLD_LOCAL keeps its symbols out of the lookup of
    // other libraries.
    void* lib = dlopen(kCurlLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
      const char* why = dlerror();
      c.error = std::string("cannot load ") + kCurlLibrary + (why ? std::string(": ") + why : std::string());
      return;
    }
    if (!(bind(lib, "curl_global_init", c.globalInit) && bind(lib, "curl_easy_init", c.easyInit) &&
          bind(lib, "curl_easy_cleanup", c.easyCleanup) && bind(lib, "curl_easy_setopt", c.easySetopt) &&
          bind(lib, "curl_easy_perform", c.easyPerform) && bind(lib, "curl_easy_strerror", c.easyStrerror) &&
          bind(lib, "curl_easy_getinfo", c.easyGetinfo) && bind(lib, "curl_slist_append", c.slistAppend) &&
          bind(lib, "curl_slist_free_all", c.slistFreeAll) && bind(lib, "curl_version_info", c.versionInfo))) {
      c.error = std::string(kCurlLibrary) + " lacks a function it should have";
      return;
    }
    // Global initialisation must come before the first easy handle; inside call_once it cannot run
    // twice or race with another thread.
    if (c.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      c.error = std::string(kCurlLibrary) + " cannot be initialised";
      return;
    }
    const curl_version_info_data* info = c.versionInfo(CURLVERSION_NOW);
    c.tls = info && (info->features & CURL_VERSION_SSL) != 0;
  });
  return c;
}

// Limits for httpGet alone; httpRequest takes its time-outs from the request and follows no
// redirects.
constexpr long kConnectTimeoutSeconds = 15;
constexpr long kTotalTimeoutSeconds = 120;
constexpr long kMaxRedirects = 10;
constexpr const char* kProtocols = "http,https,ftp";

// The target of appendBody. tooLarge is needed because libcurl reports a stop at the cap and a
// failed append with the same write error.
struct SBody {
  std::string* text;
  std::uint64_t maxBytes;
  bool tooLarge = false;
};

// Runs inside libcurl's C frames: nothing may be thrown from here. Answering less than
// was offered stops the transfer.
std::size_t appendBody(char* ptr, std::size_t size, std::size_t nmemb, void* userdata) noexcept {
  auto* body = static_cast<SBody*>(userdata);
  const std::size_t n = size * nmemb;
  // The first test keeps maxBytes - n from wrapping around. With a cap of 100 and 90 bytes stored,
  // a block of 10 passes (90 > 90 is false) and one of 11 is refused (90 > 89).
  if (n > body->maxBytes || body->text->size() > body->maxBytes - n) {
    body->tooLarge = true;
    return 0;
  }
  try {
    // Running out of memory also stops the transfer, but tooLarge stays false, so the caller
    // reports libcurl's message and not the size limit.
    body->text->append(ptr, n);
  } catch (...) {
    return 0;
  }
  return n;
}

// Lets httpGet name the refusal, which libcurl itself would report only as a failed connection.
struct SGuard {
  bool refused = false;
};

// Every connection, after name resolution and on every redirect, is checked on the
// address it goes to.
curl_socket_t openCheckedSocket(void* clientp, curlsocktype, curl_sockaddr* address) noexcept {
  if (!addressAllowed(&address->addr)) {
    static_cast<SGuard*>(clientp)->refused = true;
    return CURL_SOCKET_BAD;
  }
  // SOCK_CLOEXEC keeps the descriptor from leaking into programs this process starts. A failing
  // socket() returns -1, which is CURL_SOCKET_BAD.
  return ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

// Owns one easy handle and releases it on every return path. c has to be declared before h,
// because h is initialised through it; h is null when no handle could be made.
struct CurlHandle {
  const SCurl& c;
  CURL* h = c.easyInit();
  ~CurlHandle() {
    if (h) c.easyCleanup(h);
  }
};

}  // namespace

// The downloads switch is tested before curl(), so a refused download does not load the library.
// Whenever this returns false, body is empty.
bool httpGet(const std::string& url, std::string& body, std::string& error, std::uint64_t maxBytes) {
  body.clear();
  error.clear();
  if (!downloadsAllowed()) {
    error = "Download of '" + url + "' refused: downloads are off";
    return false;
  }
  const SCurl& c = curl();
  if (!c.error.empty()) {
    error = "Download of '" + url + "' failed: " + c.error;
    return false;
  }
  CurlHandle transfer{c};
  if (!transfer.h) {
    error = "Download of '" + url + "' failed: cannot create a transfer";
    return false;
  }
  // libcurl writes its detailed message here during the transfer; the leading zero marks that none
  // was given.
  char message[CURL_ERROR_SIZE] = {0};
  CURL* h = transfer.h;
  // easySetopt is variadic and converts nothing: numeric options must really be long, hence 1L and
  // the long constants.
  c.easySetopt(h, CURLOPT_URL, url.c_str());
  c.easySetopt(h, CURLOPT_PROTOCOLS_STR, kProtocols);
  // Redirects get the same list as the first address, so an answer cannot lead the transfer to
  // another scheme such as file.
  c.easySetopt(h, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
  c.easySetopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  c.easySetopt(h, CURLOPT_MAXREDIRS, kMaxRedirects);
  c.easySetopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  // 2 also matches the certificate's host name; the peer check alone would accept a valid
  // certificate issued for another host.
  c.easySetopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  c.easySetopt(h, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
  c.easySetopt(h, CURLOPT_TIMEOUT, kTotalTimeoutSeconds);
  c.easySetopt(h, CURLOPT_NOSIGNAL, 1L);  // no alarm signals in a threaded process
  c.easySetopt(h, CURLOPT_ERRORBUFFER, message);
  SBody sink{&body, maxBytes};
  c.easySetopt(h, CURLOPT_WRITEFUNCTION, appendBody);
  c.easySetopt(h, CURLOPT_WRITEDATA, &sink);
  // Refused at once when the server announces the size; counted while it arrives otherwise.
  if (maxBytes < static_cast<std::uint64_t>(INT64_MAX))
    c.easySetopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
  c.easySetopt(h, CURLOPT_USERAGENT, "Morvik");
  SGuard guard;
  c.easySetopt(h, CURLOPT_OPENSOCKETFUNCTION, openCheckedSocket);
  c.easySetopt(h, CURLOPT_OPENSOCKETDATA, &guard);

  CURLcode rc = c.easyPerform(h);
  // Tested before rc: one refused address fails the download, whatever libcurl went on to do with
  // other addresses of the host.
  if (guard.refused) {
    error = "Download of '" + url + "' refused: the address is not public";
    body.clear();
    return false;
  }
  // Two ways to the same message: appendBody counted past the cap, or libcurl saw an announced
  // size above it.
  if (sink.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
    error = "Download of '" + url + "' failed: larger than the limit of " + std::to_string(maxBytes) + " bytes";
    body.clear();
    return false;
  }
  if (rc != CURLE_OK) {
    error = "Download of '" + url + "' failed: " + (message[0] ? std::string(message) : c.easyStrerror(rc));
    body.clear();
    return false;
  }
  long status = 0;
  c.easyGetinfo(h, CURLINFO_RESPONSE_CODE, &status);
  // An HTTP error such as 404 still ends with CURLE_OK, so the status needs its own test. After
  // redirects it is that of the last answer.
  if (status < 200 || status > 299) {
    error = "Download of '" + url + "' failed: status " + std::to_string(status);
    body.clear();
    return false;
  }
  return true;
}

namespace {

constexpr const char* kRequestProtocols = "http,https";

// Borrows the file, which SFileClose closes. failed tells a read error apart from other reasons
// for an aborted transfer.
struct SBodySource {
  std::FILE* file = nullptr;
  bool failed = false;
};

std::size_t readBody(char* buffer, std::size_t size, std::size_t nitems, void* userdata) noexcept {
  auto* source = static_cast<SBodySource*>(userdata);
  const std::size_t n = std::fread(buffer, 1, size * nitems, source->file);
  // Returning 0 means the end of the body to libcurl, so a read error has to abort explicitly.
  if (n == 0 && std::ferror(source->file)) {
    source->failed = true;
    return CURL_READFUNC_ABORT;
  }
  return n;
}

// Owns the header list. libcurl keeps only the pointer, so this object must outlive the transfer.
struct SHeaderList {
  const SCurl& c;
  curl_slist* list = nullptr;
  ~SHeaderList() {
    if (list) c.slistFreeAll(list);
  }
  bool add(const std::string& line) {
    // A failed append returns null and leaves the old list intact; list is replaced only on
    // success, so the destructor can still free it.
    curl_slist* next = c.slistAppend(list, line.c_str());
    if (!next) return false;
    list = next;
    return true;
  }
};

struct SFileClose {
  std::FILE* f;
  ~SFileClose() {
    if (f) std::fclose(f);
  }
};

}  // namespace

// Loads and initialises libcurl if nothing has done so yet, so the first call may be slow.
bool httpTlsAvailable() {
  const SCurl& c = curl();
  return c.error.empty() && c.tls;
}

// source, headers, message and sink are locals that libcurl points into, so they must stay alive
// until easyPerform returns. On failure reply keeps status 0 and an empty body.
bool httpRequest(const SHttpRequest& request, SHttpReply& reply, std::string& error) {
  reply = SHttpReply{};
  error.clear();
  const SCurl& c = curl();
  if (!c.error.empty()) {
    error = c.error;
    return false;
  }
  CurlHandle transfer{c};
  if (!transfer.h) {
    error = "cannot create a transfer";
    return false;
  }
  CURL* h = transfer.h;
  SBodySource source;
  SFileClose closer{nullptr};
  curl_off_t bodySize = 0;
  if (!request.bodyFile.empty()) {
    source.file = std::fopen(request.bodyFile.c_str(), "rb");
    closer.f = source.file;
    if (!source.file) {
      error = "cannot read '" + request.bodyFile + "': " + std::strerror(errno);
      return false;
    }
    struct stat st {};
    // The open file is examined, not its path, so the size belongs to the bytes that will be read.
    // Folders, which fopen may open for reading, and pipes, which have no fixed size, are turned
    // away.
    if (::fstat(::fileno(source.file), &st) != 0 || !S_ISREG(st.st_mode)) {
      error = "cannot read '" + request.bodyFile + "': not a file";
      return false;
    }
    bodySize = static_cast<curl_off_t>(st.st_size);
  }
  SHeaderList headers{c};
  for (const std::string& line : request.headers) {
    if (!headers.add(line)) {
      error = "cannot set the request's headers";
      return false;
    }
  }
  // The body is sent at once, not after a "100 Continue" that some services never answer.
  if (!request.bodyFile.empty() && !headers.add("Expect:")) {
    error = "cannot set the request's headers";
    return false;
  }

  char message[CURL_ERROR_SIZE] = {0};
  c.easySetopt(h, CURLOPT_URL, request.url.c_str());
  c.easySetopt(h, CURLOPT_PROTOCOLS_STR, kRequestProtocols);
  c.easySetopt(h, CURLOPT_FOLLOWLOCATION, 0L);
  c.easySetopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  c.easySetopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!request.caFile.empty()) c.easySetopt(h, CURLOPT_CAINFO, request.caFile.c_str());
  c.easySetopt(h, CURLOPT_CONNECTTIMEOUT, request.connectTimeoutSeconds);
  if (request.totalTimeoutSeconds > 0) c.easySetopt(h, CURLOPT_TIMEOUT, request.totalTimeoutSeconds);
  if (request.stallTimeoutSeconds > 0) {
    // Fewer than 1 byte per second over the stall time ends the transfer; a slow one that keeps
    // moving goes on.
    c.easySetopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    c.easySetopt(h, CURLOPT_LOW_SPEED_TIME, request.stallTimeoutSeconds);
  }
  c.easySetopt(h, CURLOPT_NOSIGNAL, 1L);
  c.easySetopt(h, CURLOPT_ERRORBUFFER, message);
  c.easySetopt(h, CURLOPT_USERAGENT, "Morvik");
  if (headers.list) c.easySetopt(h, CURLOPT_HTTPHEADER, headers.list);
  if (request.method == "GET") {
    c.easySetopt(h, CURLOPT_HTTPGET, 1L);
  } else if (request.method == "POST") {
    c.easySetopt(h, CURLOPT_POST, 1L);
  } else {
    // This replaces only the method's name; the kind of transfer is chosen by the other options.
    c.easySetopt(h, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  }
  // With GET a body file has been opened and checked above but is not sent.
  if (source.file && request.method != "GET") {
    // Another method with a body is sent as a POST under that method's name.
    if (request.method != "POST") c.easySetopt(h, CURLOPT_POST, 1L);
    c.easySetopt(h, CURLOPT_READFUNCTION, readBody);
    c.easySetopt(h, CURLOPT_READDATA, &source);
    // The size found by fstat is announced to the server, so it must match what readBody delivers.
    c.easySetopt(h, CURLOPT_POSTFIELDSIZE_LARGE, bodySize);
  }
  SBody sink{&reply.body, request.maxReplyBytes};
  c.easySetopt(h, CURLOPT_WRITEFUNCTION, appendBody);
  c.easySetopt(h, CURLOPT_WRITEDATA, &sink);
  // curl_off_t is signed, so a cap from INT64_MAX upwards cannot be passed on; then appendBody
  // alone enforces it.
  if (request.maxReplyBytes < static_cast<std::uint64_t>(INT64_MAX))
    c.easySetopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxReplyBytes));

  const CURLcode rc = c.easyPerform(h);
  if (sink.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
    error = "the answer of '" + request.url + "' is larger than the limit of " +
            std::to_string(request.maxReplyBytes) + " bytes";
    reply.body.clear();
    return false;
  }
  // Tested before rc, which would only say that a callback aborted the transfer.
  if (source.failed) {
    error = "reading '" + request.bodyFile + "' failed";
    reply.body.clear();
    return false;
  }
  if (rc != CURLE_OK) {
    error = message[0] ? std::string(message) : std::string(c.easyStrerror(rc));
    reply.body.clear();
    return false;
  }
  c.easyGetinfo(h, CURLINFO_RESPONSE_CODE, &reply.status);
  return true;
}
