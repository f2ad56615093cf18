#pragma once
// The formatting service: its libraries, its package home, and the handlers of its three
// endpoints. Requests are formatted one at a time, each in a fresh folder of its own.
#include <mutex>
#include <string>

#include "commons/platform.h"
#include "outside/morvik/pdflibrary.h"
#include "outside/service/options.h"
#include "outside/service/request.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

class TMorvikService {
public:
  explicit TMorvikService(SServiceOptions options);
  // Makes the home whole and loads the libraries; false with the reason.
  bool open(std::string& error);
  void install(httplib::Server& server);
  // "Morvik " + major version + " [" + build + "]".
  static std::string versionText();
  // One line on standard error, with the time.
  static void log(const std::string& text);

private:
  struct SReply {
    int status = 200;
    std::string body;
    std::string contentType;
  };
  SReply inventory();
  SReply extract(const std::string& body);
  SReply formatRequest(const std::string& root, const std::string& body);
  static SReply failure(const SServiceError& error);

  SServiceOptions o_;
  std::string home_;
  TPdfLibrary pdf_;
  TDynLib pac_;
  bool (*pacExtract_)(const char*, const char*) = nullptr;
  std::mutex requestLock_;
};
