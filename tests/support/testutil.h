#pragma once
// Small fixtures shared by the tests.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <thread>

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }  // ends in "/"
  std::string operator/(const std::string& rel) const { return path_ + rel; }
  // Writes a file (creating parent folders) and returns its full path.
  std::string write(const std::string& rel, const std::string& content) const;
  std::string mkdir(const std::string& rel) const;  // returns the folder with "/"

private:
  std::string path_;
};

// Sets or unsets an environment variable for a scope and restores it afterwards.
class EnvGuard {
public:
  EnvGuard(const char* name, const char* value);  // value null: unset
  ~EnvGuard();
  EnvGuard(const EnvGuard&) = delete;
  EnvGuard& operator=(const EnvGuard&) = delete;

private:
  std::string name_;
  std::string old_;
  bool had_;
};

std::string readFile(const std::string& path);

// The threads the test process runs now.
std::size_t threadsOfThisProcess();

// Whether a write replaced the existing file at path as a whole (a new file renamed over
// it) rather than rewriting it in place: a hard link made before the write keeps the old
// bytes only in the first case. The link is removed again.
bool replacesWhole(const std::string& path, const std::function<void()>& write);

namespace httplib { class Server; }

// An HTTP server on 127.0.0.1 and a port the system picks, running on its own thread
// for the life of the object. Register handlers on server() before start().
class LoopbackServer {
public:
  LoopbackServer();
  ~LoopbackServer();
  httplib::Server& server() { return *server_; }
  void start();  // binds and waits until the server accepts
  int port() const { return port_; }
  std::string url(const std::string& path) const;  // "http://127.0.0.1:<port>" + path
  int hits(const std::string& path) const;          // requests seen for a path

private:
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = -1;
  struct Counter;
  std::shared_ptr<Counter> counter_;
};
