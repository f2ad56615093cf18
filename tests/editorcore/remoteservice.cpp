// The remote client's readers of what a service answers: error replies, hostile reply
// archives, inventories and version texts; and the connection test against a loopback
// server.
#include "editor/core/remoteservice.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "commons/platform.h"
#include "editor/core/ui.h"
#include "tests/support/testutil.h"
#include "tests/support/zipmaker.h"

namespace {

namespace fs = std::filesystem;

const std::string kUrl = "https://example.invalid:8443";

struct Reply : testing::Test {
  TempDir dir;
  std::string output = dir.mkdir("root/output");  // root/ stands for "outside"
  std::string reply = output + "response.zip";

  SRemoteOutcome read(const std::string& body) { return g_readRemoteReply(kUrl, body, reply, output); }

  // A ZIP made by the callback, as the bytes a service would answer.
  template <class F>
  std::string archive(F fill) {
    const std::string zip = dir / "made.zip";
    {
      TZipMaker maker(zip);
      fill(maker);
      EXPECT_TRUE(maker.close());
    }
    std::string bytes = readFile(zip);
    fs::remove(zip);
    return bytes;
  }
  std::vector<std::string> outside() const {
    std::vector<std::string> found;
    for (const auto& e : fs::recursive_directory_iterator(dir / "root")) {
      const std::string rel = fs::relative(e.path(), dir / "root").generic_string();
      if (rel.rfind("output", 0) != 0) found.push_back(rel);
    }
    return found;
  }
};

TEST_F(Reply, ErrorRepliesBecomeTheirMessage) {
  struct SCase {
    const char* body;
    std::string message;
  };
  const SCase cases[] = {
      {R"({"statusCode": 403, "error": {"type": "Forbidden"}})", kUrl + " - StatusCode: 403 (Forbidden)"},
      {"{}", kUrl + " - StatusCode: 200 (?)"},
      {R"({"statusCode": "x", "error": {"type": 7}})", kUrl + " - StatusCode: 200 (?)"},
      {R"({"statusCode": 99999999999, "error": "Forbidden"})", kUrl + " - StatusCode: 200 (?)"},
      {"{not json", kUrl + " - the service's error reply is not valid JSON"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.body);
    const SRemoteOutcome out = read(c.body);
    EXPECT_FALSE(out.success);
    EXPECT_EQ(out.message, c.message);
    EXPECT_FALSE(fileExists(reply));
  }
}

TEST_F(Reply, EmptyBodyFailsWithoutAMessage) {
  const SRemoteOutcome out = read("");
  EXPECT_FALSE(out.success);
  EXPECT_TRUE(out.message.empty());
}

TEST_F(Reply, BodyThatIsNoZipGivesTheArchiveMessage) {
  const SRemoteOutcome out = read("<html>gateway error</html>");
  EXPECT_FALSE(out.success);
  EXPECT_FALSE(out.message.empty());
  EXPECT_TRUE(fs::is_empty(output) || (fs::directory_iterator(output)->path().filename() == "response.zip"));
}

TEST_F(Reply, ZipIsUnpackedIntoTheOutputFolder) {
  fs::create_directories(output + "sub");
  writeFileReplacing(output + "doc.pdf", "old");
  const SRemoteOutcome out = read(archive([](TZipMaker& m) {
    m.file("doc.pdf", "%PDF-new");
    m.file("sub/extra.txt", "x");
  }));
  EXPECT_TRUE(out.success) << out.message;
  EXPECT_TRUE(out.message.empty());
  EXPECT_EQ(readFile(output + "doc.pdf"), "%PDF-new");  // replaced
  EXPECT_EQ(readFile(output + "sub/extra.txt"), "x");
}

// A hostile reply writes nothing outside the output folder, stays bounded, names what
// it refused for the log, and fails the request with a message.
TEST_F(Reply, HostileArchivesWriteNothingOutside) {
  struct SCase {
    const char* what;
    std::function<void(TZipMaker&)> fill;
  };
  const SCase cases[] = {
      {"climbing", [](TZipMaker& m) { m.file("../x", "evil"); }},
      {"climbing with backslashes", [](TZipMaker& m) { m.file("..\\x", "evil"); }},
      {"absolute", [&](TZipMaker& m) { m.file((dir / "root/abs").c_str(), "evil"); }},
      {"link", [](TZipMaker& m) { m.link("ln", "../x"); }},
      {"link then a file through it",
       [](TZipMaker& m) {
         m.link("ln", "..");
         m.file("ln/x", "evil");
       }},
      {"a gigabyte of zeros", [](TZipMaker& m) { m.zeros("zeros.bin", 1ull << 30 | 1); }},
      {"100,000 entries",
       [](TZipMaker& m) {
         for (int i = 0; i < 100000; ++i) m.file("f" + std::to_string(i), "");
       }},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& e : fs::directory_iterator(output)) fs::remove_all(e.path());
    const SRemoteOutcome out = read(archive(c.fill));
    EXPECT_FALSE(out.success);
    EXPECT_FALSE(out.message.empty());
    ASSERT_FALSE(out.warnings.empty());
    EXPECT_NE(out.message.find(out.warnings.front()), std::string::npos) << out.message;
    EXPECT_EQ(outside(), std::vector<std::string>{});
    EXPECT_FALSE(fileExists(output + "zeros.bin"));
    EXPECT_FALSE(fileExists(output + "f99999"));
  }
}

TEST(RemoteInventory, OnlyAJsonObjectReachesThePackagingLibrary) {
  TempDir dir;
  const std::string local = dir.write("inventory.json", R"({"resources": {}})");
  struct SCase {
    std::string body;
    bool passed;
  };
  const SCase cases[] = {
      {R"({"resources": {"fonts": {}}})", true},
      {"{}", true},
      {local, false},  // the name of a local file
      {"", false},
      {"[1, 2]", false},
      {"\"text\"", false},
      {"{\"resources\": ", false},
      {"<html></html>", false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.body);
    EXPECT_EQ(g_inventoryForPackaging(c.body), c.passed ? c.body : std::string());
  }
}

TEST(RemoteNames, RequestAndReplyBesideThePdf) {
  EXPECT_EQ(g_remoteRequestZip("/p/output/report.pdf"), "/p/output/report.zip");
  EXPECT_EQ(g_remoteRequestZip("/p/output/a.b.pdf"), "/p/output/a.b.zip");
  EXPECT_EQ(g_remoteRequestZip("/p/output/.pdf"), "/p/output/.pdf.zip");
  EXPECT_EQ(g_remoteReplyZip("/p/output/report.pdf"), "/p/output/response.zip");
}

TEST(RemoteVersion, TextFromMorvikToTheFirstBracket) {
  struct SCase {
    const char* body;
    const char* version;
  };
  const SCase cases[] = {
      {"Morvik 1 [10208 - 2026-09-08 17:26]", "Morvik 1 [10208 - 2026-09-08 17:26]"},
      {"service [eu] says Morvik 2 [abc] more]", ""},  // the first "]" comes before "Morvik "
      {"[build] Morvik 2 [abc]", ""},
      {"[ Morvik 2 [abc] tail", "Morvik 2 [abc]"},  // a "[" before "Morvik " does not matter
      {"Morvik 3 without bracket", ""},
      {"nothing", ""},
      {"", ""},
  };
  for (const SCase& c : cases) EXPECT_EQ(g_remoteVersionText(c.body), c.version) << c.body;
  EXPECT_EQ(g_remoteVersionUrl("http://h:1"), "http://h:1/version");
  EXPECT_EQ(g_remoteVersionUrl("http://h:1/"), "http://h:1/version");
  EXPECT_EQ(g_remoteVersionUrl("http://h:1\\"), "http://h:1\\version");
}

struct ConnectionTest : testing::Test {
  LoopbackServer srv;
  std::vector<std::string> boxes;
  std::string seenKey, seenType;
  // The slow answer is held until the test ends, past the client's time-out.
  std::mutex slowLock;
  std::condition_variable slowEnd;
  bool ended = false;
  void SetUp() override {
    g_setMessageBox([this](EBoxIcon icon, const std::string& caption, const std::string& text) {
      boxes.push_back(std::string(icon == EBoxIcon::Information ? "i " : "w ") + caption + ": " + text);
    });
    srv.server().Get("/version", [this](const httplib::Request& req, httplib::Response& res) {
      seenKey = req.get_header_value("X-API-KEY");
      seenType = req.get_header_value("Content-Type");
      res.set_content("[eu-1 Morvik 1 [10208 - x]", "text/plain");
    });
    srv.server().Get("/slow/version", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock<std::mutex> g(slowLock);
      slowEnd.wait_for(g, std::chrono::seconds(12), [this] { return ended; });
      res.set_content("Morvik 1 [late]", "text/plain");
    });
    srv.start();
  }
  void TearDown() override {
    g_setMessageBox(nullptr);
    std::lock_guard<std::mutex> g(slowLock);
    ended = true;
    slowEnd.notify_all();
  }
};

TEST_F(ConnectionTest, ShowsTheVersionOrConnectionFailed) {
  g_testRemoteConnection(srv.url(""), "k-123");
  g_testRemoteConnection(srv.url("/"), "k-123");
  EXPECT_EQ(seenKey, "k-123");
  EXPECT_EQ(seenType, "application/json");
  const int port = srv.port();
  srv.server().stop();
  g_testRemoteConnection("http://127.0.0.1:" + std::to_string(port), "k-123");
  g_testRemoteConnection("file:///etc/hostname", "k-123");
  EXPECT_EQ(boxes, (std::vector<std::string>{"i Remote Connection: Morvik 1 [10208 - x]",
                                             "i Remote Connection: Morvik 1 [10208 - x]",
                                             "w Remote Connection: Connection failed",
                                             "w Remote Connection: Connection failed"}));
}

// The test blocks the window: a service that does not answer is given up in 10 s.
TEST_F(ConnectionTest, GivesUpOnAServiceThatDoesNotAnswer) {
  EXPECT_EQ(g_remoteVersion(srv.url("/slow"), "k"), "");
}

}  // namespace

namespace {

// An inventory larger than its cap ends the request with a message, before packaging.
TEST(RemoteInventory, LargerThanTheCapFails) {
  LoopbackServer srv;
  srv.server().Get("/package/inventory", [](const httplib::Request&, httplib::Response& res) {
    res.set_chunked_content_provider("application/json", [](size_t offset, httplib::DataSink& sink) {
      if (offset > kMaxRemoteInventoryBytes) {
        sink.done();
        return true;
      }
      const std::string piece(1 << 16, ' ');
      return sink.write(piece.data(), piece.size());
    });
  });
  srv.start();
  TempDir dir;
  const SRemoteService service{srv.url(""), "k", "/package/extract", "/package/inventory"};
  const SRemoteOutcome out = g_runRemoteRequest(service, nullptr, dir / "doc.xml", dir / "output/doc.pdf", true);
  EXPECT_FALSE(out.success);
  EXPECT_NE(out.message.find("larger than the limit"), std::string::npos) << out.message;
  EXPECT_EQ(srv.hits("/package/extract"), 0);
}

}  // namespace
