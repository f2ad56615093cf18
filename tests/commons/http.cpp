#include "commons/http.h"

#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "tests/support/testutil.h"

using namespace std::string_literals;

class HttpGet : public ::testing::Test {
protected:
  void SetUp() override {
    srv.server().Get("/ok", [](const httplib::Request&, httplib::Response& res) {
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
  std::vector<int> ok(8, 0);
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([&, i] {
      std::string body, error;
      ok[i] = httpGet(srv.url("/ok"), body, error) && body == "\x00payload\xFF"s;
    });
  for (auto& t : threads) t.join();
  for (int v : ok) EXPECT_EQ(v, 1);
}
