// The new-document wizard in the main window, offscreen, against the stand-in libraries:
// its controls and their rules, the refused body region, the font list of a catalogue
// made here, Save with its overwrite question and its guard on the name, the preview and
// its end, the packages dialog and the window's place in Folvane.ini.
#include "editor/newdocwizardform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <filesystem>

#include "commons/platform.h"
#include "editor/core/inifile.h"
#include "editor/core/libraries.h"
#include "editor/core/ui.h"
#include "editor/libraryservices.h"
#include "editor/mainform.h"
#include "editor/pdfpreviewform.h"
#include "editor/qsci.h"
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

constexpr const char* kPreviewPdf = "tmp-preview-948394321.pdf";

// A home, an open document in one package and a second package with its own fonts
// catalogue, both in the package list; the stand-in formatting library writes a PDF.
struct TSession {
  TempDir dir;
  std::string home = dir.mkdir("Morvik");
  std::string pkg = dir.mkdir("pkg");
  std::string other = dir.mkdir("other");
  std::string doc = pkg + "doc.xml";
  std::unique_ptr<TLibraries> libs;
  std::vector<SBox> boxes;
  std::vector<std::string> questions;
  std::vector<EBoxAnswer> answers;
  std::vector<std::string> dialogs;
  int dialogResult = QDialog::Rejected;

  TSession() {
    standin::reset();
    dir.write("Morvik/.conf.json", R"({"log":{"out":"quiet"}})");
    dir.write("pkg/doc.xml", "<document><output name=\"$\"/><style location=\".\"/><frame/></document>");
    dir.write("pkg/doc.css", "p { font-size: 10pt }\n");
    dir.mkdir("pkg/output");
    dir.mkdir("other/output");
    dir.write("other/resources/fonts/catalog.json",
              R"({"catalog": {"Verdana": {"normal": "v.ttf"}, "Arial": {"normal": "a.ttf"},
                  "Times New Roman": {"normal": "t.ttf"}, "times new roman": {"normal": "t2.ttf"}}})");
    dir.write("pkg/resources/fonts/catalog.json", R"({"catalog": {"Georgia": {}, "arial": {}}})");
    dir.write("Morvik/Folvane.ini", "[App]\nFirstStart=0\n[MainForm]\nSourceXml=" + doc + "\n[Packages]\n0=" + pkg +
                                        "\n1=" + other + "\n");
    g_setMessageBox([this](EBoxIcon i, const std::string& c, const std::string& t) { boxes.push_back({i, c, t}); });
    g_setAskBox([this](EBoxIcon, const std::string&, const std::string& t, EBoxButtons) {
      questions.push_back(t);
      if (answers.empty()) return EBoxAnswer::No;
      const EBoxAnswer a = answers.front();
      answers.erase(answers.begin());
      return a;
    });
    libs = std::make_unique<TLibraries>(standin::builtFolder(), home);
    standin::during("libpdf_processXMLData", [this](const std::string& args) {
      const std::string name = args.substr(0, args.find(','));
      const std::size_t dot = name.rfind('.');
      SSamplePage page;
      g_writeSamplePdf(pkg + "output/" + (dot == std::string::npos ? name : name.substr(0, dot)) + ".pdf", {page});
    });
  }
  ~TSession() {
    g_setMessageBox(nullptr);
    g_setAskBox(nullptr);
    standin::reset();
  }
  TMainServices services() {
    TMainServices s = g_libraryServices(*libs);
    s.isValidPackageFolder = [](const std::string&) { return true; };
    s.checkResourceFile = [this](const std::string& name) { return pkg + "resources/xml/" + name; };
    s.logFileName = [this] { return dir / "editor.log"; };
    s.freeEnvironment = [] {};
    s.productDocsFolder.clear();
    s.runDialog = [this](QDialog& d) {
      dialogs.push_back(d.windowTitle().toStdString());
      return dialogResult;
    };
    return s;
  }
  std::unique_ptr<TMainForm> window() {
    auto w = std::make_unique<TMainForm>(home, services(), dir / "secret.key");
    w->Start();
    return w;
  }
  bool boxHas(const std::string& part) const {
    for (const SBox& b : boxes)
      if (b.text.find(part) != std::string::npos) return true;
    return false;
  }
};

bool waitIdle(TMainForm& w) {
  return QTest::qWaitFor([&] { return !w.Formatting(); }, 60000);
}

std::vector<std::string> items(QComboBox* box) {
  std::vector<std::string> out;
  for (int i = 0; i < box->count(); ++i) out.push_back(box->itemText(i).toStdString());
  return out;
}

}  // namespace

class TestWizard : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void newShowsTheWizardWithItsDefaults() {
    TSession s;
    auto w = s.window();
    w->show();
    w->NewAction()->trigger();
    TNewDocWizardForm& f = *w->NewDocWizard();
    QVERIFY(f.isVisible());
    QVERIFY(!w->isEnabled());
    QVERIFY(w->StubCalls().empty());
    QCOMPARE(f.windowTitle(), QString("Create new document"));
    QVERIFY(f.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(f.minimumSize(), f.maximumSize());
    QVERIFY(f.EdDocName->text().isEmpty());
    QCOMPARE(f.EdDocName->placeholderText(), QString("my-document-name"));
    QCOMPARE(f.CbxDefPageSize->count(), 33);
    QCOMPARE(f.CbxDefPageSize->currentText(), QString("A4"));
    QCOMPARE(f.CbxDefPageSize->itemText(1), QString("A0"));
    QVERIFY(f.RdbPortrait->isChecked() && !f.RdbLandscape->isChecked());
    QCOMPARE(f.EdMarginSize->text(), QString("2.83pt"));
    QCOMPARE(f.EdMarginSize->placeholderText(), QString("5mm, 1cm, 0.5in and if empty => No marginal"));
    QCOMPARE(items(f.CbxColorSpace), (std::vector<std::string>{"Auto", "RGB", "CMYK", "Grayscale"}));
    QCOMPARE(f.CbxColorSpace->currentText(), QString("Auto"));
    QCOMPARE(f.ChkEvenPages->text(), QString("Even page count"));
    QVERIFY(!f.ChkEvenPages->isChecked());
    QCOMPARE(items(f.CbxFontSize), (std::vector<std::string>{"8pt", "10pt", "12pt", "14pt", "16pt", "20pt", "32pt"}));
    QCOMPARE(f.CbxFontSize->currentText(), QString("12pt"));
    QCOMPARE(f.ChkFrontPage->text(), QString("Front page (<page>)"));
    QCOMPARE(f.ChkTocFrame->text(), QString("Table of contents (<toc>)"));
    QCOMPARE(f.ChkFrame->text(), QString("Normal frame (<frame>)"));
    QCOMPARE(f.ChkOddEvenRegions->text(), QString("Odd/Even regions"));
    QVERIFY(!f.ChkFrontPage->isChecked() && !f.ChkTocFrame->isChecked() && f.ChkFrame->isChecked());
    QVERIFY(!f.ChkTocExample->isChecked() && !f.ChkTocExample->isEnabled());
    for (QCheckBox* c : {f.ChkRegionBefore, f.ChkRegionAfter, f.ChkRegionStart, f.ChkRegionEnd})
      QVERIFY(!c->isChecked());
    QVERIFY(f.ChkRegionBody->isChecked());
    QCOMPARE(f.EdExtent->text(), QString("34pt"));
    QCOMPARE(f.EdExtent->placeholderText(), QString("12mm, 1cm, 0.4in"));
    QVERIFY(!f.EdExtent->isEnabled() && !f.ChkPrecedence->isEnabled() && !f.ChkOddEvenRegions->isEnabled());
    QCOMPARE(items(f.CbxColumns), (std::vector<std::string>{"1", "2", "3", "4"}));
    QCOMPARE(f.CbxColumns->currentText(), QString("1"));
    QCOMPARE(f.GrpPackage->title(), QString("Save to Morvik Package"));
    QCOMPARE(f.BtnNewPack->text(), QString("New Morvik Package"));
    QCOMPARE(f.BtnClose->text(), QString("Cancel"));
    QVERIFY(!f.BtnSave->isEnabled());
    QVERIFY(f.BtnPreview->isEnabled());
    // The first package is chosen and the list is the main window's.
    QCOMPARE(items(f.CbxPackages), (std::vector<std::string>{s.pkg, s.other}));
    QCOMPARE(f.PackagePath(), s.pkg);
    f.BtnClose->click();
    QVERIFY(!f.isVisible());
    QVERIFY(w->isEnabled());
  }

  void controlRules() {
    TSession s;
    auto w = s.window();
    w->ActNewExecute();
    TNewDocWizardForm& f = *w->NewDocWizard();
    QTest::keyClicks(f.EdDocName, "report");
    QVERIFY(f.BtnSave->isEnabled());
    f.ChkRegionStart->click();
    QVERIFY(f.EdExtent->isEnabled() && f.ChkOddEvenRegions->isEnabled() && !f.ChkPrecedence->isEnabled());
    for (QCheckBox* c : {f.ChkRegionBefore, f.ChkRegionAfter, f.ChkRegionEnd}) c->click();
    QVERIFY(f.ChkPrecedence->isEnabled());
    f.ChkRegionAfter->click();
    QVERIFY(!f.ChkPrecedence->isEnabled());
    // An empty extent while it counts holds Save back.
    f.EdExtent->clear();
    QVERIFY(!f.BtnSave->isEnabled());
    QTest::keyClicks(f.EdExtent, "1cm");
    QVERIFY(f.BtnSave->isEnabled());
    for (QCheckBox* c : {f.ChkRegionBefore, f.ChkRegionStart, f.ChkRegionEnd}) c->click();
    f.EdExtent->clear();
    QVERIFY(!f.EdExtent->isEnabled() && f.BtnSave->isEnabled());
    // The example goes with the table of contents.
    f.ChkTocFrame->click();
    QVERIFY(f.ChkTocExample->isEnabled());
    f.ChkTocExample->click();
    QVERIFY(f.ChkTocExample->isChecked());
    f.ChkTocFrame->click();
    QVERIFY(!f.ChkTocExample->isChecked() && !f.ChkTocExample->isEnabled());
    // Without any frame, page or contents nothing can be saved or previewed.
    f.ChkFrame->click();
    QVERIFY(!f.BtnSave->isEnabled() && !f.BtnPreview->isEnabled());
    f.ChkFrontPage->click();
    QVERIFY(f.BtnSave->isEnabled() && f.BtnPreview->isEnabled());
    // Names whose files would not be plain names in the package.
    for (const char* name : {"../evil", "sub/doc", ".xml", "..", "a\\b"}) {
      f.EdDocName->setText(name);
      QVERIFY2(!f.BtnSave->isEnabled(), name);
    }
    f.EdDocName->setText("report.v2");
    QVERIFY(f.BtnSave->isEnabled());
    f.EdDocName->clear();
    QVERIFY(!f.BtnSave->isEnabled());
    f.close();
  }

  void theBodyRegionCannotBeCleared() {
    TSession s;
    auto w = s.window();
    w->ActNewExecute();
    TNewDocWizardForm& f = *w->NewDocWizard();
    f.ChkRegionBody->click();
    QVERIFY(f.ChkRegionBody->isChecked());
    QCOMPARE(s.boxes.size(), std::size_t(1));
    QCOMPARE(s.boxes[0].text, std::string("Frame must contain at least region-body"));
    QCOMPARE(s.boxes[0].caption, std::string("Folvane"));
    QVERIFY(s.boxes[0].icon == EBoxIcon::Information);
    f.close();
  }

  void theFontListOfEachPackage() {
    TSession s;
    auto w = s.window();
    w->ActNewExecute();
    TNewDocWizardForm& f = *w->NewDocWizard();
    QCOMPARE(items(f.CbxFontFamily), (std::vector<std::string>{"Georgia", "arial"}));
    QCOMPARE(f.CbxFontFamily->currentText(), QString("arial"));
    f.CbxPackages->setCurrentIndex(1);
    QCOMPARE(items(f.CbxFontFamily),
             (std::vector<std::string>{"Verdana", "Arial", "Times New Roman", "times new roman"}));
    QCOMPARE(f.CbxFontFamily->currentIndex(), 3);
    QVERIFY(f.GenerateCss().find("font-family: \"times new roman\";") != std::string::npos);
    // A catalogue that does not parse: no fonts and no font-family line.
    s.dir.write("other/resources/fonts/catalog.json", "{\"catalog\": {\"Arial\": ");
    f.CbxPackages->setCurrentIndex(0);
    f.CbxPackages->setCurrentIndex(1);
    QCOMPARE(f.CbxFontFamily->count(), 0);
    QVERIFY(f.GenerateCss().find("font-family") == std::string::npos);
    f.close();
  }

  void saveWritesTheFilesAndOpensThem() {
    TSession s;
    auto w = s.window();
    w->ActNewExecute();
    TNewDocWizardForm& f = *w->NewDocWizard();
    f.CbxPackages->setCurrentIndex(1);
    f.EdDocName->setText("report.v2");
    f.ChkRegionBefore->click();
    f.ChkRegionEnd->click();
    f.BtnSave->click();
    QVERIFY(!f.isVisible());
    QVERIFY(w->isEnabled());
    const std::string xml = s.other + "report.xml";
    const std::string css = s.other + "report.css";
    QCOMPARE(readFile(xml), f.GenerateXml(""));
    QCOMPARE(readFile(css), f.GenerateCss());
    QVERIFY(readFile(css).find("/* Preview: show-margins: yes;*/ ") != std::string::npos);
    QVERIFY(readFile(xml).find("<title>Report</title>") != std::string::npos);
    QCOMPARE(w->SourceXml(), xml);
    QCOMPARE(w->MainCss(), css);
    QCOMPARE(w->XmlEditor()->text().toStdString(), readFile(xml));
    QCOMPARE(w->CssEditor()->text().toStdString(), readFile(css));
    QCOMPARE(w->RecentFiles().front(), xml);
    QCOMPARE(w->WorkingFolder(), s.other);
    QVERIFY(!fs::exists(s.pkg + "report.xml"));
    QVERIFY(s.boxes.empty());
  }

  void noToTheOverwriteQuestionKeepsEverything() {
    TSession s;
    auto w = s.window();
    w->ActNewExecute();
    TNewDocWizardForm& f = *w->NewDocWizard();
    s.dir.write("pkg/report.xml", "old document");
    s.dir.write("pkg/report.css", "old sheet");
    f.EdDocName->setText("report");
    f.BtnSave->click();
    QCOMPARE(s.questions, std::vector<std::string>{"File report.xml alrady exists, do you want to overwrite it?"});
    QCOMPARE(readFile(s.pkg + "report.xml"), std::string("old document"));
    QCOMPARE(readFile(s.pkg + "report.css"), std::string("old sheet"));
    QVERIFY(f.isVisible());
    QCOMPARE(w->SourceXml(), s.doc);
    // Yes: both are replaced; a sheet that is no longer wanted goes.
    s.answers = {EBoxAnswer::Yes};
    f.ChkFrame->click();
    f.ChkTocFrame->click();
    f.BtnSave->click();
    QVERIFY(!f.isVisible());
    QCOMPARE(readFile(s.pkg + "report.xml"), f.GenerateXml(""));
    QCOMPARE(readFile(s.pkg + "report.css"), f.GenerateCss());
  }

  void autoWithNothingChosenWritesNoStyleSheet() {
    TSession s;
    auto w = s.window();
    w->ActNewExecute();
    TNewDocWizardForm& f = *w->NewDocWizard();
    f.EdDocName->setText("bare");
    f.ChkFrame->click();
    QCOMPARE(f.GenerateCss(), std::string());
    w->SaveWizardDocument();
    QVERIFY(fs::exists(s.pkg + "bare.xml"));
    QVERIFY(!fs::exists(s.pkg + "bare.css"));
    QCOMPARE(w->SourceXml(), s.pkg + "bare.xml");
    QVERIFY(w->MainCss().empty());
    QVERIFY(w->CssEditor()->text().isEmpty());
    f.close();
  }

  // The name was the file name as it stood: a path or a bare extension wrote outside the
  // package or a hidden file without a name.
  void aNameThatIsNoPlainFileNameWritesNothing() {
    TSession s;
    auto w = s.window();
    w->ActNewExecute();
    TNewDocWizardForm& f = *w->NewDocWizard();
    const std::string before = readFile(s.doc);
    for (const char* name : {"../escaped", "../../escaped.v2", "sub/inner", ".xml", ".."}) {
      f.EdDocName->setText(name);
      QVERIFY2(!f.BtnSave->isEnabled(), name);
      f.BtnSaveClick();
      w->SaveWizardDocument();
      QVERIFY2(f.isVisible(), name);
    }
    QVERIFY(!fs::exists(s.dir / "escaped.xml"));
    QVERIFY(!fs::exists(s.dir.path() + "../escaped.xml"));
    QVERIFY(!fs::exists(s.pkg + ".xml"));
    QVERIFY(!fs::exists(s.pkg + ".css"));
    QVERIFY(!fs::exists(s.pkg + "sub"));
    QCOMPARE(w->SourceXml(), s.doc);
    QCOMPARE(readFile(s.doc), before);
    f.close();
  }

  void previewAndCancel() {
    TSession s;
    auto w = s.window();
    w->ActFormatExecute();
    QVERIFY(waitIdle(*w));
    QCOMPARE(w->Preview()->Calls().back(), "ShowPdf " + s.pkg + "output/doc.pdf");
    w->ActNewExecute();
    TNewDocWizardForm& f = *w->NewDocWizard();
    f.EdDocName->setText("cats");
    f.ChkFrontPage->click();
    f.BtnPreview->click();
    QVERIFY(waitIdle(*w));
    const std::string tmp = s.pkg + "output/" + kPreviewPdf;
    QVERIFY(fileExists(tmp));
    QCOMPARE(w->Preview()->Calls().back(), "ShowPdf " + tmp);
    // The preview's text has the style inline, its preview-only lines as rules.
    const auto calls = standin::calls("LibMorvikPdf.so libpdf_processXMLData");
    const std::string xml = standin::field(calls.back(), "xml");
    QVERIFY(xml.find("<title>Preview</title>") != std::string::npos);
    QVERIFY(xml.find("    show-margins: yes;") != std::string::npos);
    QVERIFY(xml.find("/* Preview:") == std::string::npos);
    QVERIFY(w->PreviewForm()->isVisible());
    f.BtnClose->click();
    QVERIFY(waitIdle(*w));
    QVERIFY(!fileExists(tmp));
    QVERIFY(w->PreviewText().empty());
    QCOMPARE(w->Preview()->Calls().back(), "ShowPdf " + s.pkg + "output/doc.pdf");
    // The window's own close ends a preview just as Cancel does.
    w->ActNewExecute();
    f.BtnPreview->click();
    QVERIFY(waitIdle(*w));
    QVERIFY(fileExists(tmp));
    f.close();
    QVERIFY(waitIdle(*w));
    QVERIFY(!fileExists(tmp));
    QVERIFY(w->PreviewText().empty());
    w->PreviewForm()->close();
  }

  // Cancel while the preview is being made: the temporary PDF the worker writes goes once
  // it has reported back, and is never shown.
  void cancelWhileThePreviewRuns() {
    TSession s;
    auto w = s.window();
    w->ActNewExecute();
    TNewDocWizardForm& f = *w->NewDocWizard();
    standin::closeGate("libpdf_processXMLData");
    f.BtnPreview->click();
    QVERIFY(standin::waitUntilHeld("libpdf_processXMLData"));
    QVERIFY(w->Formatting());
    QVERIFY(!f.BtnPreview->isEnabled());
    f.BtnClose->click();
    standin::openGate("libpdf_processXMLData");
    QVERIFY(waitIdle(*w));
    const std::string tmp = s.pkg + "output/" + kPreviewPdf;
    QVERIFY(!fileExists(tmp));
    QVERIFY(w->PreviewText().empty());
    for (const std::string& call : w->Preview()->Calls()) QVERIFY2(call != "ShowPdf " + tmp, call.c_str());
    QVERIFY(s.boxes.empty());
  }

  void saveAfterPreviewDropsThePreview() {
    TSession s;
    auto w = s.window();
    w->ActNewExecute();
    TNewDocWizardForm& f = *w->NewDocWizard();
    f.EdDocName->setText("after");
    f.BtnPreview->click();
    QVERIFY(waitIdle(*w));
    const std::string tmp = s.pkg + "output/" + kPreviewPdf;
    QVERIFY(fileExists(tmp));
    f.BtnSave->click();
    QVERIFY(waitIdle(*w));
    QVERIFY(!fileExists(tmp));
    QVERIFY(w->PreviewText().empty());
    QCOMPARE(w->SourceXml(), s.pkg + "after.xml");
    // The preview was visible: the saved document is formatted and shown.
    QCOMPARE(w->Preview()->Calls().back(), "ShowPdf " + s.pkg + "output/after.pdf");
    w->PreviewForm()->close();
  }

  void newPackageOpensThePackagesDialog() {
    TSession s;
    auto w = s.window();
    w->ActNewExecute();
    TNewDocWizardForm& f = *w->NewDocWizard();
    f.BtnNewPack->click();
    QCOMPARE(s.dialogs, std::vector<std::string>{"Morvik Packages and Fonts"});
    QVERIFY(f.isVisible());
    s.dialogResult = QDialog::Accepted;
    f.BtnNewPack->click();
    QCOMPARE(s.dialogs.size(), std::size_t(2));
    QCOMPARE(items(f.CbxPackages), w->Packages());
    f.close();
  }

  void everyRegionChosen() {
    TSession s;
    auto w = s.window();
    w->ActNewExecute();
    TNewDocWizardForm& f = *w->NewDocWizard();
    f.EdDocName->setText("all-regions");
    for (QCheckBox* c : {f.ChkFrontPage, f.ChkTocFrame, f.ChkTocExample, f.ChkRegionBefore, f.ChkRegionAfter,
                         f.ChkRegionStart, f.ChkRegionEnd, f.ChkPrecedence, f.ChkOddEvenRegions})
      c->click();
    f.CbxColumns->setCurrentIndex(1);
    QVERIFY(f.ChkPrecedence->isChecked() && f.ChkOddEvenRegions->isChecked() && f.ChkTocExample->isChecked());
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    saveShot(&f, "wizard-all-regions.png");
    f.close();
  }

  void thePositionIsKeptOnceUsed() {
    TSession s;
    {
      auto w = s.window();
      TNewDocWizardForm& f = *w->NewDocWizard();
      QVERIFY(!f.Used());
      w->ActNewExecute();
      QVERIFY(f.Used());
      f.move(123, 77);
      f.close();
      w->close();
    }
    const TIniFile ini = TIniFile::Load(s.home + "Folvane.ini");
    QVERIFY(ini.ReadBool("NewDocWizardForm", "Used", false));
    QCOMPARE(ini.ReadInteger("NewDocWizardForm", "Left", 0), 123);
    QCOMPARE(ini.ReadInteger("NewDocWizardForm", "Top", 0), 77);
    auto w = s.window();
    w->ActNewExecute();
    QCOMPARE(w->NewDocWizard()->pos(), QPoint(123, 77));
    w->NewDocWizard()->close();
  }
};

QTEST_MAIN(TestWizard)
#include "wizard.moc"
