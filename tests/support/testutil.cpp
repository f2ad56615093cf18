/*
 * Gives tests scoped resources, namely a temporary folder, an environment variable and a local
 * HTTP server, each undone by its destructor, along with helpers for reading files, counting
 * threads and telling a replaced file from a rewritten one. The server counts requests in a block
 * shared with its handler, under a mutex because requests arrive on other threads.
 */
#include "tests/support/testutil.h"

#include <httplib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <chrono>

namespace fs = std::filesystem;

std::size_t threadsOfThisProcess() {
  std::size_t n = 0;
  // Linux lists one entry per thread here, the calling thread included.
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/task")) ++n;
  return n;
}

TempDir::TempDir() {
  std::string tmpl = (fs::temp_directory_path() / "morvik-test-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in place, so it needs the writable buffer.
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl + "/";
}

TempDir::~TempDir() {
  // With an error code the removal reports failure without throwing, which a destructor must not
  // do.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

std::string TempDir::write(const std::string& rel, const std::string& content) const {
  fs::path p = fs::path(path_) / rel;
  fs::create_directories(p.parent_path());
  std::ofstream f(p, std::ios::binary);
  f << content;
  return p.string();
}

std::string TempDir::mkdir(const std::string& rel) const {
  fs::path p = fs::path(path_) / rel;
  fs::create_directories(p);
  std::string s = p.string();
  if (s.back() != '/') s += '/';
  return s;
}

EnvGuard::EnvGuard(const char* name, const char* value) : name_(name) {
  const char* o = std::getenv(name);
  had_ = o != nullptr;
  // The value is copied because the setenv below may invalidate the pointer.
  if (o) old_ = o;
  if (value)
    setenv(name, value, 1);
  else
    unsetenv(name);
}

EnvGuard::~EnvGuard() {
  // An unset variable and an empty one are told apart, so each comes back as it was.
  if (had_)
    setenv(name_.c_str(), old_.c_str(), 1);
  else
    unsetenv(name_.c_str());
}

// The file must exist and its ".before" name be free, or making the link throws. The write has to
// change the bytes: rewriting the same ones in place would also answer true.
bool replacesWhole(const std::string& path, const std::function<void()>& write) {
  const std::string link = path + ".before";
  const std::string before = readFile(path);
  std::filesystem::create_hard_link(path, link);
  write();
  const bool kept = readFile(link) == before;
  std::filesystem::remove(link);
  return kept;
}

// A file that cannot be opened reads as "", the same as an empty one.
std::string readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

struct LoopbackServer::Counter {
  std::mutex m;
  std::map<std::string, int> hits;
};

LoopbackServer::LoopbackServer()
    : server_(std::make_unique<httplib::Server>()), counter_(std::make_shared<Counter>()) {
  auto c = counter_;
  server_->set_pre_routing_handler([c](const httplib::Request& req, httplib::Response&) {
    std::lock_guard<std::mutex> l(c->m);
    c->hits[req.path]++;
    // Unhandled passes the request on to the registered handlers, so counting does not change the
    // answer.
    return httplib::Server::HandlerResponse::Unhandled;
  });
}

void LoopbackServer::start() {
  // Binding happens on the caller's thread, so the port is known before the server thread starts.
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("cannot bind a loopback port");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // The wait is bounded at 500 sleeps of 2 ms, about one second.
  for (int i = 0; i < 500 && !server_->is_running(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

LoopbackServer::~LoopbackServer() {
  server_->stop();
  // The thread is not joinable if start() was never called.
  if (thread_.joinable()) thread_.join();
}

std::string LoopbackServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int LoopbackServer::hits(const std::string& path) const {
  std::lock_guard<std::mutex> l(counter_->m);
  auto it = counter_->hits.find(path);
  return it == counter_->hits.end() ? 0 : it->second;
}
