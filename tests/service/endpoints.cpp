// morvik-service run as a program on loopback with the real libraries: its version, its
// inventory, a formatted request, and bad input answered with a JSON error while the
// service stays up for the next request.
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "commons/libnames.h"
#include "commons/platform.h"
#include "tests/pdf/package.h"
#include "tests/support/pdffixture.h"
#include "tests/support/serviceprocess.h"
#include "tests/support/testutil.h"
#include "tests/support/zipmaker.h"

namespace {

namespace fs = std::filesystem;

const std::string kKey = "svc-key-7f3a9c";
const std::string kService = std::string(MORVIK_OUT_DIR) + libnames::kService;
const std::string kHash = "0123456789ABCDEF0123456789ABCDEF";

const std::string kDocument = documentXml(
    "<output name=\"$\"/>\n<style location=\"doc.css\"/>\n<frame>\n<region-body><p>Served text</p></region-body>\n"
    "</frame>");

class Service : public testing::Test {
protected:
  static void SetUpTestSuite() {
    dir = new TempDir;
    const std::string home = makeServiceHome(dir->mkdir("home"));
    dir->write("home/resources/images/resident.png", "not really a picture");
    process = new TServiceProcess;
    // The service's request folders go into a temporary folder of this test's own.
    EnvGuard tmp("TMPDIR", dir->mkdir("tmp").c_str());
    ASSERT_TRUE(process->start(kService, {"--home", home}, kKey, dir->path() + "service.log"));
  }
  static void TearDownTestSuite() {
    EXPECT_EQ(process->stop(), 0);
    delete process;
    process = nullptr;
    delete dir;
    dir = nullptr;
  }

  static httplib::Headers keyed(const std::string& key = kKey) { return {{"X-API-KEY", key}}; }
  std::unique_ptr<httplib::Client> client() {
    auto c = std::make_unique<httplib::Client>("127.0.0.1", process->port());
    c->set_read_timeout(120, 0);
    return c;
  }
  // A request ZIP made by the callback.
  template <class F>
  std::string archive(F fill) {
    return zipBytes(dir->path() + "request.zip", fill);
  }
  httplib::Result post(const std::string& body, const std::string& key = kKey) {
    return client()->Post("/package/extract", keyed(key), body, "application/zip");
  }
  // Still up: the next request is served.
  void expectUp() {
    auto r = client()->Get("/version", keyed());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
  }
  static std::string serviceLog() { return readFile(dir->path() + "service.log"); }

  static TempDir* dir;
  static TServiceProcess* process;
};

TempDir* Service::dir = nullptr;
TServiceProcess* Service::process = nullptr;

TEST_F(Service, AnswersItsVersion) {
  auto r = client()->Get("/version", keyed());
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(r->body.rfind("Morvik 1 [", 0), 0u) << r->body;
  EXPECT_EQ(r->body.back(), ']');
}

TEST_F(Service, AnswersTheInventoryOfItsHome) {
  auto r = client()->Get("/package/inventory", keyed());
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  const nlohmann::json inv = nlohmann::json::parse(r->body, nullptr, false);
  ASSERT_TRUE(inv.is_object()) << r->body;
  EXPECT_NE(r->body.find("resident.png"), std::string::npos) << r->body;
  EXPECT_NE(r->body.find("resources"), std::string::npos) << r->body;
}

TEST_F(Service, FormatsTheDocumentsOfARequest) {
  const std::string body = archive([](TZipMaker& m) {
    m.file("doc~session~" + kHash + ".xml", kDocument);
    m.file("doc~session~" + kHash + ".css", "p { font-size: 14pt; }");
    m.folder("resources/");
  });
  auto r = post(body);
  ASSERT_TRUE(r);
  ASSERT_EQ(r->status, 200) << r->body;
  EXPECT_EQ(r->get_header_value("Content-Type"), "application/zip");
  const std::string zip = dir->write("reply.zip", r->body);
  EXPECT_EQ(zipMembers(zip), std::vector<std::string>{"doc.pdf"});
  const std::string out = dir->mkdir("reply");
  ASSERT_EQ(runTool({"unzip", "-q", "-o", zip, "-d", out}).code, 0);
  EXPECT_EQ(runTool({"qpdf", "--check", out + "doc.pdf"}).code, 0);
  EXPECT_NE(runTool({"pdftotext", out + "doc.pdf", "-"}).out.find("Served text"), std::string::npos);
  // Nothing of the request is left behind.
  EXPECT_TRUE(fs::is_empty(dir->path() + "tmp"));
}

TEST_F(Service, BadInputGetsAJsonErrorAndTheServiceStaysUp) {
  struct SCase {
    const char* what;
    std::string body;
    std::string key;
    int status;
    const char* type;
    std::string contentType = "application/zip";
  };
  // Larger than what the server takes of a form, so that only the type can refuse it.
  const std::string large = archive([](TZipMaker& m) {
    m.file("doc.xml", kDocument);
    std::string noise(20000, '\0');
    std::uint32_t x = 12345;
    for (char& c : noise) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
    m.file("resources/noise.bin", noise);
  });
  const SCase cases[] = {
      {"no body", "", kKey, 400, "BadRequest"},
      {"not a ZIP", "just some text", kKey, 400, "BadRequest"},
      {"a damaged ZIP", std::string("PK\x03\x04") + std::string(200, 'x'), kKey, 400, "BadRequest"},
      {"a climbing member",
       archive([](TZipMaker& m) {
         m.file("doc.xml", kDocument);
         m.file("../../escaped.xml", kDocument);
       }),
       kKey, 400, "BadRequest"},
      {"a link member",
       archive([](TZipMaker& m) {
         m.file("doc.xml", kDocument);
         m.link("resources/ln", "/etc");
       }),
       kKey, 400, "BadRequest"},
      {"no document", archive([](TZipMaker& m) { m.file("readme.txt", "hello"); }), kKey, 400, "BadRequest"},
      {"a document that fails", archive([](TZipMaker& m) { m.file("bad.xml", "<document><output"); }), kKey, 422,
       "UnprocessableEntity"},
      {"a wrong key", archive([](TZipMaker& m) { m.file("doc.xml", kDocument); }), "not-the-key", 403, "Forbidden"},
      {"no key", archive([](TZipMaker& m) { m.file("doc.xml", kDocument); }), "", 403, "Forbidden"},
      {"a ZIP sent as a form", large, kKey, 415, "UnsupportedMediaType", "application/x-www-form-urlencoded"},
      {"a ZIP sent as text", large, kKey, 415, "UnsupportedMediaType", "text/plain"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = c.key.empty() ? client()->Post("/package/extract", c.body, c.contentType.c_str())
                           : client()->Post("/package/extract", keyed(c.key), c.body, c.contentType.c_str());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, c.status);
    const nlohmann::json reply = nlohmann::json::parse(r->body, nullptr, false);
    ASSERT_TRUE(reply.is_object()) << r->body;
    EXPECT_EQ(reply.value("statusCode", 0), c.status);
    EXPECT_EQ(reply["error"].value("type", ""), c.type);
    expectUp();
  }
  EXPECT_TRUE(fs::is_empty(dir->path() + "tmp"));
}

// The client learns why a request fails, and the service's log what each document left out.
TEST_F(Service, ReasonsAndWhatIsLeftOutAreTold) {
  const std::string letter = documentXml("<output name=\"letter\"/>\n<frame>\n<region-body><p>Dear reader</p>\n"
                                         "<image src=\"res://signature.png\"/></region-body>\n</frame>");
  const std::string variables = "<?xml version=\"1.0\"?>\n<variables><variable id=\"a\" value=\"b\"/></variables>\n";
  auto r = post(archive([&](TZipMaker& m) {
    m.file("letter.xml", letter);
    m.file("addresses.xml", variables);
  }));
  ASSERT_TRUE(r);
  ASSERT_EQ(r->status, 200) << r->body;
  EXPECT_EQ(zipMembers(dir->write("reply.zip", r->body)), std::vector<std::string>{"letter.pdf"});
  EXPECT_NE(serviceLog().find("addresses.xml: left out: its first element is not <document>"), std::string::npos)
      << serviceLog();
  EXPECT_NE(serviceLog().find("letter.xml: warning: Line 6: Element 'image': Could not found image "
                              "'res://signature.png'"),
            std::string::npos)
      << serviceLog();

  struct SCase {
    const char* what;
    std::string body;
    const char* reason;
  } cases[] = {
      {"two documents that write one PDF",
       archive([&](TZipMaker& m) {
         m.file("letter.xml", letter);
         m.file("copy.xml", letter);
       }),
       "the documents 'copy.xml' and 'letter.xml' both write 'letter.pdf': give one of them another <output name>"},
      {"a document that is not well-formed",
       archive([](TZipMaker& m) { m.file("bad.xml", "<?xml version=\"1.0\"?>\n<document><frame><p>x</b></document>"); }),
       "the document 'bad.xml' failed: Opening and ending tag mismatch: p line 2 and b"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto failed = post(c.body);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->status, 422);
    const nlohmann::json reply = nlohmann::json::parse(failed->body, nullptr, false);
    ASSERT_TRUE(reply.is_object()) << failed->body;
    EXPECT_EQ(reply["error"].value("description", "").rfind(c.reason, 0), 0u) << failed->body;
  }
  EXPECT_TRUE(fs::is_empty(dir->path() + "tmp"));
}

TEST_F(Service, EveryEndpointWantsTheKey) {
  for (const char* path : {"/version", "/package/inventory"}) {
    auto r = client()->Get(path, keyed("wrong"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 403) << path;
    EXPECT_EQ(nlohmann::json::parse(r->body), nlohmann::json::parse(R"({"statusCode": 403, "error": {"type": "Forbidden"}})"));
  }
  auto r = client()->Get("/no/such/path", keyed());
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 404);
  EXPECT_EQ(nlohmann::json::parse(r->body, nullptr, false).value("statusCode", 0), 404);
}

TEST_F(Service, LogsNoKey) {
  post("x", "a-wrong-key-to-log");
  expectUp();
  const std::string log = serviceLog();
  EXPECT_NE(log.find("403"), std::string::npos) << log;
  EXPECT_EQ(log.find(kKey), std::string::npos);
  EXPECT_EQ(log.find("a-wrong-key-to-log"), std::string::npos);
}

// A body over the limit is refused in the same form, before the service reads it whole.
TEST(ServiceLimits, RequestsOverTheSizeLimitAreRefused) {
  TempDir dir;
  TServiceProcess p;
  ASSERT_TRUE(p.start(kService, {"--home", dir.mkdir("home"), "--max-request-bytes", "1000"}, kKey,
                      dir.path() + "service.log"));
  httplib::Client c("127.0.0.1", p.port());
  auto r = c.Post("/package/extract", {{"X-API-KEY", kKey}}, std::string(5000, 'x'), "application/zip");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 413);
  EXPECT_EQ(nlohmann::json::parse(r->body, nullptr, false).value("statusCode", 0), 413) << r->body;
  auto v = c.Get("/version", {{"X-API-KEY", kKey}});
  ASSERT_TRUE(v);
  EXPECT_EQ(v->status, 200);
}

TEST(ServiceOptions, RefusesAMissingKeyAndHalfACertificate) {
  TempDir dir;
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{kService, "--home", dir.path()},
        std::vector<std::string>{kService, "--key-file", dir / "none"},
        std::vector<std::string>{kService, "--cert", dir / "c.pem", "--key-file", dir.write("k", "key")}}) {
    const SToolRun r = runTool(args);
    EXPECT_EQ(r.code, 2) << r.err;
    EXPECT_NE(r.err.find("morvik-service: "), std::string::npos);
  }
  // A key file whose first line is empty is named, not taken for no file at all.
  const std::string empty = dir.write("empty", "\nkey on the second line\n");
  const SToolRun r = runTool({kService, "--key-file", empty});
  EXPECT_EQ(r.code, 2) << r.err;
  EXPECT_NE(r.err.find("the key file '" + empty + "' holds no API key on its first line"), std::string::npos) << r.err;
}

TEST(ServiceOptions, RefusesLimitsOutOfRange) {
  TempDir dir;
  const std::string key = dir.write("k", "key");
  for (const std::vector<std::string>& bad : {std::vector<std::string>{"--workers", "0"},
                                              std::vector<std::string>{"--request-seconds", "0"},
                                              std::vector<std::string>{"--request-seconds", "ten"},
                                              std::vector<std::string>{"--max-waiting", "-1"},
                                              std::vector<std::string>{"--max-waiting"}}) {
    std::vector<std::string> args = {kService, "--key-file", key};
    args.insert(args.end(), bad.begin(), bad.end());
    const SToolRun r = runTool(args);
    EXPECT_EQ(r.code, 2) << bad[0];
    EXPECT_NE(r.err.find(bad[0]), std::string::npos) << r.err;
  }
}

}  // namespace
