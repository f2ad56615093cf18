// A newcomer's first session with the real libraries: a home that morvik made, the first
// start, a new document through the wizard with its preview, an edit formatted without
// saving it first, then a malformed edit. Pictures of each step go to the test artifacts.
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <filesystem>

#include "commons/platform.h"
#include "editor/core/libraries.h"
#include "editor/core/ui.h"
#include "editor/libraryservices.h"
#include "editor/logform.h"
#include "editor/mainform.h"
#include "editor/mainservices.h"
#include "editor/newdocwizardform.h"
#include "editor/pdfpreviewform.h"
#include "editor/qsci.h"
#include "tests/editor/screenshots.h"
#include "tests/support/pdffixture.h"
#include "tests/support/testutil.h"

namespace {

struct SBox {
  std::string caption, text;
};

bool waitIdle(TMainForm& w) {
  return QTest::qWaitFor([&] { return !w.Formatting(); }, 240000);
}

bool waitPreview(TPdfPreviewForm& p) {
  return QTest::qWaitFor([&] { return !p.Loading(); }, 60000);
}

// The text with a paragraph put in right after the first region-body of the frame.
std::string withParagraph(const std::string& xml, const std::string& paragraph) {
  const std::size_t frame = xml.find("<frame");
  const std::size_t body = frame == std::string::npos ? frame : xml.find("<region-body", frame);
  const std::size_t end = body == std::string::npos ? body : xml.find('>', body);
  if (end == std::string::npos) return xml;
  return xml.substr(0, end + 1) + paragraph + xml.substr(end + 1);
}

}  // namespace

class TestNewcomerEndToEnd : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void firstSessionFromAnEmptyHomeToAPreviewedPdf() {
    TempDir work;
    const std::string home = work.path() + "Morvik/";
    EnvGuard homeVar("MORVIK_HOME", home.c_str());
    // The home does not exist yet: morvik makes it the first time it formats a document.
    work.write("first.xml", "<document><output name=\"$\"/><frame><region-body><p>x</p></region-body></frame></document>");
    QCOMPARE(runProcess({std::string(MORVIK_OUT_DIR) + "morvik", "-q", work / "first.xml"}), 0);
    QVERIFY(folderExists(home));

    std::vector<SBox> boxes;
    g_setMessageBox([&](EBoxIcon, const std::string& caption, const std::string& text) {
      boxes.push_back({caption, text});
    });
    TLibraries libs(MORVIK_OUT_DIR, home);
    TMainServices services = g_libraryServices(libs);
    g_bindPackageServices(services, libs);  // as the program binds them
    services.productDocsFolder = std::string(PRODUCT_DOCS_DIR);
    std::vector<std::string> dialogs;
    services.runDialog = [&](QDialog& d) {
      dialogs.push_back(d.windowTitle().toStdString());
      if (dialogs.size() == 1) {
        d.show();
        QTest::qWait(50);
        saveShot(&d, "newcomer-first-start.png");
        d.hide();
      }
      return int(QDialog::Rejected);
    };
    {
      TMainForm w(home, services, work / "secret.key");
      w.show();
      w.Start();
      QVERIFY(QTest::qWaitForWindowExposed(&w));
      // The first start: the about box, then the packages dialog, then the introduction.
      QCOMPARE(dialogs, (std::vector<std::string>{"Product", "Morvik Packages and Fonts"}));
      QVERIFY(waitPreview(*w.Preview()));
      QCOMPARE(w.Preview()->Path(), home + "product-docs/Introduction.pdf");
      // The home's schema is brought to this build's, which a box says; nothing else.
      for (const SBox& b : boxes) QCOMPARE(b.caption, std::string("Morvik Xml Schema"));
      boxes.clear();

      // New: the wizard writes a document with a cover into the home package; its
      // preview comes up in front of it first.
      w.ActNewExecute();
      TNewDocWizardForm& f = *w.NewDocWizard();
      QVERIFY(f.isVisible());
      QCOMPARE(f.PackagePath(), home);
      f.EdDocName->setText("first-report");
      if (!f.ChkFrontPage->isChecked()) f.ChkFrontPage->click();
      f.BtnPreview->click();
      QVERIFY(waitIdle(w));
      QVERIFY2(boxes.empty(), boxes.empty() ? "" : boxes[0].text.c_str());
      QVERIFY(waitPreview(*w.Preview()));
      QVERIFY(w.Preview()->windowFlags() & Qt::WindowStaysOnTopHint);
      saveShot(&f, "newcomer-wizard.png");
      saveShot(w.Preview(), "newcomer-wizard-preview.png");
      f.BtnSave->click();
      QVERIFY(waitIdle(w));
      QVERIFY2(boxes.empty(), boxes.empty() ? "" : boxes[0].text.c_str());
      const std::string doc = home + "first-report.xml";
      QCOMPARE(w.SourceXml(), doc);
      QVERIFY(fileExists(home + "resources/images/preview-logo.svg"));  // the cover's picture

      // An edit, and Format at once: it is saved, formatted and previewed.
      const std::string edited = withParagraph(w.XmlEditor()->text().toStdString(), "<p>Newcomer edit</p>");
      QVERIFY(edited.find("Newcomer edit") != std::string::npos);
      w.XmlEditor()->setText(QString::fromStdString(edited));
      QVERIFY(w.IsModified());
      QVERIFY(w.FormatAction()->isEnabled());
      w.FormatAction()->trigger();
      QVERIFY(waitIdle(w));
      QVERIFY2(boxes.empty(), boxes.empty() ? "" : boxes[0].text.c_str());
      QVERIFY(!w.IsModified());
      const std::string pdf = w.OutputPdfName();
      QCOMPARE(w.Preview()->Path(), pdf);
      QCOMPARE(runProcess({"qpdf", "--check", pdf}), 0);
      QVERIFY(runTool({"pdftotext", pdf, "-"}).out.find("Newcomer edit") != std::string::npos);
      QVERIFY(waitPreview(*w.Preview()));
      saveShot(&w, "newcomer-main.png");
      saveShot(w.Preview(), "newcomer-preview.png");

      // A malformed edit: one box with the parser's line, the same line in the log.
      w.XmlEditor()->setText(QString::fromStdString(withParagraph(edited, "<p>unclosed")));
      w.FormatAction()->trigger();
      QVERIFY(waitIdle(w));
      QCOMPARE(boxes.size(), std::size_t(1));
      QCOMPARE(boxes[0].caption, std::string("Making Debug XML"));
      QVERIFY2(boxes[0].text.rfind(doc + ":", 0) == 0, boxes[0].text.c_str());
      QVERIFY(w.LogForm()->isVisible());
      QVERIFY(w.LogForm()->Text().contains(QString::fromStdString(boxes[0].text)));
      QVERIFY(QTest::qWaitFor([&] { return w.LogForm()->NewestLineShown(); }, 5000));
      saveShot(&w, "newcomer-failed-format.png");
      saveShot(w.LogForm(), "newcomer-failed-format-log.png");
      w.XmlEditor()->setText(QString::fromStdString(edited));
      QVERIFY(w.ActSave());
      w.close();
    }
    g_setMessageBox(nullptr);
  }
};

QTEST_MAIN(TestNewcomerEndToEnd)
#include "newcomerendtoend.moc"
