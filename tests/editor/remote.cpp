// The remote back-end driven as the Format command drives it, with the real packaging
// library: against a fixture server that records every request and answers as a test
// asks, and against morvik-service itself, over http and https.
#include <QtTest>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <httplib.h>
#include <mutex>
#include <regex>

#include "commons/inventory.h"
#include "commons/libnames.h"
#include "commons/platform.h"
#include "commons/settings.h"
#include "editor/core/folvanesettings.h"
#include "editor/core/inifile.h"
#include "editor/core/libraries.h"
#include "editor/core/remoteservice.h"
#include "editor/core/ui.h"
#include "editor/usagerfolvane.h"
#include "editor/usagerremote.h"
#include "tests/editor/examplecopy.h"
#include "tests/support/pdffixture.h"
#include "tests/support/serviceprocess.h"
#include "tests/support/testutil.h"
#include "tests/support/zipmaker.h"

namespace fs = std::filesystem;

namespace {

// expectKeyNowhere looks for this as a plain substring in messages and in files of every kind, so
// it has to be a text that no package file or log would hold by chance.
const std::string kKey = "remote-key-5c1e0b77";

// A copy of one request, taken inside the server's handler so that a test can still look at it
// after the handler has returned.
struct SRecorded {
  std::string method, path, body;
  httplib::Headers headers;
  bool has(const std::string& name) const { return headers.find(name) != headers.end(); }
  // Gives an empty string both for an absent header and for one without a value; has() tells the
  // two apart. httplib compares header names without regard to case.
  std::string header(const std::string& name) const {
    auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
  }
};

// What the fixture answers to a POST.
enum class EAnswer { Pdf, Empty, NotZip, Forbidden, EmptyJson, Climbing, Silent };

}  // namespace

// Each test sets what the fixture shall answer, builds a TUsagerMorvikRemote for a URL and hands
// it to format(), which runs it and gathers what it reports; takeRecorded() then yields the
// requests that arrived. Two tests use the real service instead. Settings, package, outputs and
// logs lie under one temporary folder, so a single walk over it can search for the key. Handlers
// run on the server's threads, which is why the state they share with the tests is locked or
// atomic.
class TestRemote : public QObject {
  Q_OBJECT

private:
  // Root of all files of the run. The home folder, the package and the service homes are made
  // inside it, so it is the last thing cleanupTestCase gives up.
  std::unique_ptr<TempDir> work;
  std::unique_ptr<EnvGuard> homeVar;
  std::unique_ptr<TLibraries> libs;
  std::string pkg, home;
  std::vector<std::string> shown;  // boxes, log lines and messages: where the key must never be
  // Lines of the second log callback alone, which also go into shown. init() empties this list
  // before each test, so a test can expect an exact number of warnings.
  std::vector<std::string> warnings;

  std::unique_ptr<LoopbackServer> srv;
  // Guards recorded and inventoryBody, which handlers and the test thread both touch.
  std::mutex lock;
  std::vector<SRecorded> recorded;
  std::string inventoryBody;
  // Set by the test thread and read by the POST handler for each request, so a change takes effect
  // from the next request on without restarting the server.
  std::atomic<EAnswer> answer{EAnswer::Pdf};
  // A silent answer holds its request until the client has given up on it.
  std::mutex silentLock;
  std::condition_variable silentEnd;
  // Stays true once set. A Silent answer then returns at once with an empty reply, until
  // failureTable sets it back for its next case.
  bool silentReleased = false;
  // The flag changes under the lock the handler waits with, so a handler about to wait cannot miss
  // it. All waiters are woken because two rounds of one case may each have left a request held.
  void releaseSilent() {
    std::lock_guard<std::mutex> g(silentLock);
    silentReleased = true;
    silentEnd.notify_all();
  }

  static QString q(const std::string& s) { return QString::fromStdString(s); }

  // Both routes match every path, so a wrongly joined URL is still answered and recorded, and the
  // test can compare the path it really got. The routes are in place before the server starts.
  void startFixture() {
    srv = std::make_unique<LoopbackServer>();
    auto record = [this](const httplib::Request& req) {
      std::lock_guard<std::mutex> g(lock);
      recorded.push_back({req.method, req.path, req.body, req.headers});
    };
    srv->server().Get(R"(/.*)", [this, record](const httplib::Request& req, httplib::Response& res) {
      record(req);
      // record() has already let go of this mutex. Holding it across that call would deadlock,
      // since a std::mutex cannot be locked twice by the same thread.
      std::lock_guard<std::mutex> g(lock);
      res.set_content(inventoryBody, "application/json");
    });
    srv->server().Post(R"(/.*)", [this, record](const httplib::Request& req, httplib::Response& res) {
      record(req);
      switch (answer.load()) {
        case EAnswer::Pdf: res.set_content(zipOf({{"report.pdf", "%PDF-1.4 remote"}}), "application/zip"); break;
        // Leaving the response untouched makes httplib send a success status with no body.
        case EAnswer::Empty: break;
        case EAnswer::NotZip: res.set_content("<html>proxy error</html>", "text/html"); break;
        case EAnswer::Forbidden:
          res.status = 403;
          res.set_content(R"({"statusCode": 403, "error": {"type": "Forbidden"}})", "application/json");
          break;
        case EAnswer::EmptyJson: res.set_content("{}", "application/json"); break;
        case EAnswer::Climbing:
          // The first member is an ordinary result, the second leads one level up from output/,
          // into the package folder.
          res.set_content(zipOf({{"report.pdf", "%PDF"}, {"../climbed.txt", "evil"}}), "application/zip");
          break;
        // Until the client has given up; at most longer than the shortened stall time-out
        // plus the few seconds over which the transport averages the upload's speed.
        case EAnswer::Silent: {
          // This wait has a mutex of its own: with the shared one, takeRecorded() and the other
          // handlers would be stuck behind a held request.
          std::unique_lock<std::mutex> g(silentLock);
          silentEnd.wait_for(g, std::chrono::seconds(15), [this] { return silentReleased; });
          break;
        }
      }
    });
    srv->start();
  }

  // Builds the archive as a file, because TZipMaker writes to a path, and returns its bytes. It
  // runs inside the POST handler, and the random part of the name keeps archives apart.
  std::string zipOf(const std::vector<std::pair<std::string, std::string>>& files) {
    const std::string zip = work->path() + "made-" + std::to_string(std::rand()) + ".zip";
    {
      // The archive must be closed before it is read back: a ZIP carries its directory at the end,
      // and without it the bytes would be no valid archive.
      TZipMaker m(zip);
      for (const auto& [name, bytes] : files) m.file(name, bytes);
      m.close();
    }
    std::string bytes = readFile(zip);
    fs::remove(zip);
    return bytes;
  }

  // What one run reported. Comparing events with exactly "100", "done" proves in one step that the
  // progress reached its end once, that OnDone came after it, and that OnDone came once.
  struct SDone {
    bool ok = false;
    QString message;
    QStringList events;
  };
  // Runs the back-end as the Format command does and waits for its one OnDone.
  SDone format(TUsagerMorvikRemote& u, bool useCache, bool withLibrary = true) {
    SDone d;
    bool done = false;
    u.OnProgress = [&](int v) {
      // Other values are dropped, so the expected list does not depend on how finely the back-end
      // reports its progress.
      if (v == 100) d.events << "100";
    };
    // The callbacks refer to locals of this call. A back-end used for a second round gets new ones
    // here before it runs again.
    u.OnDone = [&](bool ok, const QString& message) {
      d.ok = ok;
      d.message = message;
      d.events << "done";
      shown.push_back(message.toStdString());
      done = true;
    };
    u.SetParams(q(pkg + "output/report.pdf"), 3);
    // Leaving the packaging library out is how failureTable makes the run fail before anything is
    // sent.
    if (withLibrary) u.SetLibPac(libs->Pac());
    u.SetDocument(q(pkg + "report.xml"), nullptr);
    u.UseCache = useCache;
    u.Run();
    // After four minutes the extra entry spoils the event list. Tests that expect a failure need
    // this, because ok is false after a time-out too.
    if (!QTest::qWaitFor([&] { return done; }, 240000)) d.events << "no answer";
    return d;
  }
  // Taking and emptying happen under one lock, so a request arriving meanwhile lands in the next
  // batch and is neither lost nor seen twice.
  std::vector<SRecorded> takeRecorded() {
    std::lock_guard<std::mutex> g(lock);
    std::vector<SRecorded> r;
    r.swap(recorded);
    return r;
  }
  std::vector<std::string> membersOf(const std::string& body) {
    const std::string zip = work->path() + "recorded.zip";
    writeFileReplacing(zip, body);
    return zipMembers(zip);
  }
  // No request or reply ZIP stays in the output folder.
  void expectNoZipLeft() {
    // A failing QVERIFY leaves only this helper. The failure is recorded, but the calling test
    // goes on with its next line.
    QVERIFY(!fileExists(pkg + "output/report.zip"));
    QVERIFY(!fileExists(pkg + "output/response.zip"));
  }
  // The key is in no message, box or log line, and in no file of the run in clear.
  void expectKeyNowhere() {
    for (const std::string& s : shown) QVERIFY2(s.find(kKey) == std::string::npos, s.c_str());
    // Not covered by the loop above in every case: the two lists are emptied at different moments.
    for (const std::string& s : warnings) QVERIFY2(s.find(kKey) == std::string::npos, s.c_str());
    for (const auto& e : fs::recursive_directory_iterator(work->path())) {
      // Files above 64 MiB (64 << 20 = 67,108,864 bytes) are passed over, as each file is read
      // into memory whole.
      if (!e.is_regular_file() || e.file_size() > (64u << 20)) continue;
      QVERIFY2(readFile(e.path().string()).find(kKey) == std::string::npos, e.path().c_str());
    }
  }

private Q_SLOTS:
  void initTestCase() {
    work = std::make_unique<TempDir>();
    home = work->mkdir("home");
    QVERIFY(TSettings::createDefaultConfigFile(home));
    homeVar = std::make_unique<EnvGuard>("MORVIK_HOME", home.c_str());
    pkg = work->path() + "report/";
    g_copyExamplePackage(pkg);
    // The box and log hooks are set before the libraries load, so that the loading cannot open a
    // real box or write past the lists.
    g_setMessageBox([this](EBoxIcon, const std::string& caption, const std::string& text) {
      shown.push_back(caption + ": " + text);
    });
    g_setEditorLog([this](const std::string& l) { shown.push_back(l); },
                   [this](const std::string& l) {
                     shown.push_back(l);
                     warnings.push_back(l);
                   });
    libs = std::make_unique<TLibraries>(MORVIK_OUT_DIR, home);
    libs->LoadLibraries(pkg, 1);
    QVERIFY(libs->Pac()->Handle());
    // The lines of the loading can go unsearched, as the key has not been handed to anything yet.
    shown.clear();
    // The settings file holds the key only protected.
    TFolvaneSettings settings;
    // This address is only written to the file. The tests pass their own URLs to the back-end, so
    // nothing connects to it.
    settings.remoteUrl = "http://127.0.0.1:1";
    settings.remoteApiKey = kKey;
    TIniFile ini;
    settings.Write(ini, EBackEnd::Remote, work->path() + "secret.key");
    // The file lies under the work folder, so each later call of expectKeyNowhere reads it and
    // would find a key stored in clear.
    QVERIFY(ini.Save(home + "Folvane.ini"));
    startFixture();
  }

  void cleanupTestCase() {
    // Comes first because it walks the work folder, which is removed at the end.
    expectKeyNowhere();
    // Done before the server goes, so that no handler is still sitting out its 15 seconds while it
    // shuts down.
    releaseSilent();
    srv.reset();
    libs.reset();
    // The hooks capture this object, so they are taken away before it is destroyed.
    g_setMessageBox(nullptr);
    g_setEditorLog(nullptr, nullptr);
    // failureTable and the https test undo these settings themselves, but a failed QVERIFY returns
    // before they get there.
    g_setRemoteStallSeconds(0);
    g_setRemoteCaFile("");
    homeVar.reset();
    work.reset();
  }

  // Qt Test calls this before every test function. Removing the old PDF means that one found
  // afterwards was made by that test. shown is left alone, so the key check at the end reaches
  // back over earlier tests.
  void init() {
    takeRecorded();
    answer = EAnswer::Pdf;
    warnings.clear();
    removeFile(pkg + "output/report.pdf");
  }

  // What is sent, with and without the cache; the headers exactly as the service reads them.
  void requestsByCacheSetting() {
    // write() gives back the path, not the content. The fixture then answers with the name of an
    // existing, valid inventory file, and the outcome must equal that of an empty inventory: had
    // the name been opened as a file, the request would carry a session and no fonts.
    const std::string localInventory = work->write("local-inventory.json", TInventory(pkg).make());
    struct SCase {
      const char* what;
      bool useCache;
      std::string inventory;
      bool hashed;
    };
    const SCase cases[] = {
        {"cache off", false, "", false},
        {"cache on, empty inventory", true, "", false},
        {"cache on, an inventory naming a local file", true, localInventory, false},
        {"cache on, the inventory of the package", true, TInventory(pkg).make(), true},
    };
    for (const SCase& c : cases) {
      qInfo("%s", c.what);
      {
        std::lock_guard<std::mutex> g(lock);
        inventoryBody = c.inventory;
      }
      TUsagerMorvikRemote u(q(srv->url("")), q(kKey), "/package/extract", "/package/inventory");
      QVERIFY(u.IsRemote());
      const SDone d = format(u, c.useCache);
      QVERIFY2(d.ok, qPrintable(d.message));
      QCOMPARE(d.events, QStringList({"100", "done"}));
      QVERIFY(d.message.isEmpty());
      QCOMPARE(readFile(pkg + "output/report.pdf"), std::string("%PDF-1.4 remote"));
      expectNoZipLeft();
      const std::vector<SRecorded> r = takeRecorded();
      // With the cache on, the inventory is fetched first and the package posted second; without
      // it there is only the POST. The POST is therefore the last entry in both cases.
      QCOMPARE(r.size(), std::size_t(c.useCache ? 2 : 1));
      if (c.useCache) {
        QCOMPARE(r[0].method, std::string("GET"));
        QCOMPARE(r[0].path, std::string("/package/inventory"));
        QCOMPARE(r[0].header("Content-Type"), std::string("application/json"));
        QCOMPARE(r[0].header("X-API-KEY"), kKey);
      }
      const SRecorded& post = r.back();
      QCOMPARE(post.method, std::string("POST"));
      QCOMPARE(post.path, std::string("/package/extract"));
      QCOMPARE(post.header("Content-Type"), std::string("application/zip"));
      QCOMPARE(post.header("X-API-KEY"), kKey);
      QCOMPARE(post.header("Content-Disposition"), std::string("attachment; filename=\"request.zip\""));
      // The test server drops a header without a value: that the empty Session of the
      // cache-on cases goes out is seen on a plain socket in the HTTP client's tests.
      QCOMPARE(post.has("Session"), c.hashed);
      const std::string session = post.header("Session");
      const std::vector<std::string> members = membersOf(post.body);
      if (c.hashed) {
        QVERIFY2(std::regex_match(session, std::regex("[0-9A-F]{32}")), session.c_str());
        // The session also names the document inside the archive: for a session S the member is
        // report~session~S.xml, where an unhashed request has plain report.xml.
        QVERIFY(std::count(members.begin(), members.end(), "report~session~" + session + ".xml") == 1);
        // The service holds every font already: none is sent.
        for (const std::string& m : members) QVERIFY2(m.find(".ttf") == std::string::npos, m.c_str());
      } else {
        QCOMPARE(session, std::string());
        QVERIFY(std::count(members.begin(), members.end(), "report.xml") == 1);
        QVERIFY(std::count(members.begin(), members.end(), "resources/fonts/LiberationSerif-Regular.ttf") == 1);
      }
    }
  }

  // A URL ending in "/" is joined as it stands.
  void urlEndingInSlashGivesTwoSlashes() {
    // The base ends in "/" and the path starts with one, so the request goes to
    // "//package/extract". The fixture's catch-all route accepts it.
    TUsagerMorvikRemote u(q(srv->url("/")), q(kKey), "/package/extract", "/package/inventory");
    QVERIFY(format(u, false).ok);
    const std::vector<SRecorded> r = takeRecorded();
    QCOMPARE(r.size(), std::size_t(1));
    QCOMPARE(r[0].path, std::string("//package/extract"));
  }

  // Each failure gives its OnDone once, after the last progress, and the back-end can run again.
  void failureTable() {
    // Two seconds make the client give up well before the silent handler's own limit of 15
    // seconds, so the failure seen is the client's time-out and not an empty reply.
    g_setRemoteStallSeconds(2);
    const std::string url = srv->url("");
    struct SCase {
      const char* what;
      std::string url;
      EAnswer answer;
      bool withLibrary;
      std::string message;  // "" none; "*" some text
      bool sent;
    };
    // The server is started to be given a free port and destroyed when the lambda returns. Nothing
    // listens there afterwards, so a connection is refused at once.
    const std::string closed = "http://127.0.0.1:" + std::to_string([] {
                                 LoopbackServer gone;
                                 gone.start();
                                 return gone.port();
                               }());
    const SCase cases[] = {
        {"no connection", "http://no-such-host.invalid", EAnswer::Pdf, true, "*", false},
        {"refused", closed, EAnswer::Pdf, true, "*", false},
        {"never answers", url, EAnswer::Silent, true, "*", true},
        {"empty body", url, EAnswer::Empty, true, "", true},
        {"not a ZIP", url, EAnswer::NotZip, true, "*", true},
        {"403 Forbidden", url, EAnswer::Forbidden, true, url + " - StatusCode: 403 (Forbidden)", true},
        {"an empty JSON object", url, EAnswer::EmptyJson, true, url + " - StatusCode: 200 (?)", true},
        {"packaging fails", url, EAnswer::Pdf, false, "", false},
    };
    for (const SCase& c : cases) {
      qInfo("%s", c.what);
      {
        std::lock_guard<std::mutex> g(silentLock);
        // The previous case ended with a release. Without this reset the silent case would be
        // answered immediately and turn into a second "empty body".
        silentReleased = false;
      }
      answer = c.answer;
      TUsagerMorvikRemote u(q(c.url), q(kKey), "/package/extract", "/package/inventory");
      // The second round uses the same object, which shows that a failed run leaves nothing behind
      // that blocks the next one.
      for (int round = 0; round < 2; ++round) {
        const SDone d = format(u, false, c.withLibrary);
        QVERIFY(!d.ok);
        QCOMPARE(d.events, QStringList({"100", "done"}));
        QVERIFY(!u.Running());  // Format is available again
        if (c.message == "*")
          QVERIFY(!d.message.isEmpty());
        else
          QCOMPARE(d.message.toStdString(), c.message);
        if (c.answer == EAnswer::Silent) QVERIFY2(d.message.contains("timeout") || d.message.contains("slow"), qPrintable(d.message));
        QVERIFY(!fileExists(pkg + "output/report.zip"));
      }
      // Released only after both rounds, so that neither request is answered while its client
      // still waits.
      releaseSilent();
      const std::vector<SRecorded> r = takeRecorded();
      // Tells failures before sending from failures after it: with no connection or no packaging
      // the fixture must have seen nothing.
      QCOMPARE(!r.empty(), c.sent);
    }
    g_setRemoteStallSeconds(0);
    expectKeyNowhere();
  }

  // A reply that climbs out of the output folder writes nothing there, is logged and fails.
  void hostileReplyWritesNothingOutside() {
    answer = EAnswer::Climbing;
    TUsagerMorvikRemote u(q(srv->url("")), q(kKey), "/package/extract", "/package/inventory");
    const SDone d = format(u, false);
    QVERIFY(!d.ok);
    QVERIFY(d.message.contains("../climbed.txt"));
    // The reply is unpacked in output/, so "../climbed.txt" would land here, directly in the
    // package folder.
    QVERIFY(!fileExists(pkg + "climbed.txt"));
    QCOMPARE(warnings.size(), std::size_t(1));
    QVERIFY(warnings[0].find("../climbed.txt") != std::string::npos);
    expectKeyNowhere();
  }

  // The real service formats the example: the same text as the in-process back-end, and
  // with the cache on the fonts it holds are left out of the request.
  void serviceFormatsLikeTheInProcessBackEnd() {
    removeFile(pkg + "output/report.pdf");
    // The in-process run comes first, since its text is the measure for both remote runs below.
    TUsagerFolvane local;
    local.SetParams(q(pkg + "output/report.pdf"), 3);
    local.SetLibPdf(libs->Pdf());
    QVERIFY(local.SetDocument(q(pkg + "report.xml"), nullptr));
    bool done = false, ok = false;
    local.OnDone = [&](bool success, const QString&) {
      ok = success;
      done = true;
    };
    local.Run();
    QVERIFY(QTest::qWaitFor([&] { return done; }, 240000));
    QVERIFY(ok);
    const std::string expected = runTool({"pdftotext", pkg + "output/report.pdf", "-"}).out;
    // Guards the comparison itself: two empty texts would be equal as well.
    QVERIFY(expected.find("Why documents are written as data") != std::string::npos);
    removeFile(pkg + "output/report.pdf");
    // The packaging library keeps the last inventory it was given until it is initialised
    // again, as the editor does when its settings change.
    QVERIFY(libs->LoadLibraries(pkg, 1));

    // The service's home holds the example's resources.
    const std::string serviceHome = work->mkdir("service-home");
    // The fonts here are what the service can list in its inventory, and so what lets the cached
    // request leave them out.
    fs::copy(pkg + "resources", serviceHome + "resources", fs::copy_options::recursive);
    TServiceProcess service;
    // Set before the start because a child process takes its environment at launch. It keeps the
    // service's temporary files inside the folder that is searched for the key.
    EnvGuard tmp("TMPDIR", work->mkdir("service-tmp").c_str());
    QVERIFY(service.start(std::string(MORVIK_OUT_DIR) + libnames::kService, {"--home", serviceHome}, kKey,
                          work->path() + "service.log"));

    // A proxy in front of it records what the editor sends.
    LoopbackServer proxy;
    std::string sent;
    const int port = service.port();
    // Passes on only the headers the service needs from the editor. Host, length and content type
    // belong to the new connection and are set by the proxy's own client; copying them would send
    // them twice.
    auto forwarded = [](const httplib::Request& req) {
      httplib::Headers h;
      for (const char* name : {"X-API-KEY", "Session", "Content-Disposition"})
        if (req.has_header(name)) h.emplace(name, req.get_header_value(name));
      return h;
    };
    proxy.server().Get(R"(/.*)", [port, forwarded](const httplib::Request& req, httplib::Response& res) {
      httplib::Client c("127.0.0.1", port);
      auto r = c.Get(req.path, forwarded(req));
      if (r) res.set_content(r->body, r->get_header_value("Content-Type"));
      // An unreachable service becomes a 502, so the editor sees a failed request and not an empty
      // success.
      res.status = r ? r->status : 502;
    });
    proxy.server().Post(R"(/.*)", [port, &sent, forwarded](const httplib::Request& req, httplib::Response& res) {
      sent = req.body;
      httplib::Client c("127.0.0.1", port);
      // Formatting can outlast httplib's default read time-out of a few seconds. 240 seconds
      // equals the wait in format(), so the proxy is not the first to give up.
      c.set_read_timeout(240, 0);
      auto r = c.Post(req.path, forwarded(req), req.body, "application/zip");
      if (r) res.set_content(r->body, r->get_header_value("Content-Type"));
      res.status = r ? r->status : 502;
    });
    proxy.start();

    // The uncached run must carry fonts and the cached one none, yet both must give the text of
    // the in-process run. The PDF is removed after each pass so that the second cannot be judged
    // by the first one's file.
    for (bool cached : {false, true}) {
      qInfo("cached %d", cached);
      TUsagerMorvikRemote u(q(proxy.url("")), q(kKey), "/package/extract", "/package/inventory");
      const SDone d = format(u, cached);
      QVERIFY2(d.ok, qPrintable(d.message));
      const std::string pdf = pkg + "output/report.pdf";
      QCOMPARE(runTool({"qpdf", "--check", pdf}).code, 0);
      QCOMPARE(runTool({"pdftotext", pdf, "-"}).out, expected);
      expectNoZipLeft();
      const std::vector<std::string> members = membersOf(sent);
      const bool fontsSent = std::any_of(members.begin(), members.end(),
                                         [](const std::string& m) { return m.find(".ttf") != std::string::npos; });
      QCOMPARE(fontsSent, !cached);
      removeFile(pdf);
    }

    // The settings dialog's Test: the service's version, and after it stopped a failure.
    shown.clear();
    g_testRemoteConnection(service.url(), kKey);
    // A refused key and a stopped service give the user the same text, and the key tried does not
    // appear in it.
    g_testRemoteConnection(service.url(), "wrong key");
    QCOMPARE(service.stop(), 0);
    g_testRemoteConnection(service.url(), kKey);
    QCOMPARE(shown.size(), std::size_t(3));
    QVERIFY2(shown[0].rfind("Remote Connection: Morvik 1 [", 0) == 0, shown[0].c_str());
    QCOMPARE(shown[1], std::string("Remote Connection: Connection failed"));
    QCOMPARE(shown[2], std::string("Remote Connection: Connection failed"));
    expectKeyNowhere();
  }

  // Over https with a certificate made here: trusted through the test seam, refused without.
  void httpsWithACertificateOfItsOwn() {
    const std::string cert = work->path() + "cert.pem", key = work->path() + "cert-key.pem";
    // The address is given as a subject alternative name of type IP, which is where TLS clients
    // look when the host is a number.
    const SToolRun made = runTool({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out",
                                   cert, "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                                   "subjectAltName=IP:127.0.0.1"});
    QVERIFY2(made.code == 0, made.err.c_str());
    const std::string serviceHome = work->mkdir("tls-home");
    fs::copy(pkg + "resources", serviceHome + "resources", fs::copy_options::recursive);
    TServiceProcess service;
    EnvGuard tmp("TMPDIR", work->mkdir("tls-tmp").c_str());
    QVERIFY(service.start(std::string(MORVIK_OUT_DIR) + libnames::kService,
                          {"--home", serviceHome, "--cert", cert, "--cert-key", key}, kKey,
                          work->path() + "tls-service.log"));
    // Makes sure the service took the certificate; over plain http the checks below would prove
    // nothing about trust.
    QVERIFY2(service.url().rfind("https://", 0) == 0, service.url().c_str());

    // An empty version stands for failure. This check has to come before the certificate is
    // registered, because that setting is global and holds for all later connections.
    QCOMPARE(g_remoteVersion(service.url(), kKey), std::string());  // an unknown certificate
    g_setRemoteCaFile(cert);
    QVERIFY(g_remoteVersion(service.url(), kKey).rfind("Morvik 1 [", 0) == 0);
    TUsagerMorvikRemote u(q(service.url()), q(kKey), "/package/extract", "/package/inventory");
    const SDone d = format(u, true);
    QVERIFY2(d.ok, qPrintable(d.message));
    QVERIFY(runTool({"pdftotext", pkg + "output/report.pdf", "-"}).out.find("Why documents are written as data") !=
            std::string::npos);
    g_setRemoteCaFile("");
  }
};

// Supplies main(). Qt Test runs the private slots in the order they are declared, with
// initTestCase before them and cleanupTestCase after the last.
QTEST_MAIN(TestRemote)
#include "remote.moc"
