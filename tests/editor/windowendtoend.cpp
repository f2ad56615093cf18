// The edit–format–look loop in the main window with the real libraries and the real
// command-line formatter of the output folder, on a copy of the example package.
#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include <filesystem>

#include "commons/libnames.h"
#include "commons/platform.h"
#include "commons/settings.h"
#include "editor/core/libraries.h"
#include "editor/core/ui.h"
#include "editor/libraryservices.h"
#include "editor/logform.h"
#include "editor/mainform.h"
#include "editor/pdfpreviewform.h"
#include "editor/settingsform.h"
#include "tests/editor/examplecopy.h"
#include "tests/support/pdffixture.h"
#include "tests/support/serviceprocess.h"
#include "tests/support/testutil.h"

namespace fs = std::filesystem;

class TestWindowEndToEnd : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void formatLookAndFormatAgain() {
    TempDir work;
    const std::string home = work.mkdir("home");
    QVERIFY(TSettings::createDefaultConfigFile(home));
    EnvGuard homeVar("MORVIK_HOME", home.c_str());
    const std::string pkg = work.path() + "report/";
    g_copyExamplePackage(pkg);
    const std::string doc = pkg + "report.xml";
    const std::string pdf = pkg + "output/report.pdf";
    const std::string cli = std::string(MORVIK_OUT_DIR) + libnames::kFormatter;
    work.write("home/Folvane.ini",
               "[App]\nFirstStart=0\n[MainForm]\nSourceXml=" + doc + "\n[CLIApp]\nLocation=" + cli + "\n");
    std::vector<std::string> boxes;
    g_setMessageBox([&](EBoxIcon, const std::string&, const std::string& text) { boxes.push_back(text); });

    TLibraries libs(MORVIK_OUT_DIR, home);
    {
      TMainForm w(home, g_libraryServices(libs), work / "secret.key");
      w.show();
      w.Start();
      QVERIFY(libs.Pdf() && libs.Pdf()->Handle());
      QCOMPARE(w.BackEnd(), EBackEnd::Folvane);
      const std::string libraryLog = w.LogFileName();
      QVERIFY(!libraryLog.empty());

      // In-process: the PDF appears and is handed to the preview; the caption counts 1.
      w.ActFormatExecute();
      QVERIFY(QTest::qWaitFor([&] { return !w.Formatting(); }, 240000));
      QVERIFY2(boxes.empty(), boxes.empty() ? "" : boxes[0].c_str());
      QCOMPARE(runProcess({"qpdf", "--check", pdf}), 0);
      QCOMPARE(w.Preview()->Calls().back(), "ShowPdf " + pdf);
      QCOMPARE(w.windowTitle(), QString::fromStdString("Folvane [" + doc + "] (1)"));
      QCOMPARE(w.ProgressBar()->value(), w.ProgressBar()->maximum());

      // Again: no request.
      const auto written = fs::last_write_time(pdf);
      w.ActFormatExecute();
      QVERIFY(!w.Formatting());
      QCOMPARE(w.FormatCount(), 1);
      QCOMPARE(fs::last_write_time(pdf), written);

      // The command-line formatter makes a new PDF.
      w.UseBackEnd(EBackEnd::CommandLine);
      QCOMPARE(w.BackEnd(), EBackEnd::CommandLine);
      w.ActFormatExecute();
      QVERIFY(w.Formatting());
      QVERIFY(QTest::qWaitFor([&] { return !w.Formatting(); }, 240000));
      QVERIFY2(boxes.empty(), boxes.empty() ? "" : boxes[0].c_str());
      QVERIFY(fs::last_write_time(pdf) != written);
      QCOMPARE(runProcess({"qpdf", "--check", pdf}), 0);
      QCOMPARE(w.FormatCount(), 2);

      // The log level chosen in the settings reaches the libraries at the next Format.
      w.UseBackEnd(EBackEnd::Folvane);
      const std::string before = fileExists(libraryLog) ? readFile(libraryLog) : "";
      QVERIFY(before.find("' -> Start") == std::string::npos);
      w.ActSettingsExecute();
      TSettingsForm& f = *w.SettingsForm();
      QVERIFY(f.isVisible());
      f.ChkStartEndLevel->click();
      f.BtnSave->click();
      QVERIFY(!f.isVisible());
      w.ActFormatExecute();
      QVERIFY(QTest::qWaitFor([&] { return !w.Formatting(); }, 240000));
      const std::string after = readFile(libraryLog);
      QVERIFY2(after.find("' -> Start") != std::string::npos, after.substr(before.size()).c_str());

      // The remote back-end, pointed at a service of our own: Test shows its version, and
      // Format gives the text the in-process back-end gave.
      const std::string localText = runTool({"pdftotext", pdf, "-"}).out;
      QVERIFY(localText.find("Why documents are written as data") != std::string::npos);
      const std::string serviceHome = work.mkdir("service-home");
      fs::copy(pkg + "resources", serviceHome + "resources", fs::copy_options::recursive);
      EnvGuard tmp("TMPDIR", work.mkdir("service-tmp").c_str());
      const std::string key = "key-of-the-window-test";
      {
        TServiceProcess service;
        QVERIFY(service.start(std::string(MORVIK_OUT_DIR) + libnames::kService, {"--home", serviceHome}, key,
                              work.path() + "service.log"));
        w.ActSettingsExecute();
        QVERIFY(f.isVisible());
        f.EdUrl->setText(QString::fromStdString(service.url()));
        f.EdApiKey->setText(QString::fromStdString(key));
        boxes.clear();
        f.BtnTestConn->click();
        QVERIFY2(!boxes.empty() && boxes.back().rfind("Morvik ", 0) == 0, boxes.empty() ? "" : boxes.back().c_str());
        f.ChkUseRemote->setEnabled(true);
        f.ChkUseRemote->click();
        QVERIFY(f.ChkUseRemote->isChecked() && !f.ChkUseFolvane->isChecked());
        f.BtnSave->click();
        QCOMPARE(w.BackEnd(), EBackEnd::Remote);
        boxes.clear();
        removeFile(pdf);
        w.ActFormatExecute();
        QVERIFY(QTest::qWaitFor([&] { return !w.Formatting(); }, 240000));
        QVERIFY2(boxes.empty(), boxes.empty() ? "" : boxes[0].c_str());
        QCOMPARE(runTool({"pdftotext", pdf, "-"}).out, localText);

        // The service stopped: Test says so.
        service.stop();
        w.ActSettingsExecute();
        f.BtnTestConn->click();
        QCOMPARE(boxes.back(), std::string("Connection failed"));
        f.BtnCancel->click();
      }
      w.UseBackEnd(EBackEnd::Folvane);
      boxes.clear();

      // A document the schema refuses: the log window and the failure box.
      const std::string bad = work.write("report/bad.xml", "<document><output name=\"bad\"/><nonsense/></document>");
      w.OpenXml(bad);
      QCOMPARE(w.SourceXml(), bad);
      w.ActFormatExecute();
      QVERIFY(QTest::qWaitFor([&] { return !w.Formatting(); }, 240000));
      QVERIFY(w.LogForm()->isVisible());
      QCOMPARE(boxes.back(), std::string("PDF creation failed, check reason from the log."));
      QVERIFY(!fileExists(pkg + "output/bad.pdf"));
    }
    g_setMessageBox(nullptr);
  }
};

QTEST_MAIN(TestWindowEndToEnd)
#include "windowendtoend.moc"
