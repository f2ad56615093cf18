// morvik-service: a small HTTP service that formats the documents of a request ZIP.
#include <httplib.h>
#include <signal.h>

#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "outside/service/options.h"
#include "outside/service/service.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  SServiceOptions options;
  std::string error;
  if (!parseServiceOptions(args, options, error)) {
    std::fprintf(stderr, "morvik-service: %s\nTry 'morvik-service --help' for more information.\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(serviceUsage().c_str(), stdout);
    return 0;
  }
  // Termination is awaited on a thread of its own: stopping the server is no work for a
  // signal handler.
  sigset_t stops;
  sigemptyset(&stops);
  sigaddset(&stops, SIGINT);
  sigaddset(&stops, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stops, nullptr);

  TMorvikService service(options);
  if (!service.open(error)) {
    std::fprintf(stderr, "morvik-service: %s\n", error.c_str());
    return 1;
  }
  const bool https = !options.certFile.empty();
  std::unique_ptr<httplib::Server> server;
  if (https) {
    auto secure = std::make_unique<httplib::SSLServer>(options.certFile.c_str(), options.certKeyFile.c_str());
    if (!secure->is_valid()) {
      std::fprintf(stderr, "morvik-service: the certificate or its key cannot be used\n");
      return 1;
    }
    server = std::move(secure);
  } else {
    server = std::make_unique<httplib::Server>();
  }
  service.install(*server);
  int port = options.port;
  if (port == 0) {
    port = server->bind_to_any_port(options.address.c_str());
  } else if (!server->bind_to_port(options.address.c_str(), port)) {
    port = -1;
  }
  if (port <= 0) {
    std::fprintf(stderr, "morvik-service: cannot listen on %s:%d\n", options.address.c_str(), options.port);
    return 1;
  }
  std::printf("morvik-service: listening on %s://%s:%d\n", https ? "https" : "http", options.address.c_str(), port);
  std::fflush(stdout);
  std::thread stopper([&server, stops] {
    int signal = 0;
    sigwait(&stops, &signal);
    server->stop();
  });
  stopper.detach();
  const bool served = server->listen_after_bind();
  TMorvikService::log("stopped");
  return served ? 0 : 1;
}
