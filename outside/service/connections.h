#pragma once
// The connections of the service: a fixed number of workers, a bounded number of
// connections waiting for one (more are answered 503 and closed at once), and a deadline
// for the head and body of each request, after which it is answered 408 and closed.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class TServiceQueue : public httplib::TaskQueue {
public:
  // plainText: refusals may be answered in plain HTTP (no TLS on the connection).
  TServiceQueue(std::size_t workers, std::size_t maxWaiting, std::chrono::milliseconds deadline, bool plainText);
  ~TServiceQueue() override;
  void enqueue(std::function<void()> fn) override;
  void shutdown() override;

  // On a worker, before its request is answered: the deadline no longer applies. False
  // when it passed first: the connection is already answered and closed.
  static bool stopDeadline();

private:
  struct SConnection;
  struct STask {
    std::function<void()> fn;
    std::shared_ptr<SConnection> connection;
  };
  void work();
  void watch();
  void refuse(STask& task);
  void answerAndClose(int fd, const char* reply, std::size_t length) const;

  const std::size_t maxInSystem_;
  const std::chrono::milliseconds deadline_;
  const bool plainText_;
  std::mutex lock_;
  std::condition_variable ready_;    // a task waits, or the queue shuts down
  std::condition_variable watched_;  // the set of deadlines changed
  std::deque<STask> waiting_;
  std::vector<std::shared_ptr<SConnection>> reading_;  // connections whose deadline holds
  std::size_t running_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
  std::thread watcher_;
  // The queue and connection a worker serves, for its handlers.
  static thread_local TServiceQueue* currentQueue_;
  static thread_local SConnection* current_;
};
