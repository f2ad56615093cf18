// The new-document wizard end to end in the main window with the real libraries, on a
// copy of the example package: a preview that is cancelled, then a document with a cover,
// a linked table of contents and a frame with every side region on odd and even pages in
// two columns, saved into the package, opened and formatted.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <filesystem>

#include "commons/platform.h"
#include "commons/settings.h"
#include "commons/textutil.h"
#include "editor/core/libraries.h"
#include "editor/core/ui.h"
#include "editor/libraryservices.h"
#include "editor/mainform.h"
#include "editor/newdocwizardform.h"
#include "editor/pdfpreviewform.h"
#include "tests/editor/examplecopy.h"
#include "tests/support/pdffixture.h"
#include "tests/support/testutil.h"

namespace fs = std::filesystem;

namespace {

std::string pageText(const std::string& pdf, int page) {
  const std::string n = std::to_string(page);
  return runTool({"pdftotext", "-f", n, "-l", n, pdf, "-"}).out;
}

int pageCount(const std::string& pdf) {
  const std::string info = runTool({"pdfinfo", pdf}).out;
  const std::size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

bool waitIdle(TMainForm& w) {
  return QTest::qWaitFor([&] { return !w.Formatting(); }, 240000);
}

}  // namespace

class TestWizardEndToEnd : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void previewCancelThenSaveAndFormat() {
    TempDir work;
    const std::string home = work.mkdir("home");
    QVERIFY(TSettings::createDefaultConfigFile(home));
    EnvGuard homeVar("MORVIK_HOME", home.c_str());
    const std::string pkg = work.path() + "report/";
    g_copyExamplePackage(pkg);
    const std::string doc = pkg + "report.xml";
    work.write("home/Folvane.ini",
               "[App]\nFirstStart=0\n[MainForm]\nSourceXml=" + doc + "\n[Packages]\n0=" + pkg + "\n");
    std::vector<std::string> boxes;
    g_setMessageBox([&](EBoxIcon, const std::string&, const std::string& text) { boxes.push_back(text); });

    TLibraries libs(MORVIK_OUT_DIR, home);
    {
      TMainForm w(home, g_libraryServices(libs), work / "secret.key");
      w.show();
      w.Start();
      QVERIFY(libs.Pdf() && libs.Pdf()->Handle());
      w.ActFormatExecute();
      QVERIFY(waitIdle(w));
      QVERIFY2(boxes.empty(), boxes.empty() ? "" : boxes[0].c_str());
      const std::string reportPdf = pkg + "output/report.pdf";
      QCOMPARE(w.Preview()->Calls().back(), "ShowPdf " + reportPdf);

      w.ActNewExecute();
      TNewDocWizardForm& f = *w.NewDocWizard();
      QVERIFY(f.isVisible());
      QCOMPARE(f.PackagePath(), pkg);
      QCOMPARE(f.CbxFontFamily->currentText(), QString("Liberation Serif"));
      f.EdDocName->setText("cats");
      for (QCheckBox* c : {f.ChkFrontPage, f.ChkTocFrame, f.ChkTocExample, f.ChkRegionBefore, f.ChkRegionAfter,
                           f.ChkRegionStart, f.ChkRegionEnd, f.ChkOddEvenRegions})
        c->click();
      f.CbxColumns->setCurrentText("2");

      // Preview, then Cancel: the temporary PDF goes and the open document is shown again.
      const std::string tmp = pkg + "output/tmp-preview-948394321.pdf";
      f.BtnPreview->click();
      QVERIFY(waitIdle(w));
      QVERIFY2(boxes.empty(), boxes.empty() ? "" : boxes[0].c_str());
      QVERIFY(fileExists(tmp));
      QCOMPARE(runTool({"qpdf", "--check", tmp}).code, 0);
      QVERIFY(runTool({"pdftotext", tmp, "-"}).out.find("Region Before (Odd)") != std::string::npos);
      QCOMPARE(w.Preview()->Calls().back(), "ShowPdf " + tmp);
      TPdfPreviewForm& preview = *w.Preview();
      QVERIFY(QTest::qWaitFor([&] { return !preview.Loading(); }, 60000));
      QVERIFY(QTest::qWaitForWindowExposed(&preview));
      QTest::qWait(200);
      const std::string shots = std::string(ARTIFACT_DIR);
      fs::create_directories(shots);
      QVERIFY(preview.grab().save(QString::fromStdString(shots + "wizard-preview.png")));
      f.BtnClose->click();
      QVERIFY(waitIdle(w));
      QVERIFY(!fileExists(tmp));
      QVERIFY(w.PreviewText().empty());
      QCOMPARE(w.Preview()->Calls().back(), "ShowPdf " + reportPdf);
      QCOMPARE(w.SourceXml(), doc);

      // The choices stay for the next showing: Save writes the two files and opens them.
      w.ActNewExecute();
      QVERIFY(f.ChkRegionEnd->isChecked() && f.ChkOddEvenRegions->isChecked());
      QVERIFY(f.BtnSave->isEnabled());
      f.BtnSave->click();
      QVERIFY(waitIdle(w));
      QVERIFY(!f.isVisible());
      QVERIFY2(boxes.empty(), boxes.empty() ? "" : boxes[0].c_str());
      const std::string xml = pkg + "cats.xml";
      QCOMPARE(w.SourceXml(), xml);
      QCOMPARE(w.MainCss(), pkg + "cats.css");
      QCOMPARE(runTool({"xmllint", "--noout", "--schema", pkg + "resources/morvik.xsd", xml}).code, 0);
      const std::string pdf = pkg + "output/cats.pdf";
      if (!fileExists(pdf)) {
        w.ActFormatExecute();
        QVERIFY(waitIdle(w));
      }
      QVERIFY2(boxes.empty(), boxes.empty() ? "" : boxes[0].c_str());
      QCOMPARE(runTool({"qpdf", "--check", pdf}).code, 0);
      const std::string text = runTool({"pdftotext", pdf, "-"}).out;
      for (const char* part : {"Origin and history of cats", "Region Before (Odd)", "Region After (Odd)",
                               "Region Start (Odd)", "Region End (Odd)", "Domestication"})
        QVERIFY2(text.find(part) != std::string::npos, (std::string(part) + "\n" + text).c_str());
      QVERIFY2(asciiLower(text).find("table of contents") != std::string::npos, text.c_str());
      // The cover, the contents and the body each on pages of their own.
      const int pages = pageCount(pdf);
      QVERIFY2(pages >= 3, std::to_string(pages).c_str());
      QVERIFY(asciiLower(pageText(pdf, 1)).find("cats 1.0") != std::string::npos);
      QVERIFY(asciiLower(pageText(pdf, 2)).find("table of contents") != std::string::npos);
      QVERIFY(pageText(pdf, 2).find("Origin and history of cats") != std::string::npos);
      QVERIFY(pageText(pdf, 3).find("Region Before (Odd)") != std::string::npos);
      QVERIFY(pageText(pdf, 3).find("Origin and history of cats") != std::string::npos);
      QCOMPARE(w.Preview()->Calls().back(), "ShowPdf " + pdf);
      w.Preview()->close();
    }
    g_setMessageBox(nullptr);
  }
};

QTEST_MAIN(TestWizardEndToEnd)
#include "wizardendtoend.moc"
