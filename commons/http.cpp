#include "commons/http.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <cstdint>
#include <mutex>

namespace {

// libcurl and the thirty libraries it needs are loaded at the first download, not at
// start-up: binding them costs every run of the formatter about half its start-up, and
// most documents download nothing.
constexpr const char* kCurlLibrary = "libcurl.so.4";

struct SCurl {
  CURLcode (*globalInit)(long) = nullptr;
  CURL* (*easyInit)() = nullptr;
  void (*easyCleanup)(CURL*) = nullptr;
  CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*easyPerform)(CURL*) = nullptr;
  const char* (*easyStrerror)(CURLcode) = nullptr;
  CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
  std::string error;  // why it could not be loaded; empty when it was
};

template <class F>
bool bind(void* lib, const char* name, F& f) {
  f = reinterpret_cast<F>(dlsym(lib, name));
  return f != nullptr;
}

// Loaded once and kept for the life of the process.
const SCurl& curl() {
  static SCurl c;
  static std::once_flag once;
  std::call_once(once, [] {
    void* lib = dlopen(kCurlLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
      const char* why = dlerror();
      c.error = std::string("cannot load ") + kCurlLibrary + (why ? std::string(": ") + why : std::string());
      return;
    }
    if (!(bind(lib, "curl_global_init", c.globalInit) && bind(lib, "curl_easy_init", c.easyInit) &&
          bind(lib, "curl_easy_cleanup", c.easyCleanup) && bind(lib, "curl_easy_setopt", c.easySetopt) &&
          bind(lib, "curl_easy_perform", c.easyPerform) && bind(lib, "curl_easy_strerror", c.easyStrerror) &&
          bind(lib, "curl_easy_getinfo", c.easyGetinfo))) {
      c.error = std::string(kCurlLibrary) + " lacks a function it should have";
      return;
    }
    c.globalInit(CURL_GLOBAL_DEFAULT);
  });
  return c;
}

constexpr long kConnectTimeoutSeconds = 15;
constexpr long kTotalTimeoutSeconds = 120;
constexpr long kMaxRedirects = 10;
constexpr const char* kProtocols = "http,https,ftp";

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
  if (n > body->maxBytes || body->text->size() > body->maxBytes - n) {
    body->tooLarge = true;
    return 0;
  }
  try {
    body->text->append(ptr, n);
  } catch (...) {
    return 0;
  }
  return n;
}

struct CurlHandle {
  const SCurl& c;
  CURL* h = c.easyInit();
  ~CurlHandle() {
    if (h) c.easyCleanup(h);
  }
};

}  // namespace

bool httpGet(const std::string& url, std::string& body, std::string& error, std::uint64_t maxBytes) {
  body.clear();
  error.clear();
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
  char message[CURL_ERROR_SIZE] = {0};
  CURL* h = transfer.h;
  c.easySetopt(h, CURLOPT_URL, url.c_str());
  c.easySetopt(h, CURLOPT_PROTOCOLS_STR, kProtocols);
  c.easySetopt(h, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
  c.easySetopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  c.easySetopt(h, CURLOPT_MAXREDIRS, kMaxRedirects);
  c.easySetopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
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

  CURLcode rc = c.easyPerform(h);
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
  if (status < 200 || status > 299) {
    error = "Download of '" + url + "' failed: status " + std::to_string(status);
    body.clear();
    return false;
  }
  return true;
}
