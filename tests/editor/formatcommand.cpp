// The Format command in the main window, offscreen, against the stand-in libraries: the
// request, the fingerprints that skip an unchanged document, the frames menu, the status
// reports, the editor's log lines and the commands held back while a request runs.
#include "editor/mainform.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QProgressBar>
#include <QStatusBar>
#include <QTabBar>
#include <QToolButton>
#include <QtTest>

#include <atomic>
#include <filesystem>
#include <thread>

#include "commons/platform.h"
#include "editor/core/clock.h"
#include "editor/core/libraries.h"
#include "editor/core/statuscallback.h"
#include "editor/core/ui.h"
#include "editor/libraryservices.h"
#include "editor/logform.h"
#include "editor/newdocwizardform.h"
#include "editor/pdfpreviewform.h"
#include "editor/qsci.h"
#include "editor/settingsform.h"
#include "editor/usager.h"
#include "tests/editorcore/standin/recorder.h"
#include "tests/support/pdfsamples.h"
#include "tests/support/testutil.h"
#include "tests/editor/screenshots.h"

namespace fs = std::filesystem;

namespace {

struct SBox {
  EBoxIcon icon;
  std::string caption, text;
};

const char* const kDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<document>
  <output name="$"/>
  <style location="."/>
  <toc id="contents"/>
  <page id="p1" class="wide" desc="Cover"><p>One</p></page>
  <page id="p2"><p>Two</p></page>
  <frame id="f1"/>
</document>
)";

// A home with a configuration, a package with one document and the stand-in libraries;
// the formatting library's call writes the PDF and reports what the test wants.
struct TSession {
  TempDir dir;
  std::string home = dir.mkdir("Morvik");
  std::string pkg = dir.mkdir("pkg");
  std::string doc = pkg + "doc.xml";
  std::string pdf = pkg + "output/doc.pdf";
  std::string logFile = dir / "editor.log";
  std::unique_ptr<TLibraries> libs;
  std::vector<SBox> boxes;
  std::function<void(const SBox&)> onBox;
  std::atomic<int> written{0};
  bool writePdf = true;
  bool acceptDialogs = false;
  std::vector<std::tuple<int, int, const char*>> reports = {{100, 0, nullptr}, {200, 0, nullptr}};

  explicit TSession(const std::string& conf = R"({"log":{"out":"file","info":true,"warnings":true}})") {
    standin::reset();
    dir.write("Morvik/.conf.json", conf);
    dir.write("pkg/doc.xml", kDocument);
    dir.write("pkg/doc.css", "p { font-size: 10pt }\n");
    dir.mkdir("pkg/output");
    dir.write("Morvik/Folvane.ini", "[App]\nFirstStart=0\n[MainForm]\nSourceXml=" + doc + "\n");
    g_setMessageBox([this](EBoxIcon i, const std::string& c, const std::string& t) {
      boxes.push_back({i, c, t});
      if (onBox) onBox(boxes.back());
    });
    libs = std::make_unique<TLibraries>(standin::builtFolder(), home);
    standin::during("libpdf_processXMLData", [this](const std::string& args) {
      for (const auto& [value, kind, text] : reports) LibStatusCallback(value, kind, text);
      if (!writePdf) return;
      const std::string name = args.substr(0, args.find(','));
      // A real PDF, since the preview opens it; each run's box stands elsewhere, so its bytes differ.
      SSamplePage page;
      page.x = static_cast<float>(100 + ++written);
      g_writeSamplePdf(pkg + "output/" + fileNameWithPdf(name), {page});
    });
  }
  ~TSession() {
    g_setMessageBox(nullptr);
    standin::reset();
  }
  static std::string fileNameWithPdf(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    return (dot == std::string::npos ? name : name.substr(0, dot)) + ".pdf";
  }
  TMainServices services() {
    TMainServices s = g_libraryServices(*libs);
    s.isValidPackageFolder = [](const std::string&) { return true; };
    s.checkResourceFile = [this](const std::string& name) { return pkg + "resources/xml/" + name; };
    s.logFileName = [this] { return logFile; };
    s.freeEnvironment = [] {};
    s.productDocsFolder.clear();
    s.runDialog = [this](QDialog&) { return acceptDialogs ? int(QDialog::Accepted) : int(QDialog::Rejected); };
    return s;
  }
  std::unique_ptr<TMainForm> window() {
    auto w = std::make_unique<TMainForm>(home, services(), dir / "secret.key");
    w->Start();
    return w;
  }
  int requests() const { return static_cast<int>(standin::calls("LibMorvikPdf.so libpdf_processXMLData").size()); }
  bool boxHas(const std::string& part) const {
    for (const SBox& b : boxes)
      if (b.text.find(part) != std::string::npos) return true;
    return false;
  }
  std::string lastXml() const {
    const auto calls = standin::calls("LibMorvikPdf.so libpdf_processXMLData");
    return calls.empty() ? "" : standin::field(calls.back(), "xml");
  }
};

bool waitIdle(TMainForm& w) {
  return QTest::qWaitFor([&] { return !w.Formatting(); }, 60000);
}

QAction* action(TMainForm& w, const QString& text) {
  for (QAction* a : w.findChildren<QAction*>())
    if (a->text() == text) return a;
  return nullptr;
}

}  // namespace

class TestFormatCommand : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void formatsOnceThenSkipsTheUnchangedDocument() {
    TSession s;
    auto w = s.window();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY(w->FormatAction()->isEnabled());
    w->ActFormatExecute();
    QVERIFY(w->Formatting());
    QVERIFY(!w->FormatAction()->isEnabled());
    QVERIFY(waitIdle(*w));
    QCOMPARE(s.requests(), 1);
    QVERIFY(fileExists(s.pdf));
    QCOMPARE(w->Preview()->Calls(), (std::vector<std::string>{"ReleaseDocument", "ShowPdf " + s.pdf}));
    QVERIFY(w->Preview()->isVisible());
    QCOMPARE(w->windowTitle(), QString::fromStdString("Folvane [" + s.doc + "] (1)"));
    QCOMPARE(w->ProgressBar()->maximum(), 200);
    QCOMPARE(w->ProgressBar()->value(), 200);
    QCOMPARE(w->ProgressColor(), QColor(0x00, 0x80, 0x00));
    QCOMPARE(w->statusBar()->currentMessage(), QString("Open PDF document: doc.pdf"));
    QVERIFY(w->FormatAction()->isEnabled());
    QCOMPARE(w->Md5Cache().size(), std::size_t(1));
    const TMD5FileCheck& r = w->Md5Cache()[0];
    QCOMPARE(r.Document, s.doc);
    QCOMPARE(r.PdfMd5, g_fileFingerprint(s.pdf));
    for (const std::string* md5 : {&r.PdfMd5, &r.XmlMd5, &r.CssMd5}) {
      QCOMPARE(md5->size(), std::size_t(32));
      QVERIFY(md5->find_first_not_of("0123456789abcdef") == std::string::npos);
    }
    QVERIFY(s.boxes.empty());
    saveShot(w.get(), "format-success.png");

    // Again without a change: no request, the bar green at once, the PDF shown only
    // because the preview was hidden.
    QVERIFY(QTest::qWaitFor([&] { return !w->Preview()->Loading(); }, 60000));
    w->Preview()->hide();
    w->ProgressBar()->setValue(0);
    w->ActFormatExecute();
    QVERIFY(!w->Formatting());
    QCOMPARE(s.requests(), 1);
    QCOMPARE(w->ProgressBar()->value(), 200);
    QCOMPARE(w->ProgressColor(), QColor(0x00, 0x80, 0x00));
    QCOMPARE(w->Preview()->Calls().back(), "ShowPdf " + s.pdf);
    QCOMPARE(w->FormatCount(), 1);
    QVERIFY(QTest::qWaitFor([&] { return !w->Preview()->Loading(); }, 60000));
    const std::size_t calls = w->Preview()->Calls().size();
    w->ActFormatExecute();  // shown already: nothing to show
    QCOMPARE(w->Preview()->Calls().size(), calls);

    // Without Cached every Format runs.
    TSession t;
    t.dir.write("Morvik/Folvane.ini", "[App]\nFirstStart=0\n[MainForm]\nCached=0\nSourceXml=" + t.doc + "\n");
    auto u = t.window();
    for (int i = 0; i < 2; ++i) {
      u->ActFormatExecute();
      QVERIFY(waitIdle(*u));
    }
    QCOMPARE(t.requests(), 2);
    QVERIFY(u->Md5Cache().empty());
    QCOMPARE(u->windowTitle(), QString::fromStdString("Folvane [" + t.doc + "] (2)"));
  }

  // What counts as a change: the document, a style sheet, the frames selection, the PDF.
  void changesThatFormatAgain() {
    TSession s;
    auto w = s.window();
    w->ActFormatExecute();
    QVERIFY(waitIdle(*w));
    struct SCase {
      const char* what;
      std::function<void()> change;
    };
    const SCase cases[] = {
        {"frames", [&] { w->FrameItemClick(w->FramesMenu()->actions()[1]); }},
        {"css",
         [&] {
           w->CssEditor()->insert("/* x */");
           QVERIFY(w->ActSave());
         }},
        {"pdf", [&] { writeFileReplacing(s.pdf, "%PDF-1.4 replaced"); }},
        {"xml",
         [&] {
           w->XmlEditor()->setCursorPosition(1, 0);
           w->XmlEditor()->insert("<!-- x -->");
           QVERIFY(w->ActSave());
         }},
    };
    int expected = 1;
    for (const SCase& c : cases) {
      c.change();
      QVERIFY2(!w->IsUnchanged(), c.what);
      w->ActFormatExecute();
      QVERIFY(waitIdle(*w));
      QCOMPARE(s.requests(), ++expected);
      QVERIFY2(w->IsUnchanged(), c.what);
    }
    // Choosing the back-end in use keeps the fingerprints; its frames menu is built
    // afresh, every item checked, which is a change of the selection.
    w->UseBackEnd(EBackEnd::Folvane);
    QCOMPARE(w->Md5Cache().size(), std::size_t(1));
    QVERIFY(!w->Md5Cache()[0].XmlMd5.empty());
    QVERIFY(!w->IsUnchanged());
  }

  // The menu lists the pages from the first one on; the table of contents before it is
  // still counted by the request, so unchecking the first page drops that page.
  void framesMenuAndTheXmlHandedOver() {
    TSession s;
    auto w = s.window();
    const QList<QAction*> items = w->FramesMenu()->actions();
    QCOMPARE(items.size(), 3);
    QCOMPARE(items[0]->text(), QString("page#p1.wide (Cover)"));
    QCOMPARE(items[1]->text(), QString("page#p2"));
    QCOMPARE(items[2]->text(), QString("frame#f1"));
    QCOMPARE(w->CountFrames(), 3);
    for (QAction* a : items) QVERIFY(a->isChecked());

    // The last checked frame stays; pages may all go.
    w->FrameItemClick(items[2]);
    QVERIFY(items[2]->isChecked());
    QVERIFY(s.boxHas("At least one frame must be available"));
    w->FrameItemClick(items[0]);
    w->FrameItemClick(items[1]);
    QVERIFY(!items[0]->isChecked() && !items[1]->isChecked());
    w->FrameItemClick(items[1]);  // p2 back
    w->ActFormatExecute();
    QVERIFY(waitIdle(*w));
    const std::string xml = s.lastXml();
    QVERIFY2(xml.find("id=\"contents\"") != std::string::npos, xml.c_str());
    QVERIFY2(xml.find("id=\"p1\"") == std::string::npos, xml.c_str());
    QVERIFY(xml.find("id=\"p2\"") != std::string::npos);
    QVERIFY(xml.find("id=\"f1\"") != std::string::npos);

    // One element: its item cannot be unchecked. The command line lists none.
    s.dir.write("pkg/one.xml", "<document><output name=\"$\"/><page/></document>");
    w->OpenXml(s.pkg + "one.xml");
    QCOMPARE(w->FramesMenu()->actions().size(), 1);
    QVERIFY(!w->FramesMenu()->actions()[0]->isEnabled());
    const std::string cli = s.dir.write("bin/morvik", "");
    TSession t;
    t.dir.write("Morvik/Folvane.ini",
                "[App]\nFirstStart=0\n[CLIApp]\nLocation=" + cli + "\nInUse=1\n[MainForm]\nSourceXml=" + t.doc + "\n");
    auto u = t.window();
    QCOMPARE(u->BackEnd(), EBackEnd::CommandLine);
    QVERIFY(u->FramesMenu()->actions().isEmpty());
    QCOMPARE(u->CountFrames(), 0);
  }

  // 0 moves the bar, 1 writes no log line, 2 turns it red and shows the error while the
  // library waits; a text that is not UTF-8 is written with replacement characters.
  void statusReportsDuringARequest() {
    TSession s;
    std::atomic<bool> libraryReturned{false};
    bool workerWaitedForTheBox = false;
    s.reports = {{50, 0, nullptr}, {60, 1, "quiet line"}, {70, 0, "said aloud"}, {80, 2, "broken \xFF\xFE text"}};
    s.writePdf = false;
    standin::answer("LibMorvikPdf.so", "libpdf_processXMLData", "0");
    auto w = s.window();
    s.onBox = [&](const SBox& b) {
      if (b.icon == EBoxIcon::Error) workerWaitedForTheBox = !libraryReturned && w->Formatting();
    };
    standin::during("libpdf_processXMLData", [&](const std::string&) {
      for (const auto& [value, kind, text] : s.reports) LibStatusCallback(value, kind, text);
      libraryReturned = true;
    });
    w->show();
    w->ActFormatExecute();
    QVERIFY(waitIdle(*w));
    QVERIFY(workerWaitedForTheBox);
    QCOMPARE(s.boxes.size(), std::size_t(2));
    QCOMPARE(s.boxes[0].icon, EBoxIcon::Error);
    QCOMPARE(s.boxes[0].caption, std::string("Folvane"));
    QCOMPARE(s.boxes[0].text, std::string("broken \xEF\xBF\xBD\xEF\xBF\xBD text"));
    QCOMPARE(s.boxes[1].text, std::string("PDF creation failed, check reason from the log."));
    QCOMPARE(s.boxes[1].icon, EBoxIcon::Warning);
    QCOMPARE(w->ProgressBar()->value(), 80);
    QCOMPARE(w->ProgressColor(), QColor(0xFF, 0x00, 0x00));
    QVERIFY(w->LogForm()->isVisible());
    const std::string log = readFile(s.logFile);
    QVERIFY2(log.find("] :   said aloud\r\n") != std::string::npos, log.c_str());
    QVERIFY(log.find("quiet line") == std::string::npos);
    QVERIFY(log.find("] :   broken \xEF\xBF\xBD\xEF\xBF\xBD text\r\n") != std::string::npos);
    QVERIFY(w->LogForm()->Text().contains("said aloud"));
    QVERIFY(w->Preview()->Calls() == std::vector<std::string>{"ReleaseDocument"});
    saveShot(w.get(), "format-failure.png");
    saveShot(w->LogForm(), "format-failure-log.png");
  }

  void reportsWithoutAWindowAreDropped() {
    std::thread worker([] { LibStatusCallback(10, 2, "nobody listens"); });
    worker.join();  // returns: no window to wait for
    {
      TSession s;
      auto w = s.window();
      w->OnStatus(30, 0, "");
      QCOMPARE(w->ProgressBar()->value(), 30);
    }
    std::thread after([] { LibStatusCallback(10, 2, "window gone"); });
    after.join();
  }

  void editorLogLinesFollowTheConfiguration() {
    struct SCase {
      const char* conf;
      bool info, warning;
    };
    const SCase cases[] = {
        {R"({"log":{"out":"file","info":true,"warnings":true}})", true, true},
        {R"({"log":{"out":"file","info":false,"warnings":true}})", false, true},
        {R"({"log":{"out":"stdout","info":true,"warnings":true}})", true, false},
        {R"({"log":{"out":"quiet","info":true,"warnings":true}})", false, false},
        {R"({"lang":"en"})", false, false},
        {R"({"log":{"info":true,"warnings":true}})", true, false},  // out not given
    };
    g_setClock([] { return SLocalTime{2026, 3, 8, 7, 6, 5}; });
    for (const SCase& c : cases) {
      TSession s(c.conf);
      auto w = s.window();
      w->LogInfo("an info");
      w->LogWarning("a warning");
      const std::string log = fileExists(s.logFile) ? readFile(s.logFile) : "";
      QVERIFY2((log.find("[2026-03-08 07:06:05] : an info\r\n") != std::string::npos) == c.info, c.conf);
      QVERIFY2((log.find("[2026-03-08 07:06:05] : a warning\r\n") != std::string::npos) == c.warning, c.conf);
    }
    g_setClock(nullptr);
  }

  void outputKindsAndNames() {
    struct SCase {
      const char* formats;
      bool runs;
    };
    const SCase cases[] = {{"xlsx", false}, {"Excel", false}, {"pdf xlsx", true}, {"pdf", true}, {"", true}};
    for (const SCase& c : cases) {
      TSession s;
      std::string text = kDocument;
      text.replace(text.find("<output name=\"$\"/>"), 18, std::string("<output name=\"$\" formats=\"") + c.formats + "\"/>");
      s.dir.write("pkg/doc.xml", text);
      auto w = s.window();
      w->ActFormatExecute();
      QVERIFY(waitIdle(*w));
      QCOMPARE(s.requests(), c.runs ? 1 : 0);
      QCOMPARE(s.boxHas("The Excel format is not yet supported!"), !c.runs);
      if (!c.runs) QCOMPARE(s.boxes[0].caption, std::string("Excel Format"));
    }
    // A dated name, in an output folder the configuration names without its "/"; names
    // with folders stay in it.
    g_setClock([] { return SLocalTime{2026, 3, 8, 0, 0, 0}; });
    struct SName {
      const char* name;
      const char* file;
    };
    const SName names[] = {{"report-%Y-%M-%D", "report-2026-03-08.pdf"}, {"../x", "x.pdf"}, {"/etc/x", "x.pdf"}};
    for (const SName& n : names) {
      TempDir out;
      const std::string folder = out.path().substr(0, out.path().size() - 1);
      TSession s(R"({"pathout":")" + folder + R"("})");
      std::string text = kDocument;
      text.replace(text.find("name=\"$\""), 8, std::string("name=\"") + n.name + "\"");
      s.dir.write("pkg/doc.xml", text);
      auto w = s.window();
      QCOMPARE(w->OutputFolder(), out.path());
      QCOMPARE(w->OutputPdfName(), out.path() + n.file);
      // The library is handed the request by the document's name; the stand-in writes
      // beside it, so the named PDF is missing: the not-found box.
      w->ActFormatExecute();
      QVERIFY(waitIdle(*w));
      QVERIFY(s.boxHas("File \"" + out.path() + n.file + "\" not found"));
    }
    g_setClock(nullptr);
  }

  void commandLineThenInProcessMaximum() {
    TSession s;
    s.dir.write("Morvik/Folvane.ini", std::string("[App]\nFirstStart=0\n[CLIApp]\nLocation=") + FAKE_MORVIK +
                                          "\nInUse=1\n[MainForm]\nSourceXml=" + s.doc + "\n");
    auto w = s.window();
    QCOMPARE(w->BackEnd(), EBackEnd::CommandLine);
    w->ActFormatExecute();
    QCOMPARE(w->ProgressBar()->maximum(), 50);
    QVERIFY(waitIdle(*w));
    QCOMPARE(w->ProgressBar()->value(), 50);  // the closing 100 stops at the maximum
    QVERIFY(s.boxHas("File \"" + s.pdf + "\" not found"));  // the stand-in formatter writes nothing
    w->UseBackEnd(EBackEnd::Folvane);
    w->ActFormatExecute();
    QCOMPARE(w->ProgressBar()->maximum(), 200);
    QVERIFY(waitIdle(*w));
    QVERIFY(fileExists(s.pdf));
  }

  // While a request runs nothing may reload the libraries, replace the back-end or change
  // the document; editing and saving go on; closing waits for the completion.
  void requestHoldsBackTheCommandsAndTheClose() {
    TSession s;
    s.dir.write("pkg/other.xml", "<document><output name=\"$\"/><page/></document>");
    auto w = s.window();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    standin::closeGate("libpdf_processXMLData");
    w->ActFormatExecute();
    QVERIFY(standin::waitUntilHeld("libpdf_processXMLData"));
    QVERIFY(w->Formatting());
    for (const char* name : {"&Format", "&Open", "&New", "Settings", "Morvik Packages and Fonts",
                             "Format/Compress Morvik Package", "R"}) {
      QAction* a = action(*w, name);
      QVERIFY2(a, name);
      QVERIFY2(!a->isEnabled(), name);
    }
    QVERIFY(!w->BackEndButton()->isEnabled());
    QVERIFY(!w->RecentMenu()->isEnabled());
    const std::size_t loads = standin::calls("LibMorvikPdf.so libpdf_init").size();
    w->OpenXml(s.pkg + "other.xml");
    w->OpenRecent(s.pkg + "other.xml");
    w->ActReload();
    w->UseBackEnd(EBackEnd::CommandLine);
    w->ActSettingsExecute();
    w->ActFormatExecute();
    QCOMPARE(w->SourceXml(), s.doc);
    QCOMPARE(w->BackEnd(), EBackEnd::Folvane);
    QVERIFY(!w->SettingsForm()->isVisible());
    QCOMPARE(standin::calls("LibMorvikPdf.so libpdf_init").size(), loads);
    // Editing, saving and the log stay.
    w->CssEditor()->insert("/* during */");
    QVERIFY(w->SaveAction()->isEnabled());
    QVERIFY(w->ActSave());
    QVERIFY(readFile(s.pkg + "doc.css").find("/* during */") != std::string::npos);
    w->ToggleLog(true);
    QVERIFY(w->LogForm()->isVisible());
    QVERIFY(!w->close());
    QVERIFY(w->isVisible());
    QVERIFY(w->statusBar()->currentMessage().contains("Formatting is in progress"));
    standin::openGate("libpdf_processXMLData");
    QVERIFY(QTest::qWaitFor([&] { return !w->isVisible(); }, 60000));
    QCOMPARE(s.requests(), 1);
    QVERIFY(action(*w, "&Open")->isEnabled());
  }

  // A window freed while its request runs waits for the request without dead-locking on
  // a report that the worker hands over meanwhile.
  void freedWhileARequestReports() {
    TSession s;
    auto w = s.window();
    standin::closeGate("libpdf_processXMLData");
    w->ActFormatExecute();
    QVERIFY(standin::waitUntilHeld("libpdf_processXMLData"));
    std::thread opener([] {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      standin::openGate("libpdf_processXMLData");
    });
    w.reset();
    opener.join();
    QVERIFY(!s.libs->Busy());
  }

  // The wizard's text goes to the temporary PDF; the open document stays as it is.
  void previewTextFormatsTheTemporaryPdf() {
    TSession s;
    auto w = s.window();
    w->ActFormatExecute();
    QVERIFY(waitIdle(*w));
    const std::string pdfBefore = readFile(s.pdf);
    const std::string xmlBefore = w->XmlEditor()->text().toStdString();
    w->SetPreviewText("<document><output name=\"$\"/><page><p>Wizard</p></page></document>");
    w->ActFormatExecute();
    QVERIFY(waitIdle(*w));
    const std::string tmp = s.pkg + "output/tmp-preview-948394321.pdf";
    QVERIFY(fileExists(tmp));
    QCOMPARE(w->Preview()->Calls().back(), "ShowPdf " + tmp);
    QVERIFY(s.lastXml().find("Wizard") != std::string::npos);
    QVERIFY(standin::calls("LibMorvikPdf.so libpdf_processXMLData(tmp-preview-948394321.pdf,").size() == 1);
    QCOMPARE(w->SourceXml(), s.doc);
    QCOMPARE(w->XmlEditor()->text().toStdString(), xmlBefore);
    QCOMPARE(readFile(s.pdf), pdfBefore);
    QVERIFY(!w->IsModified());
    QVERIFY(!w->Usager()->Running());
    // A failed preview says so.
    standin::answer("LibMorvikPdf.so", "libpdf_processXMLData", "0");
    w->ActFormatExecute();
    QVERIFY(waitIdle(*w));
    QVERIFY(s.boxHas("PDF preview creation failed."));
    w->SetPreviewText("");
  }

  // The wizard stays on top of every window: the preview it asked for comes up above it,
  // and goes back to an ordinary window when the wizard is done.
  void wizardPreviewComesUpInFrontOfTheWizard() {
    TSession s;
    auto w = s.window();
    w->show();
    w->NewDocWizard()->show();
    QVERIFY(w->NewDocWizard()->windowFlags() & Qt::WindowStaysOnTopHint);
    w->PreviewWizardDocument("<document><output name=\"$\"/><page><p>Wizard</p></page></document>");
    QVERIFY(waitIdle(*w));
    QVERIFY(w->Preview()->isVisible());
    QVERIFY(w->Preview()->windowFlags() & Qt::WindowStaysOnTopHint);
    w->DropWizardPreview();
    QVERIFY(QTest::qWaitFor([&] { return !w->Formatting(); }, 60000));
    QVERIFY(!(w->Preview()->windowFlags() & Qt::WindowStaysOnTopHint));
    w->NewDocWizard()->hide();
  }

  // What the editors show is what is formatted: Format saves unsaved edits, then formats.
  void formatSavesUnsavedEditsFirst() {
    TSession s;
    auto w = s.window();
    w->XmlEditor()->setCursorPosition(1, 0);
    w->XmlEditor()->insert("<!-- typed -->");
    QVERIFY(w->IsModified());
    QVERIFY(w->FormatAction()->isEnabled());
    w->FormatAction()->trigger();
    QVERIFY(waitIdle(*w));
    QVERIFY(!w->IsModified());
    QVERIFY(readFile(s.doc).find("<!-- typed -->") != std::string::npos);
    QCOMPARE(s.requests(), 1);
    QVERIFY(w->IsUnchanged());
    // A tab that cannot be saved keeps Format from running on the old text.
    w->CssEditor()->insert("/* more */");
    fs::remove(s.pkg + "doc.css");
    fs::create_directory(s.pkg + "doc.css");
    w->FormatAction()->trigger();
    QVERIFY(!w->Formatting());
    QCOMPARE(s.requests(), 1);
    QVERIFY(s.boxHas("These files could not be saved:"));
  }

  // The variables files and templates of resources/xml/ count as the document: a change
  // there formats again, and the variables dialog empties the cache.
  void variablesFilesAndTemplatesAreFingerprinted() {
    TSession s;
    s.dir.write("pkg/resources/xml/vars.xml", "<variables><variable id=\"a\" value=\"1\"/></variables>");
    auto w = s.window();
    w->ActFormatExecute();
    QVERIFY(waitIdle(*w));
    QVERIFY(w->IsUnchanged());
    s.dir.write("pkg/resources/xml/vars.xml", "<variables><variable id=\"a\" value=\"2\"/></variables>");
    QVERIFY(!w->IsUnchanged());
    w->ActFormatExecute();
    QVERIFY(waitIdle(*w));
    QCOMPARE(s.requests(), 2);
    s.dir.write("pkg/resources/xml/part.xml", "<template><p>new</p></template>");
    QVERIFY(!w->IsUnchanged());
    w->ActFormatExecute();
    QVERIFY(waitIdle(*w));
    QCOMPARE(s.requests(), 3);
    // Save in the variables dialog: the next Format runs whatever the fingerprints say.
    QCOMPARE(w->Md5Cache().size(), std::size_t(1));
    s.acceptDialogs = true;
    w->ActVariablesExecute();
    QVERIFY(w->Md5Cache().empty());
    w->ActFormatExecute();
    QVERIFY(waitIdle(*w));
    QCOMPARE(s.requests(), 4);
  }

  void badDocumentsAndMissingResults() {
    // A document that does not parse: the request fails and the log window comes up.
    TSession s;
    auto w = s.window();
    for (int i = 0; i < 80; ++i) s.dir.write("editor.log", readFile(s.logFile) + "[2026-01-01 00:00:00] : older\r\n");
    s.dir.write("pkg/doc.xml", "<document><output name=\"$\"/>\n<page>");
    w->ActFormatExecute();
    QVERIFY(waitIdle(*w));
    QCOMPARE(s.requests(), 0);
    // One box with the parser's message and line, the same line in the log, the log
    // window at its newest line.
    QCOMPARE(s.boxes.size(), std::size_t(1));
    QCOMPARE(s.boxes[0].caption, std::string("Making Debug XML"));
    QVERIFY2(s.boxes[0].text.rfind(s.doc + ":2: ", 0) == 0, s.boxes[0].text.c_str());
    QVERIFY(readFile(s.logFile).find(s.boxes[0].text) != std::string::npos);
    QVERIFY(w->LogForm()->isVisible());
    QVERIFY(w->LogForm()->Text().contains(QString::fromStdString(s.boxes[0].text)));
    QVERIFY(QTest::qWaitFor([&] { return w->LogForm()->NewestLineShown(); }, 5000));
    QCOMPARE(w->ProgressColor(), QColor(0xFF, 0x00, 0x00));
    QVERIFY(!w->Formatting());
    // A success whose PDF is missing: the not-found box.
    TSession t;
    t.writePdf = false;
    auto u = t.window();
    u->ActFormatExecute();
    QVERIFY(waitIdle(*u));
    QVERIFY(t.boxHas("File \"" + t.pdf + "\" not found"));
    QVERIFY(!u->LogForm()->isVisible());
  }

  void hashTagsAndKnownPackages() {
    TSession s;
    auto w = s.window();
    const std::string tagged = s.dir.write("pkg/t.xml", "<document><output name=\"x\"/><tags>#a #todo</tags></document>");
    QVERIFY(!w->DocumentMatchesTags(tagged, "#a", true));
    QVERIFY(w->IsKnownPackage(s.home));
    QVERIFY(!w->IsKnownPackage(s.pkg));
  }
};

QTEST_MAIN(TestFormatCommand)
#include "formatcommand.moc"
