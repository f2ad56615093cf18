#pragma once
// morvik-service of the output folder run as a child process for a test: started with
// its options, its address read from the line it prints, its log kept in a file, and
// stopped when the object goes.
#include <sys/types.h>

#include <string>
#include <vector>

class TServiceProcess {
public:
  TServiceProcess() = default;
  ~TServiceProcess() { stop(); }
  TServiceProcess(const TServiceProcess&) = delete;
  TServiceProcess& operator=(const TServiceProcess&) = delete;

  // Starts the program with the options (port 0 is added) and the key in its environment
  // variable; waits for its address. False when it did not start or printed none.
  bool start(const std::string& program, const std::vector<std::string>& options, const std::string& key,
             const std::string& logFile);
  // Ends it (SIGTERM) and waits; answers its exit code, -1 when it was killed or none ran.
  int stop();
  bool running() const { return pid_ > 0; }
  // "http://127.0.0.1:<port>" (or https) as the service printed it.
  const std::string& url() const { return url_; }
  int port() const { return port_; }

private:
  pid_t pid_ = -1;
  std::string url_;
  int port_ = -1;
};

// Lays out a service home in the folder (with "/"): its fonts folder and the build's
// document schema. Answers the folder.
std::string makeServiceHome(const std::string& folder);
