/*
 * Tests the two HTTP calls against servers on the loopback address. httpGet fetches a resource: it
 * follows redirects within bounds and treats an error status as a failure. httpRequest sends a
 * method, headers and a body file, and reports the status and body of the answer, redirects and
 * errors included. Both return false with an error text and an empty body when they fail. The
 * fixtures register their routes before the server starts, and the second one keeps the request
 * its echo routes received so that a test can compare it.
 */
#include "commons/http.h"

#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/testutil.h"

using namespace std::string_literals;

class HttpGet : public ::testing::Test {
protected:
  void SetUp() override {
    srv.server().Get("/ok", [](const httplib::Request&, httplib::Response& res) {
      // The s suffix keeps the NUL at the front; as a plain C string the literal would be empty.
      // The NUL and the byte 0xFF would show a body handled as text.
      res.set_content("\x00payload\xFF"s, "application/octet-stream");
    });
    srv.server().Get("/created", [](const httplib::Request&, httplib::Response& res) {
      res.status = 201;
      res.set_content("made", "text/plain");
    });
    srv.server().Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
    srv.server().Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    srv.server().Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file:///etc/hostname");
    });
    // 64 kB, once with its length announced and once in chunks of unknown total.
    srv.server().Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(65536, 'b'), "application/octet-stream");
    });
    srv.server().Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
      // Called again and again with the number of bytes sent so far: 16 pieces of 4096 bytes make
      // 65536, then done() ends the body. As no total is announced, the limit has to be noticed
      // while the bytes arrive.
      res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
        if (offset >= 65536) {
          sink.done();
          return true;
        }
        const std::string piece(4096, 'c');
        return sink.write(piece.data(), piece.size());
      });
    });
    srv.server().Get("/broken", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("server side detail", "text/plain");
    });
    srv.start();
  }
  LoopbackServer srv;
};

TEST_F(HttpGet, FetchesBody) {
  // Both start filled to show that success replaces the body and clears the error.
  std::string body = "stale", error = "stale";
  ASSERT_TRUE(httpGet(srv.url("/ok"), body, error)) << error;
  EXPECT_EQ(body, "\x00payload\xFF"s);
  EXPECT_TRUE(error.empty());
  ASSERT_TRUE(httpGet(srv.url("/created"), body, error)) << error;
  EXPECT_EQ(body, "made");
}

TEST_F(HttpGet, StatusOutsideTwoHundredsFails) {
  struct Case {
    const char* path;
    const char* status;
  } cases[] = {{"/missing", "404"}, {"/broken", "500"}};
  for (const auto& c : cases) {
    std::string body, error;
    EXPECT_FALSE(httpGet(srv.url(c.path), body, error)) << c.path;
    EXPECT_NE(error.find(c.status), std::string::npos) << error;
    EXPECT_TRUE(body.empty()) << c.path;  // an error page is not the resource
  }
}

TEST_F(HttpGet, AnswersBeyondTheSizeLimitFail) {
  for (const char* path : {"/big", "/big-chunked"}) {
    SCOPED_TRACE(path);
    std::string body, error;
    // An answer over the limit is not handed out in part. The length of /big is known from its
    // headers, that of /big-chunked is not.
    EXPECT_FALSE(httpGet(srv.url(path), body, error, 10000));
    EXPECT_NE(error.find("larger than the limit of 10000 bytes"), std::string::npos) << error;
    EXPECT_TRUE(body.empty());
    ASSERT_TRUE(httpGet(srv.url(path), body, error, 65536)) << error;  // exactly the limit is fine
    EXPECT_EQ(body.size(), 65536u);
  }
  EXPECT_GE(kMaxDownloadBytes, 1u << 20);
}

TEST_F(HttpGet, FollowsRedirectsWithinBounds) {
  std::string body, error;
  ASSERT_TRUE(httpGet(srv.url("/moved"), body, error)) << error;
  EXPECT_EQ(body, "\x00payload\xFF"s);

  EXPECT_FALSE(httpGet(srv.url("/loop"), body, error));
  EXPECT_FALSE(error.empty());
  // The route redirects to itself, so without a limit on redirects this call would not end; the
  // counter bounds the requests sent.
  EXPECT_LE(srv.hits("/loop"), 12);

  // A redirect must not lead out of the allowed protocols.
  EXPECT_FALSE(httpGet(srv.url("/to-file"), body, error));
  EXPECT_TRUE(body.empty());
}

TEST_F(HttpGet, RefusedPortFails) {
  // Bind a port without listening on it, so that a connection there is refused.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port; getsockname then reads back which one. The socket
  // stays open during the request so that no other program can take the port and answer.
  addr.sin_port = 0;
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  socklen_t len = sizeof addr;
  ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len), 0);
  const int port = ntohs(addr.sin_port);
  std::string body, error;
  EXPECT_FALSE(httpGet("http://127.0.0.1:" + std::to_string(port) + "/x", body, error));
  EXPECT_FALSE(error.empty());
  ::close(fd);
}

TEST_F(HttpGet, OtherProtocolsAreRefused) {
  TempDir dir;
  // The file exists and can be read, so the refusal comes from the protocol and not from a missing
  // file.
  std::string secret = dir.write("secret.txt", "local file");
  for (const std::string& url : std::vector<std::string>{"file://" + secret, "gopher://127.0.0.1/", "dict://127.0.0.1/x",
                                                           "no-scheme-at-all"}) {
    std::string body, error;
    EXPECT_FALSE(httpGet(url, body, error)) << url;
    EXPECT_TRUE(body.empty()) << url;
    EXPECT_FALSE(error.empty()) << url;
  }
}

TEST_F(HttpGet, ParallelCallsFromThreads) {
  std::vector<std::thread> threads;
  // Ints rather than bools: a vector of bool packs its elements into shared words, and writes from
  // several threads would collide.
  std::vector<int> ok(8, 0);
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([&, i] {
      std::string body, error;
      ok[i] = httpGet(srv.url("/ok"), body, error) && body == "\x00payload\xFF"s;
    });
  for (auto& t : threads) t.join();
  for (int v : ok) EXPECT_EQ(v, 1);
}

// The request of any method: headers of its own, a body streamed from a file, the
// answer of any status in memory under a cap, time-outs, and only http and https.
class HttpRequest : public ::testing::Test {
protected:
  void SetUp() override {
    // The handlers run on the server's threads, so lock guards the copy in seen. The answer is 403
    // because for httpRequest such a status is a result, not a failure.
    srv.server().Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> g(lock);
      seen = req;
      res.status = 403;
      res.set_content("{\"statusCode\": 403}", "application/json");
    });
    srv.server().Put("/echo", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> g(lock);
      seen = req;
      res.set_content("put", "text/plain");
    });
    srv.server().Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(65536, 'b'), "application/octet-stream");
    });
    srv.server().Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/big"); });
    srv.server().Get("/stalls", [](const httplib::Request&, httplib::Response& res) {
      // Longer than the limits of one second that the tests set, with no part of the body sent
      // before.
      std::this_thread::sleep_for(std::chrono::seconds(4));
      res.set_content("late", "text/plain");
    });
    srv.start();
  }
  LoopbackServer srv;
  TempDir dir;
  std::mutex lock;
  httplib::Request seen;
};

TEST_F(HttpRequest, SendsHeadersAndTheFileAndReadsAnyStatus) {
  std::string payload(3 << 20, '\0');  // larger than one read of the body
  // As 7 is odd, i * 7 runs through all 256 byte values, NUL included, before it repeats.
  for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<char>(i * 7);
  SHttpRequest r;
  r.method = "POST";
  r.url = srv.url("/echo");
  r.headers = {"Content-Type: application/zip", "X-API-KEY: k1",
               "Content-Disposition: attachment; filename=\"request.zip\""};
  r.bodyFile = dir.write("body.bin", payload);
  SHttpReply reply;
  std::string error;
  ASSERT_TRUE(httpRequest(r, reply, error)) << error;
  EXPECT_EQ(reply.status, 403);
  EXPECT_EQ(reply.body, "{\"statusCode\": 403}");
  // The handler's thread wrote seen, so it is read under the same lock.
  std::lock_guard<std::mutex> g(lock);
  EXPECT_EQ(seen.body, payload);
  EXPECT_EQ(seen.get_header_value("Content-Type"), "application/zip");
  EXPECT_EQ(seen.get_header_value("X-API-KEY"), "k1");
  EXPECT_EQ(seen.get_header_value("Content-Disposition"), "attachment; filename=\"request.zip\"");
}

TEST_F(HttpRequest, OtherMethodsCarryTheirName) {
  SHttpRequest r;
  r.method = "PUT";
  r.url = srv.url("/echo");
  r.bodyFile = dir.write("body.txt", "abc");
  SHttpReply reply;
  std::string error;
  ASSERT_TRUE(httpRequest(r, reply, error)) << error;
  EXPECT_EQ(reply.body, "put");
  std::lock_guard<std::mutex> g(lock);
  EXPECT_EQ(seen.method, "PUT");
  EXPECT_EQ(seen.body, "abc");
}

TEST_F(HttpRequest, FailuresSayWhy) {
  struct SCase {
    const char* what;
    SHttpRequest request;
    const char* says;
  };
  // Starts from the default request and lets set change what the case is about, so that one cause
  // of failure is present at a time.
  auto made = [](const std::string& url, const std::function<void(SHttpRequest&)>& set) {
    SHttpRequest r;
    r.url = url;
    set(r);
    return r;
  };
  const SHttpRequest over = made(srv.url("/big"), [](SHttpRequest& r) { r.maxReplyBytes = 1000; });
  // The two time limits meet the same silent route but fail in different ways: this one complains
  // of a slow transfer, the next one of the total time.
  const SHttpRequest stalled = made(srv.url("/stalls"), [](SHttpRequest& r) { r.stallTimeoutSeconds = 1; });
  const SHttpRequest total = made(srv.url("/stalls"), [](SHttpRequest& r) { r.totalTimeoutSeconds = 1; });
  const SHttpRequest missingBody = made(srv.url("/echo"), [&](SHttpRequest& r) {
    r.method = "POST";
    r.bodyFile = dir / "none";
  });
  const SHttpRequest fileUrl = made("file:///etc/hostname", [](SHttpRequest&) {});
  const SHttpRequest ftpUrl = made("ftp://127.0.0.1:1/x", [](SHttpRequest&) {});
  // The last field is a fragment of the expected message; "imed out" leaves the case of the first
  // letter open.
  const SCase cases[] = {
      {"over the cap", over, "larger than the limit of 1000 bytes"},
      {"no byte for a while", stalled, "slow"},
      {"too long in all", total, "imed out"},
      {"no body file", missingBody, "cannot read"},
      {"a file URL", fileUrl, "file"},
      {"an ftp URL", ftpUrl, "ftp"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    SHttpReply reply;
    std::string error;
    EXPECT_FALSE(httpRequest(c.request, reply, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_TRUE(reply.body.empty());
  }
}

// The headers may carry a secret for this address alone: a redirect is answered as it is.
TEST_F(HttpRequest, RedirectsAreNotFollowed) {
  SHttpRequest r;
  r.url = srv.url("/moved");
  SHttpReply reply;
  std::string error;
  ASSERT_TRUE(httpRequest(r, reply, error)) << error;
  // The 302 itself is the reply; had the redirect been followed, the status would be the 200 of
  // /big.
  EXPECT_EQ(reply.status, 302);
  EXPECT_TRUE(httpTlsAvailable());
}

// A header given as "Name;" goes out with an empty value (the test server library drops
// such headers, so the request is read off a plain socket here).
TEST(HttpRequestHeaders, EmptyValuesAreSent) {
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  // Listening starts before the request is made, so a connection waits in the queue even if the
  // thread has not reached accept yet.
  ASSERT_EQ(::listen(listener, 1), 0);
  socklen_t len = sizeof addr;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
  std::string received;
  std::thread server([&] {
    const int c = ::accept(listener, nullptr, nullptr);
    char buf[4096];
    // One read may return part of the request; the blank line marks the end of the headers. End of
    // stream or an error ends the loop too.
    while (received.find("\r\n\r\n") == std::string::npos) {
      const ssize_t n = ::read(c, buf, sizeof buf);
      if (n <= 0) break;
      received.append(buf, static_cast<std::size_t>(n));
    }
    const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
    (void)!::write(c, answer.data(), answer.size());
    ::close(c);
  });
  SHttpRequest r;
  r.url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/x";
  r.headers = {"Session;", "X-Other: v"};
  SHttpReply reply;
  std::string error;
  EXPECT_TRUE(httpRequest(r, reply, error)) << error;
  // The thread appends to received until it ends, so the text is read after the join.
  server.join();
  ::close(listener);
  EXPECT_EQ(reply.body, "ok");
  // The check stops at the colon and leaves open what follows it; the other header is matched as a
  // full line.
  EXPECT_NE(received.find("\r\nSession:"), std::string::npos) << received;
  EXPECT_NE(received.find("\r\nX-Other: v\r\n"), std::string::npos) << received;
}
