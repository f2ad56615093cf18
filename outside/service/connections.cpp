#include "outside/service/connections.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

// The socket the listening thread accepted last. The server hands every connection to
// the queue on the thread that accepted it, right after accept(), and tells the queue
// nothing else about it: the queue learns the socket here.
thread_local int t_accepted = -1;

}  // namespace

// Stands in for the C library's accept() in this program: the same call, and the socket
// remembered. Exported, so that the server's library binds to it.
extern "C" __attribute__((visibility("default"))) int accept(int fd, sockaddr* address, socklen_t* length) {
  // The server listens with a backlog of five: a burst of clients beyond it would wait
  // for their connection to be retried. The waiting bound is the queue's, not the kernel's.
  static std::atomic<int> widened{-1};
  if (widened.exchange(fd) != fd) ::listen(fd, SOMAXCONN);
  const int s = ::accept4(fd, address, length, SOCK_CLOEXEC);
  t_accepted = s;
  return s;
}

struct TServiceQueue::SConnection {
  int fd = -1;  // a duplicate of the server's socket: its number stays ours until we close it
  std::chrono::steady_clock::time_point deadline;
  bool read = false;
  bool expired = false;
  ~SConnection() {
    if (fd >= 0) ::close(fd);
  }
};

thread_local TServiceQueue* TServiceQueue::currentQueue_ = nullptr;
thread_local TServiceQueue::SConnection* TServiceQueue::current_ = nullptr;

TServiceQueue::TServiceQueue(std::size_t workers, std::size_t maxWaiting, std::chrono::milliseconds deadline,
                             bool plainText)
    : maxInSystem_(std::max<std::size_t>(workers, 1) + maxWaiting), deadline_(deadline), plainText_(plainText) {
  for (std::size_t i = 0; i < std::max<std::size_t>(workers, 1); ++i) workers_.emplace_back([this] { work(); });
  watcher_ = std::thread([this] { watch(); });
}

TServiceQueue::~TServiceQueue() { shutdown(); }

void TServiceQueue::enqueue(std::function<void()> fn) {
  STask task{std::move(fn), std::make_shared<SConnection>()};
  if (t_accepted >= 0) task.connection->fd = ::fcntl(t_accepted, F_DUPFD_CLOEXEC, 0);
  t_accepted = -1;
  {
    std::lock_guard<std::mutex> guard(lock_);
    if (!stopping_ && running_ + waiting_.size() < maxInSystem_) {
      waiting_.push_back(std::move(task));
      ready_.notify_one();
      return;
    }
  }
  refuse(task);
}

// The reply goes out in plain HTTP only: on a TLS connection it would be noise.
void TServiceQueue::answerAndClose(int fd, const char* reply, std::size_t length) const {
  if (fd < 0) return;
  // Never waits: a client that reads nothing loses only the answer.
  if (plainText_) {
    [[maybe_unused]] const ssize_t sent = ::send(fd, reply, length, MSG_DONTWAIT | MSG_NOSIGNAL);
  }
  ::shutdown(fd, SHUT_RDWR);
}

// Over the bound: a short answer, the connection ended, and the server's own handling
// of it, which finds it closed at once and frees it. (Without the socket, that handling
// runs here in full: the bound still holds, at the listening thread's cost.)
void TServiceQueue::refuse(STask& task) {
  static const char kBusy[] =
      "HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json\r\nConnection: close\r\n"
      "Content-Length: 56\r\n\r\n{\"statusCode\":503,\"error\":{\"type\":\"ServiceUnavailable\"}}";
  answerAndClose(task.connection->fd, kBusy, sizeof kBusy - 1);
  if (task.fn) task.fn();
}

void TServiceQueue::shutdown() {
  {
    std::lock_guard<std::mutex> guard(lock_);
    if (stopping_ && workers_.empty()) return;
    stopping_ = true;
  }
  ready_.notify_all();
  watched_.notify_all();
  for (std::thread& t : workers_)
    if (t.joinable()) t.join();
  workers_.clear();
  if (watcher_.joinable()) watcher_.join();
}

void TServiceQueue::work() {
  for (;;) {
    STask task;
    {
      std::unique_lock<std::mutex> guard(lock_);
      ready_.wait(guard, [this] { return stopping_ || !waiting_.empty(); });
      if (waiting_.empty()) return;
      task = std::move(waiting_.front());
      waiting_.pop_front();
      ++running_;
      task.connection->deadline = std::chrono::steady_clock::now() + deadline_;
      if (task.connection->fd >= 0) reading_.push_back(task.connection);
    }
    watched_.notify_all();
    currentQueue_ = this;
    current_ = task.connection.get();
    try {
      task.fn();
    } catch (...) {
    }
    currentQueue_ = nullptr;
    current_ = nullptr;
    std::lock_guard<std::mutex> guard(lock_);
    --running_;
    reading_.erase(std::remove(reading_.begin(), reading_.end(), task.connection), reading_.end());
  }
}

void TServiceQueue::watch() {
  static const char kLate[] =
      "HTTP/1.1 408 Request Timeout\r\nContent-Type: application/json\r\nConnection: close\r\n"
      "Content-Length: 52\r\n\r\n{\"statusCode\":408,\"error\":{\"type\":\"RequestTimeout\"}}";
  std::unique_lock<std::mutex> guard(lock_);
  while (!stopping_) {
    const auto now = std::chrono::steady_clock::now();
    auto next = now + std::chrono::hours(1);
    for (const std::shared_ptr<SConnection>& c : reading_) {
      if (c->read || c->expired) continue;
      if (c->deadline <= now) {
        // The worker is still reading, so nothing else writes: its reads end and it is free.
        c->expired = true;
        answerAndClose(c->fd, kLate, sizeof kLate - 1);
      } else {
        next = std::min(next, c->deadline);
      }
    }
    watched_.wait_until(guard, next);
  }
}

bool TServiceQueue::stopDeadline() {
  if (!currentQueue_) return true;
  std::lock_guard<std::mutex> guard(currentQueue_->lock_);
  current_->read = true;
  return !current_->expired;
}
