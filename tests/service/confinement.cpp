// Hostile requests against morvik-service on loopback: every kind of reference a document
// can make, led outside its request (absolute, "..", "res://../", "file://", addresses of
// the host's own network, links, fonts catalogue names), is refused and the document goes
// on; the body limit, the request deadline, refused connections, the waiting bound and
// the log hold against slow and oversized clients.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pac/zip/tree.h"
#include "commons/libnames.h"
#include "tests/img/imagemaker.h"
#include "tests/pdf/package.h"
#include "tests/support/pdffixture.h"
#include "tests/support/serviceprocess.h"
#include "tests/support/testutil.h"
#include "tests/support/zipmaker.h"

namespace {

namespace fs = std::filesystem;

const std::string kKey = "svc-key-confined";
const std::string kService = std::string(MORVIK_OUT_DIR) + libnames::kService;
// A style sheet that changes the font: a PDF that used it names Courier.
const std::string kSheet = "p { font-family: courier; }";
// Enough "../" to reach the root from any folder the formatter works in.
std::string climb() {
  std::string up;
  for (int i = 0; i < 24; ++i) up += "../";
  return up;
}

std::string requestDocument(const std::string& head, const std::string& body) {
  return documentXml("<output name=\"$\"/>\n" + head + "\n<frame>\n<region-body><p>Served text</p>" + body +
                     "</region-body>\n</frame>");
}

// A connection written and read as bytes, for what a well-behaved client never sends.
class TRawClient {
public:
  explicit TRawClient(int port) : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A guard against a hang, never reached when the service behaves.
    timeval guard{60, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &guard, sizeof guard);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  }
  ~TRawClient() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool send(const std::string& bytes) {
    return connected_ && ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
  }
  // Everything until the service closes the connection; "" on the guard's time-out.
  std::string readToEnd() {
    std::string all;
    char block[4096];
    for (;;) {
      const ssize_t n = ::recv(fd_, block, sizeof block, 0);
      if (n == 0) return all;
      if (n < 0) return errno == ECONNRESET ? all : std::string();
      all.append(block, static_cast<std::size_t>(n));
    }
  }
  static int status(const std::string& reply) {
    return reply.rfind("HTTP/1.1 ", 0) == 0 && reply.size() >= 12 ? std::stoi(reply.substr(9, 3)) : 0;
  }

private:
  int fd_;
  bool connected_ = false;
};

std::string postHead(const std::string& key, const std::string& extra) {
  return "POST /package/extract HTTP/1.1\r\nHost: 127.0.0.1\r\nX-API-KEY: " + key +
         "\r\nContent-Type: application/zip\r\n" + extra + "\r\n";
}

class Confinement : public testing::Test {
protected:
  static void SetUpTestSuite() {
    dir = new TempDir;
    const std::string home = makeServiceHome(dir->mkdir("home"));
    // What the host holds and no request may read.
    priv = dir->mkdir("private");
    dir->write("private/vars.xml", "<variables><variable id=\"secret\" value=\"PRIVATE-VARIABLE\"/></variables>");
    dir->write("private/t.xml", "<template><p>PRIVATE-TEMPLATE</p></template>");
    dir->write("private/s.css", kSheet);
    dir->write("private/logo.png", imgtest::makePng(8, 8, imgtest::PngKind::Rgb, [](int, int) { return imgtest::SRgba{255, 0, 0, 255}; }));
    web = new LoopbackServer;
    web->server().Get("/s.css", [](const httplib::Request&, httplib::Response& r) { r.set_content(kSheet, "text/css"); });
    web->server().Get("/logo.png", [](const httplib::Request&, httplib::Response& r) {
      r.set_content(readFile(priv + "logo.png"), "image/png");
    });
    web->server().Get("/t.xml", [](const httplib::Request&, httplib::Response& r) {
      r.set_content("<template><p>PRIVATE-TEMPLATE</p></template>", "text/xml");
    });
    web->start();
    process = new TServiceProcess;
    EnvGuard tmp("TMPDIR", dir->mkdir("tmp").c_str());
    ASSERT_TRUE(process->start(kService, {"--home", home, "--allow-downloads"}, kKey, dir->path() + "service.log"));
  }
  static void TearDownTestSuite() {
    EXPECT_EQ(process->stop(), 0);
    delete process;
    delete web;
    delete dir;
  }
  template <class F>
  std::string archive(F fill) {
    return zipBytes(dir->path() + "request.zip", fill);
  }
  httplib::Result post(const std::string& body) {
    httplib::Client c("127.0.0.1", process->port());
    c.set_read_timeout(120, 0);
    return c.Post("/package/extract", {{"X-API-KEY", kKey}}, body, "application/zip");
  }

  static TempDir* dir;
  static std::string priv;
  static LoopbackServer* web;
  static TServiceProcess* process;
};

TempDir* Confinement::dir = nullptr;
std::string Confinement::priv;
LoopbackServer* Confinement::web = nullptr;
TServiceProcess* Confinement::process = nullptr;

struct SHostile {
  const char* what;
  std::string head, body;                             // of the document
  std::vector<std::pair<std::string, std::string>> files;  // more members of the request
};

TEST_F(Confinement, ReferencesLeadingOutOfTheRequestAreRefusedAndTheDocumentGoesOn) {
  const std::string up = climb() + priv.substr(1);
  const std::string loop = web->url("");
  const std::string catalog = "{\"catalog\": {\"evil\": {\"normal\": \"" + climb() +
                              "usr/share/fonts/truetype/dejavu/DejaVuSans.ttf\"}}}";
  const SHostile cases[] = {
      {"variables, absolute", "<variables src=\"" + priv + "vars.xml\"/>", "<p><var ref=\"secret\"/></p>", {}},
      {"variables, ..", "<variables src=\"" + up + "vars.xml\"/>", "<p><var ref=\"secret\"/></p>", {}},
      {"variables, res://../", "<variables src=\"res://" + up + "vars.xml\"/>", "<p><var ref=\"secret\"/></p>", {}},
      {"variables, file://", "<variables src=\"file://" + priv + "vars.xml\"/>", "<p><var ref=\"secret\"/></p>", {}},
      {"template, absolute", "", "<template src=\"" + priv + "t.xml\"/>", {}},
      {"template, ..", "", "<template src=\"" + up + "t.xml\"/>", {}},
      {"template, res://../", "", "<template src=\"res://" + up + "t.xml\"/>", {}},
      {"template, loopback", "", "<template src=\"res://url(" + loop + "/t.xml)\"/>", {}},
      {"image, absolute", "", "<image src=\"" + priv + "logo.png\"/>", {}},
      {"image, res://../", "", "<image src=\"res://" + up + "logo.png\"/>", {}},
      {"image, loopback", "", "<image src=\"res://url(" + loop + "/logo.png)\"/>", {}},
      {"image, localhost", "", "<image src=\"res://url(http://localhost:" + std::to_string(web->port()) + "/logo.png)\"/>", {}},
      {"style sheet, absolute", "<style location=\"" + priv + "s.css\"/>", "", {}},
      {"style sheet, ..", "<style location=\"" + up + "s.css\"/>", "", {}},
      {"style sheet, res://../", "<style location=\"res://" + up + "s.css\"/>", "", {}},
      {"style sheet, loopback", "<style location=\"res://url(" + loop + "/s.css)\"/>", "", {}},
      {"import, absolute", "<style location=\"doc.css\"/>", "", {{"doc.css", "@import \"" + priv + "s.css\";"}}},
      {"import, ..", "<style location=\"doc.css\"/>", "", {{"doc.css", "@import \"" + up + "s.css\";"}}},
      {"import, file://", "<style location=\"doc.css\"/>", "", {{"doc.css", "@import \"file://" + priv + "s.css\";"}}},
      {"import, loopback", "<style location=\"doc.css\"/>", "", {{"doc.css", "@import url(\"" + loop + "/s.css\");"}}},
      {"fonts catalogue climbing out", "<style location=\"doc.css\"/>", "",
       {{"doc.css", "p { font-family: evil; }"}, {"resources/fonts/catalog.json", catalog}}},
  };
  for (const SHostile& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string body = archive([&](TZipMaker& m) {
      m.file("doc.xml", requestDocument(c.head, c.body));
      for (const auto& [name, text] : c.files) m.file(name, text);
    });
    auto r = post(body);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status, 200) << r->body;
    const std::string zip = dir->write("reply.zip", r->body);
    const std::string out = dir->path() + "reply/";
    removeTree(out);
    ASSERT_EQ(runTool({"unzip", "-q", "-o", zip, "-d", out}).code, 0);
    const std::string pdf = out + "doc.pdf";
    EXPECT_EQ(runTool({"qpdf", "--check", pdf}).code, 0);
    const std::string text = runTool({"pdftotext", pdf, "-"}).out;
    EXPECT_NE(text.find("Served text"), std::string::npos) << text;
    EXPECT_EQ(text.find("PRIVATE"), std::string::npos) << text;
    const std::string fonts = runTool({"pdffonts", pdf}).out;
    EXPECT_EQ(fonts.find("Courier"), std::string::npos) << fonts;
    EXPECT_EQ(fonts.find("DejaVu"), std::string::npos) << fonts;
    const std::string images = runTool({"pdfimages", "-list", pdf}).out;
    EXPECT_EQ(std::count(images.begin(), images.end(), '\n'), 2) << images;  // the heading only
  }
  for (const char* path : {"/s.css", "/logo.png", "/t.xml"}) EXPECT_EQ(web->hits(path), 0) << path;
}

TEST_F(Confinement, LinksIntoTheHostAreRefusedWithTheRequest) {
  for (const std::string& target : {priv + "vars.xml", priv, std::string("/etc")}) {
    auto r = post(archive([&](TZipMaker& m) {
      m.file("doc.xml", requestDocument("<variables src=\"res://vars.xml\"/>", "<p><var ref=\"secret\"/></p>"));
      m.link("resources/xml/vars.xml", target);
    }));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 400) << target;
    EXPECT_EQ(r->body.find("PRIVATE"), std::string::npos);
  }
}

// One service with small limits for the clients that misbehave.
class Limits : public testing::Test {
protected:
  static void SetUpTestSuite() {
    dir = new TempDir;
    process = new TServiceProcess;
    ASSERT_TRUE(process->start(kService,
                               {"--home", dir->mkdir("home"), "--max-request-bytes", "1000", "--request-seconds", "1",
                                "--workers", "16", "--max-waiting", "32"},
                               kKey, dir->path() + "service.log"));
  }
  static void TearDownTestSuite() {
    EXPECT_EQ(process->stop(), 0);
    delete process;
    delete dir;
  }
  static void expectServed() {
    httplib::Client c("127.0.0.1", process->port());
    auto v = c.Get("/version", {{"X-API-KEY", kKey}});
    ASSERT_TRUE(v);
    EXPECT_EQ(v->status, 200);
  }
  static TempDir* dir;
  static TServiceProcess* process;
};

TempDir* Limits::dir = nullptr;
TServiceProcess* Limits::process = nullptr;

TEST_F(Limits, AChunkedBodyOverTheLimitIsRefusedAndItsConnectionClosed) {
  TRawClient c(process->port());
  std::string chunks;
  for (int i = 0; i < 3; ++i) chunks += "200\r\n" + std::string(512, 'x') + "\r\n";
  ASSERT_TRUE(c.send(postHead(kKey, "Transfer-Encoding: chunked\r\n") + chunks + "0\r\n\r\n"));
  const std::string reply = c.readToEnd();
  EXPECT_EQ(TRawClient::status(reply), 413) << reply;
  EXPECT_NE(reply.find("PayloadTooLarge"), std::string::npos) << reply;
  expectServed();
}

TEST_F(Limits, ADeclaredLengthOverTheLimitIsRefusedUnread) {
  TRawClient c(process->port());
  ASSERT_TRUE(c.send(postHead(kKey, "Content-Length: 53687091200\r\n") + "PK"));
  EXPECT_EQ(TRawClient::status(c.readToEnd()), 413);
  expectServed();
}

TEST_F(Limits, TenSlowClientsWithoutTheKeyAreRefusedAndClosed) {
  std::vector<std::unique_ptr<TRawClient>> slow;
  for (int i = 0; i < 10; ++i) {
    slow.push_back(std::make_unique<TRawClient>(process->port()));
    ASSERT_TRUE(slow.back()->send(postHead("wrong", "Content-Length: 900\r\n") + "PK\x03\x04"));
  }
  expectServed();
  for (auto& c : slow) EXPECT_EQ(TRawClient::status(c->readToEnd()), 403);
}

// The clients send their head and part of a body and then nothing: the deadline ends each.
TEST_F(Limits, TenSlowClientsWithTheKeyAreCutAtTheDeadline) {
  std::vector<std::unique_ptr<TRawClient>> slow;
  for (int i = 0; i < 10; ++i) {
    slow.push_back(std::make_unique<TRawClient>(process->port()));
    ASSERT_TRUE(slow.back()->send(postHead(kKey, "Content-Length: 900\r\n") + "PK\x03\x04"));
  }
  // A head that never ends is cut as well.
  TRawClient head(process->port());
  ASSERT_TRUE(head.send("GET /version HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
  for (auto& c : slow) EXPECT_EQ(TRawClient::status(c->readToEnd()), 408);
  EXPECT_EQ(TRawClient::status(head.readToEnd()), 408);
  expectServed();
}

TEST_F(Limits, ControlBytesOfRequestLinesAreEscapedInTheLog) {
  TRawClient c(process->port());
  ASSERT_TRUE(c.send("GET /a%1B[31m%07b HTTP/1.1\r\nHost: 127.0.0.1\r\nX-API-KEY: " + kKey + "\r\n\r\n"));
  EXPECT_EQ(TRawClient::status(c.readToEnd()), 404);
  expectServed();
  const std::string log = readFile(dir->path() + "service.log");
  EXPECT_NE(log.find("/a\\x1B[31m\\x07b"), std::string::npos) << log;
  EXPECT_EQ(log.find('\x1B'), std::string::npos);
  EXPECT_EQ(log.find('\x07'), std::string::npos);
}

TEST(ServiceWaiting, ConnectionsOverTheWaitingBoundAreRefusedAtOnce) {
  TempDir dir;
  TServiceProcess p;
  ASSERT_TRUE(p.start(kService, {"--home", dir.mkdir("home"), "--workers", "1", "--max-waiting", "1"},
                      kKey, dir.path() + "service.log"));
  std::vector<std::unique_ptr<TRawClient>> held;
  for (int i = 0; i < 2; ++i) {
    held.push_back(std::make_unique<TRawClient>(p.port()));
    ASSERT_TRUE(held.back()->send(postHead(kKey, "Content-Length: 900\r\n") + "PK\x03\x04"));
  }
  TRawClient third(p.port());
  ASSERT_TRUE(third.send("GET /version HTTP/1.1\r\nHost: 127.0.0.1\r\nX-API-KEY: " + kKey + "\r\n\r\n"));
  const std::string refused = third.readToEnd();
  EXPECT_EQ(TRawClient::status(refused), 503) << refused;
  EXPECT_NE(refused.find("ServiceUnavailable"), std::string::npos);
}

}  // namespace
