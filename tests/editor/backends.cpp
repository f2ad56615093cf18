// The production back-ends against the stand-in libraries and a stand-in formatter: what
// reaches the library or the command line, and how the outcome comes back.
#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QtTest>

#include <thread>

#include "commons/platform.h"
#include "editor/core/libraries.h"
#include "editor/core/ui.h"
#include "editor/usagercli.h"
#include "editor/usagerfolvane.h"
#include "editor/usagerpreview.h"
#include "editor/usagerzippac.h"
#include "tests/editorcore/standin/recorder.h"
#include "tests/support/testutil.h"

namespace {

QStringList lines(const std::string& text) {
  QStringList out = QString::fromStdString(text).split('\n');
  if (!out.isEmpty() && out.last().isEmpty()) out.removeLast();
  return out;
}

}  // namespace

class TestBackends : public QObject {
  Q_OBJECT

private:
  std::unique_ptr<TempDir> work;
  std::unique_ptr<TLibraries> libs;
  std::vector<std::pair<std::string, std::string>> boxes;  // caption, text
  std::vector<std::string> infos, warnings;
  QStringList events;

  void watch(TUsager& u) {
    u.OnProgress = [this](int v) { events << (v == 100 ? QString("100") : QString("tick %1").arg(v)); };
    u.OnDone = [this](bool ok, const QString& message) {
      events << QString("done %1").arg(ok);
      lastMessage = message;
    };
  }
  bool waitDone() {
    return QTest::qWaitFor([this] { return !events.isEmpty() && events.last().startsWith("done"); }, 60000);
  }
  QString lastMessage;

private Q_SLOTS:
  void init() {
    standin::reset();
    boxes.clear();
    infos.clear();
    warnings.clear();
    events.clear();
    g_setMessageBox([this](EBoxIcon, const std::string& caption, const std::string& text) {
      boxes.push_back({caption, text});
    });
    g_setEditorLog([this](const std::string& l) { infos.push_back(l); },
                   [this](const std::string& l) { warnings.push_back(l); });
    work = std::make_unique<TempDir>();
    libs = std::make_unique<TLibraries>(standin::builtFolder(), work->mkdir("home"));
    libs->LoadLibraries(work->mkdir("package"), 0);
    QVERIFY(boxes.empty());
    standin::reset();
    for (const char* v : {"FAKEMORVIK_ARGS", "FAKEMORVIK_OUTPUT", "FAKEMORVIK_FLOOD", "FAKEMORVIK_SLEEP_MS",
                          "FAKEMORVIK_EXIT"})
      qunsetenv(v);
  }

  void cleanup() {
    libs.reset();
    work.reset();
    g_setMessageBox(nullptr);
    g_setEditorLog(nullptr, nullptr);
    standin::reset();
  }

  // The library gets the re-read document without the unchecked frame, in the home, on
  // a thread whose three traps are masked.
  void inProcessFormatsTheFilteredXml() {
    const std::string file = work->write("package/doc.xml", R"(<document><output name="$"/><frame id="a"/>)"
                                                            R"(<title>T</title><frame id="b"/><frame id="c"/></document>)");
    QMenu frames;
    for (const char* name : {"a", "b", "c"}) {
      QAction* item = frames.addAction(name);
      item->setCheckable(true);
      item->setChecked(std::string(name) != "b");
    }
    TUsagerFolvane u;
    watch(u);
    u.SetParams(QString::fromStdString(work->path() + "package/output/doc.pdf"), 2);
    u.SetLibPdf(libs->Pdf());
    const std::string* xml = u.SetDocument(QString::fromStdString(file), &frames);
    QVERIFY(xml);
    QVERIFY(xml->find("id=\"b\"") == std::string::npos);
    u.Run();
    QVERIFY(u.Running());
    QVERIFY(waitDone());
    QCOMPARE(events, QStringList{"done 1"});  // no ticks from the in-process back-end
    QVERIFY(!u.Running());
    QVERIFY(!u.XmlStream);
    const std::string call = standin::firstCall("libpdf_processXMLData");
    QVERIFY2(call.rfind("LibMorvikPdf.so libpdf_processXMLData(doc.xml,", 0) == 0, call.c_str());
    QCOMPARE(standin::field(call, "cwd") + "/", libs->Home());
    QCOMPARE(standin::field(call, "fpe"), std::string("0"));
    const std::string sent = standin::field(call, "xml");
    QVERIFY(sent.find("id=\"a\"") != std::string::npos);
    QVERIFY(sent.find("id=\"b\"") == std::string::npos);
    QVERIFY(sent.find("id=\"c\"") != std::string::npos);
    QVERIFY(standin::called("libpdf_resetResources"));
    QVERIFY(boxes.empty());
  }

  // Nothing to format: OnDone(false) without a library call; a read error is kept for the
  // main window to show, with the file and line.
  void inProcessWithoutXmlFails() {
    struct SCase {
      const char* text;
      bool error;
    };
    for (const SCase c : {SCase{"<document><frame/></document>", false}, SCase{"<document>\n<output>", true}}) {
      standin::reset();
      boxes.clear();
      events.clear();
      TUsagerFolvane u;
      watch(u);
      u.SetLibPdf(libs->Pdf());
      QVERIFY(!u.SetDocument(QString::fromStdString(work->write("package/bad.xml", c.text)), nullptr));
      u.Run();
      QVERIFY(waitDone());
      QCOMPARE(events, QStringList{"done 0"});
      QVERIFY(!standin::called("libpdf_processXMLData"));
      QVERIFY(boxes.empty());
      QCOMPARE(u.DocumentError.empty(), !c.error);
      if (c.error) QVERIFY2(u.DocumentError.find("bad.xml:2: ") != std::string::npos, u.DocumentError.c_str());
    }
  }

  void inProcessWithoutLibraryFails() {
    TUsagerFolvane u;
    watch(u);
    QVERIFY(u.SetDocument(QString::fromStdString(work->write("package/doc.xml", "<document><output/></document>")),
                          nullptr));
    u.Run();
    QVERIFY(waitDone());
    QCOMPARE(events, QStringList{"done 0"});
  }

  void previewFormatsTheText() {
    const QString output = QString::fromStdString(work->path() + "package/output/tmp-preview-948394321.pdf");
    TUsagerFolvanePreview u("<document><output name=\"$\"/></document>");
    QVERIFY(u.IsPreview() && u.IsInProcess());
    watch(u);
    u.SetParams(output, 0);
    u.SetLibPdf(libs->Pdf());
    const std::string* xml = u.SetDocument("ignored.xml", nullptr);
    QVERIFY(xml);
    QCOMPARE(*xml, std::string("<document><output name=\"$\"/></document>"));
    QCOMPARE(u.GetDocumentName(), output);
    u.Run();
    QVERIFY(waitDone());
    QCOMPARE(events, QStringList{"done 1"});
    const std::string call = standin::firstCall("libpdf_processXMLData");
    QVERIFY2(call.rfind("LibMorvikPdf.so libpdf_processXMLData(tmp-preview-948394321.pdf,", 0) == 0, call.c_str());
  }

  void cliArgumentLists() {
    struct SCase {
      QString tags;
      bool andMode;
      QString threads;
      QStringList after;
    };
    const SCase cases[] = {
        {"", false, "", {}},
        {"#one #two", false, "", {"-tags-mode", "or", "--tags", "#one #two"}},
        {"#one", true, "3", {"-tags-mode", "and", "--tags", "#one", "--threads", "3"}},
    };
    const std::string argsFile = work->path() + "args.txt";
    qputenv("FAKEMORVIK_ARGS", argsFile.c_str());
    for (const SCase& c : cases) {
      events.clear();
      TUsagerMorvikCLI u(FAKE_MORVIK, c.tags, c.andMode, c.threads);
      QVERIFY(u.IsCLI());
      watch(u);
      u.SetDocument("/pkg/my report.xml", nullptr);
      u.Run();
      QVERIFY(waitDone());
      QCOMPARE(events.last(), QString("done 1"));
      QCOMPARE(lines(readFile(argsFile)), QStringList({"--pdf", "-i", "/pkg/my report.xml"}) + c.after);
    }
  }

  // Ticks while the formatter runs, then 100, then the completion; its output as log lines.
  void cliOrderAndLogLines() {
    qputenv("FAKEMORVIK_OUTPUT", "line1\r\nline2");
    qputenv("FAKEMORVIK_SLEEP_MS", "700");
    TUsagerMorvikCLI u(FAKE_MORVIK, "", false, "");
    watch(u);
    u.SetDocument("/pkg/doc.xml", nullptr);
    u.Run();
    QVERIFY(waitDone());
    QVERIFY2(events.size() >= 3, qPrintable(events.join(", ")));
    for (int i = 0; i + 2 < events.size(); ++i) QCOMPARE(events[i], QString("tick %1").arg(i + 1));
    QCOMPARE(events[events.size() - 2], QString("100"));
    QCOMPARE(events.last(), QString("done 1"));
    QCOMPARE(u.Ticks, int(events.size() - 2));
    QCOMPARE(infos, (std::vector<std::string>{"line1", "line2"}));
    QCOMPARE(lastMessage, QString("line1\r\nline2"));
    // No more ticks once it is over.
    QTest::qWait(250);
    QCOMPARE(events.last(), QString("done 1"));
  }

  void cliMissingOrFailingFormatter() {
    struct SCase {
      QString program;
      const char* exit;
      QString message;
    };
    qputenv("FAKEMORVIK_OUTPUT", "Document failed\n");
    const SCase cases[] = {
        {QString::fromStdString(work->path() + "no-such-morvik"), "0", ""},
        {FAKE_MORVIK, "3", "Document failed\n"},
    };
    for (const SCase& c : cases) {
      events.clear();
      qputenv("FAKEMORVIK_EXIT", c.exit);
      TUsagerMorvikCLI u(c.program, "", false, "");
      watch(u);
      u.SetDocument("/pkg/doc.xml", nullptr);
      u.Run();
      QVERIFY(waitDone());
      QCOMPARE(events.last(), QString("done 0"));
      QCOMPARE(events[events.size() - 2], QString("100"));
      QCOMPARE(lastMessage, c.message);
    }
    QVERIFY(!TUsagerMorvikCLI(QString::fromStdString(work->path() + "no-such-morvik"), "", false, "").IsCLI());
    QVERIFY(!TUsagerMorvikCLI("", "", false, "").IsCLI());
  }

  // A formatter that prints a lot never stalls on a full pipe.
  void cliPrintingTenMegabytes() {
    qputenv("FAKEMORVIK_FLOOD", "10485760");
    TUsagerMorvikCLI u(FAKE_MORVIK, "", false, "");
    watch(u);
    u.SetDocument("/pkg/doc.xml", nullptr);
    u.Run();
    QVERIFY(waitDone());
    QCOMPARE(events.last(), QString("done 1"));
    QCOMPARE(lastMessage.size(), qsizetype{10485760});
  }

  void zipCallsThePackagingLibraryInOrder() {
    const std::string zip = work->path() + "out/report.zip";
    TUsagerZIPPac u(libs->Pac(), QString::fromStdString(work->path() + "package/"), QString::fromStdString(zip));
    watch(u);
    bool zipOk = false;
    bool zipDone = false;
    u.OnZipDone = [&](bool ok, const QString& message) {
      zipOk = ok;
      zipDone = true;
      QVERIFY(message.isEmpty());
    };
    u.AddFile("a.xml");
    u.AddFile("b.xml");
    u.Run();
    QVERIFY(QTest::qWaitFor([&] { return zipDone; }, 60000));
    QVERIFY(zipOk);
    QVERIFY(events.isEmpty());  // neither ticks nor OnDone
    const std::vector<std::string> expected = {
        "LibMorvikPac.so libpac_resetXmlFiles()",
        "LibMorvikPac.so libpac_addXmlFile(a.xml)",
        "LibMorvikPac.so libpac_addXmlFile(b.xml)",
        "LibMorvikPac.so libpac_processXmlFiles(" + zip + ",,,1,fpe=0)",
        "LibMorvikPac.so libpac_compress(" + zip + ",)",
        "LibMorvikPac.so libpac_resetResources()",
    };
    QCOMPARE(standin::calls(), expected);

    standin::reset();
    zipDone = false;
    standin::answer("LibMorvikPac.so", "libpac_compress", "0");
    u.Run();
    QVERIFY(QTest::qWaitFor([&] { return zipDone; }, 60000));
    QVERIFY(!zipOk);
  }

  // Replacing a back-end whose worker runs: it stays until its completion has run.
  void disposedWhileRunningLivesUntilDone() {
    standin::closeGate("libpdf_processXMLData");
    auto* u = new TUsagerFolvane;
    QPointer<TUsagerFolvane> alive(u);
    watch(*u);
    u->SetLibPdf(libs->Pdf());
    u->SetDocument(QString::fromStdString(work->write("package/doc.xml", "<document><output/></document>")), nullptr);
    u->Run();
    QVERIFY(standin::waitUntilHeld("libpdf_processXMLData"));
    TUsager::Dispose(u);
    QVERIFY(alive);
    standin::openGate("libpdf_processXMLData");
    QVERIFY(waitDone());
    QCOMPARE(events, QStringList{"done 1"});
    QVERIFY(QTest::qWaitFor([&] { return alive.isNull(); }, 60000));
  }

  // Freed under a running worker all the same: the destructor waits for it.
  void destroyedWhileRunningWaitsForTheWorker() {
    standin::closeGate("libpdf_processXMLData");
    auto u = std::make_unique<TUsagerFolvane>();
    watch(*u);
    u->SetLibPdf(libs->Pdf());
    u->SetDocument(QString::fromStdString(work->write("package/doc.xml", "<document><output/></document>")), nullptr);
    u->Run();
    QVERIFY(standin::waitUntilHeld("libpdf_processXMLData"));
    std::thread opener([] {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      standin::openGate("libpdf_processXMLData");
    });
    u.reset();
    opener.join();
    QVERIFY(standin::called("libpdf_resetResources"));
    QTest::qWait(100);
    QVERIFY(events.isEmpty());
    QVERIFY(!libs->Busy());
  }

  // While a request runs the libraries stay loaded; afterwards they reload.
  void reloadIsRefusedWhileARequestRuns() {
    standin::closeGate("libpdf_processXMLData");
    TUsagerFolvane u;
    watch(u);
    u.SetLibPdf(libs->Pdf());
    u.SetDocument(QString::fromStdString(work->write("package/doc.xml", "<document><output/></document>")), nullptr);
    u.Run();
    QVERIFY(libs->Busy());  // held from Run on, before the worker reaches the library
    QVERIFY(standin::waitUntilHeld("libpdf_processXMLData"));
    QVERIFY(!libs->LoadLibraries(work->path() + "package/", 0));
    QCOMPARE(warnings.size(), std::size_t{1});
    QVERIFY(!standin::called("lib_uninit"));
    standin::openGate("libpdf_processXMLData");
    QVERIFY(waitDone());
    QVERIFY(!libs->Busy());
    QVERIFY(libs->LoadLibraries(work->path() + "package/", 0));
    QVERIFY(standin::called("lib_uninit"));
  }
};

QTEST_MAIN(TestBackends)
#include "backends.moc"
