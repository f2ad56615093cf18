#include "commons/http.h"

#include <curl/curl.h>

#include <cstdint>
#include <mutex>

namespace {

constexpr long kConnectTimeoutSeconds = 15;
constexpr long kTotalTimeoutSeconds = 120;
constexpr long kMaxRedirects = 10;
constexpr const char* kProtocols = "http,https,ftp";

void globalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct SSink {
  std::string* body;
  std::size_t maxBytes;
  bool tooBig = false;
};

std::size_t appendBody(char* ptr, std::size_t size, std::size_t nmemb, void* userdata) {
  auto* sink = static_cast<SSink*>(userdata);
  const std::size_t n = size * nmemb;
  if (n > sink->maxBytes - sink->body->size()) {
    sink->tooBig = true;
    return 0;  // ends the transfer
  }
  sink->body->append(ptr, n);
  return n;
}

struct CurlHandle {
  CURL* h = curl_easy_init();
  ~CurlHandle() {
    if (h) curl_easy_cleanup(h);
  }
};

}  // namespace

bool httpGet(const std::string& url, std::string& body, std::string& error) {
  bool tooBig = false;
  return httpGet(url, body, error, SIZE_MAX, tooBig);
}

bool httpGet(const std::string& url, std::string& body, std::string& error, std::size_t maxBytes, bool& tooBig) {
  tooBig = false;
  body.clear();
  error.clear();
  globalInit();
  CurlHandle curl;
  if (!curl.h) {
    error = "Download of '" + url + "' failed: cannot create a transfer";
    return false;
  }
  char message[CURL_ERROR_SIZE] = {0};
  CURL* h = curl.h;
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, kProtocols);
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(h, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
  curl_easy_setopt(h, CURLOPT_TIMEOUT, kTotalTimeoutSeconds);
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);  // no alarm signals in a threaded process
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, message);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, appendBody);
  SSink sink{&body, maxBytes};
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(h, CURLOPT_USERAGENT, "Morvik");

  CURLcode rc = curl_easy_perform(h);
  if (rc != CURLE_OK) {
    tooBig = sink.tooBig;
    error = "Download of '" + url + "' failed: " + (message[0] ? std::string(message) : curl_easy_strerror(rc));
    body.clear();
    return false;
  }
  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  if (status < 200 || status > 299) {
    error = "Download of '" + url + "' failed: status " + std::to_string(status);
    body.clear();
    return false;
  }
  return true;
}
