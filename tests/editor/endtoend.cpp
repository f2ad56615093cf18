// The back-ends end to end with the real libraries and the real formatter of the output
// folder, on a copy of the example package; the results are checked with real tools.
#include <QtTest>

#include <cstring>
#include <filesystem>

#include "commons/libnames.h"
#include "commons/platform.h"
#include "commons/settings.h"
#include "editor/core/libraries.h"
#include "editor/core/ui.h"
#include "editor/usagercli.h"
#include "editor/usagerfolvane.h"
#include "editor/usagerpreview.h"
#include "editor/usagerzippac.h"
#include "tests/editor/examplecopy.h"
#include "tests/support/testutil.h"

namespace fs = std::filesystem;

class TestEndToEnd : public QObject {
  Q_OBJECT

private:
  std::unique_ptr<TempDir> work;
  std::unique_ptr<EnvGuard> homeVar;
  std::unique_ptr<TLibraries> libs;
  std::string pkg;
  std::vector<std::string> boxes;

  static QString q(const std::string& s) { return QString::fromStdString(s); }

  // Runs a request and waits for its outcome.
  static bool finish(TUsager& u, bool& ok) {
    bool done = false;
    u.OnDone = [&](bool success, const QString&) {
      ok = success;
      done = true;
    };
    u.Run();
    return QTest::qWaitFor([&] { return done; }, 240000);
  }

  static void checkPdf(const std::string& pdf, const char* heading) {
    QVERIFY2(fileExists(pdf), pdf.c_str());
    QCOMPARE(runProcess({"qpdf", "--check", pdf}), 0);
    const std::string txt = pdf + ".txt";
    QCOMPARE(runProcess({"pdftotext", pdf, txt}), 0);
    QVERIFY2(readFile(txt).find(heading) != std::string::npos, heading);
  }

private Q_SLOTS:
  void initTestCase() {
    work = std::make_unique<TempDir>();
    const std::string home = work->mkdir("home");
    QVERIFY(TSettings::createDefaultConfigFile(home));
    homeVar = std::make_unique<EnvGuard>("MORVIK_HOME", home.c_str());
    pkg = work->path() + "report/";
    g_copyExamplePackage(pkg);
    g_setMessageBox([this](EBoxIcon, const std::string&, const std::string& text) { boxes.push_back(text); });
    libs = std::make_unique<TLibraries>(MORVIK_OUT_DIR, home);
    libs->LoadLibraries(pkg, 3);
    // A library not yet in the output folder shows its box; the formatting and fonts
    // libraries must be there.
    for (const std::string& b : boxes) {
      QVERIFY2(b.find(libnames::kPdf) == std::string::npos, b.c_str());
      QVERIFY2(b.find(libnames::kFnt) == std::string::npos, b.c_str());
    }
    QVERIFY(libs->Pdf()->Handle());
  }

  void cleanupTestCase() {
    libs.reset();
    g_setMessageBox(nullptr);
    homeVar.reset();
    work.reset();
  }

  void inProcessFormatsTheExample() {
    TUsagerFolvane u;
    u.SetParams(q(pkg + "output/report.pdf"), 3);
    u.SetLibPdf(libs->Pdf());
    QVERIFY(u.SetDocument(q(pkg + "report.xml"), nullptr));
    bool ok = false;
    QVERIFY(finish(u, ok));
    QVERIFY(ok);
    checkPdf(pkg + "output/report.pdf", "Why documents are written as data");
  }

  void previewFormatsTheTextIntoTheTemporaryPdf() {
    std::string text = readFile(pkg + "report.xml");
    const std::size_t at = text.find("<output name=\"report\"/>");
    QVERIFY(at != std::string::npos);
    text.replace(at, std::strlen("<output name=\"report\"/>"), "<output name=\"$\"/>");
    const std::string output = pkg + "output/tmp-preview-948394321.pdf";
    TUsagerFolvanePreview u(q(text));
    u.SetParams(q(output), 3);
    u.SetLibPdf(libs->Pdf());
    QVERIFY(u.SetDocument(QString(), nullptr));
    bool ok = false;
    QVERIFY(finish(u, ok));
    QVERIFY(ok);
    checkPdf(output, "Why documents are written as data");
  }

  void commandLineFormatsTheExample() {
    removeFile(pkg + "output/report.pdf");
    TUsagerMorvikCLI u(q(std::string(MORVIK_OUT_DIR) + libnames::kFormatter), "", false, "");
    QVERIFY(u.IsCLI());
    u.SetDocument(q(pkg + "report.xml"), nullptr);
    bool ok = false;
    QVERIFY(finish(u, ok));
    QVERIFY(ok);  // exit code 0
    checkPdf(pkg + "output/report.pdf", "Why documents are written as data");
  }

  void zipPackagesTheExample() {
    if (!fileExists(std::string(MORVIK_OUT_DIR) + libnames::kPac))
      QSKIP("LibMorvikPac.so is not in the output folder yet: the ZIP back-end needs the packaging library");
    QVERIFY(libs->Pac()->Handle());
    const std::string zip = work->mkdir("zips") + "report.zip";
    TUsagerZIPPac u(libs->Pac(), q(pkg), q(zip));
    u.AddFile(q(pkg + "report.xml"));
    bool done = false, ok = false;
    u.OnZipDone = [&](bool success, const QString&) {
      ok = success;
      done = true;
    };
    u.Run();
    QVERIFY(QTest::qWaitFor([&] { return done; }, 240000));
    QVERIFY(ok);
    QCOMPARE(runProcess({"unzip", "-tq", zip}), 0);
  }
};

QTEST_MAIN(TestEndToEnd)
#include "endtoend.moc"
