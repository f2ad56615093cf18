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
  CURL* h = curl_easy_init();
  ~CurlHandle() {
    if (h) curl_easy_cleanup(h);
  }
};

}  // namespace

bool httpGet(const std::string& url, std::string& body, std::string& error, std::uint64_t maxBytes) {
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
  SBody sink{&body, maxBytes};
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, appendBody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
  // Refused at once when the server announces the size; counted while it arrives otherwise.
  if (maxBytes < static_cast<std::uint64_t>(INT64_MAX))
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
  curl_easy_setopt(h, CURLOPT_USERAGENT, "Morvik");

  CURLcode rc = curl_easy_perform(h);
  if (sink.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
    error = "Download of '" + url + "' failed: larger than the limit of " + std::to_string(maxBytes) + " bytes";
    body.clear();
    return false;
  }
  if (rc != CURLE_OK) {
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
