// The main window offscreen: start-up from Folvane.ini, the document's tabs, editing,
// saving, the recent files, searching, the log window and the file-name prompt.
#include "editor/mainform.h"

#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <cctype>
#include <filesystem>

#include "commons/platform.h"
#include "editor/aboutform.h"
#include "editor/busyforms.h"
#include "editor/core/inifile.h"
#include "editor/core/libraries.h"
#include "editor/core/ui.h"
#include "editor/logform.h"
#include "editor/newdocwizardform.h"
#include "editor/newfileform.h"
#include "editor/pdfpreviewform.h"
#include "editor/qsci.h"
#include "editor/searchbar.h"
#include "tests/support/pdffixture.h"
#include "tests/support/testutil.h"
#include "tests/editor/screenshots.h"

namespace fs = std::filesystem;

namespace {

struct SBox {
  EBoxIcon icon;
  std::string caption, text;
};

// One scripted session: a home with a configuration and a copy of the example package;
// every box, question and file chooser answered by the test.
struct TSession {
  TempDir dir;
  std::string home = dir.mkdir("Morvik");
  std::string pkg = dir.mkdir("report");
  std::string keyFile = dir / "config/folvane/secret.key";
  std::vector<SBox> boxes;
  std::vector<std::string> questions;
  std::vector<EBoxAnswer> answers;
  std::vector<std::string> chooserAnswers;
  std::vector<std::string> chooserCaptions;
  std::vector<std::string> loads;
  std::vector<std::string> dialogs;  // captions of the modal dialogs shown, in order
  int freed = 0;
  bool validPackage = true;

  TSession() {
    dir.write("Morvik/.conf.json", "{\"log\":{\"out\":\"quiet\"}}");
    const std::string example = std::string(EXAMPLE_DIR);
    fs::copy(example, pkg, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    g_setMessageBox([this](EBoxIcon i, const std::string& c, const std::string& t) { boxes.push_back({i, c, t}); });
    g_setAskBox([this](EBoxIcon, const std::string&, const std::string& t, EBoxButtons b) {
      questions.push_back(t);
      if (answers.empty()) return b == EBoxButtons::YesNoCancel ? EBoxAnswer::Cancel : EBoxAnswer::No;
      const EBoxAnswer a = answers.front();
      answers.erase(answers.begin());
      return a;
    });
    g_setFileChooser([this](EFileDialog, const std::string& caption, const std::string&, const std::string&) {
      chooserCaptions.push_back(caption);
      if (chooserAnswers.empty()) return std::string();
      const std::string a = chooserAnswers.front();
      chooserAnswers.erase(chooserAnswers.begin());
      return a;
    });
  }
  ~TSession() {
    g_setMessageBox(nullptr);
    g_setAskBox(nullptr);
    g_setFileChooser(nullptr);
  }

  TMainServices services() {
    TMainServices s;
    s.loadLibraries = [this](const std::string& folder) { loads.push_back(folder); };
    s.isValidPackageFolder = [this](const std::string&) { return validPackage; };
    s.checkResourceFile = [this](const std::string& name) { return pkg + "resources/xml/" + name; };
    s.logFileName = [this] { return dir / "editor.log"; };
    s.freeEnvironment = [this] { ++freed; };
    s.runDialog = [this](QDialog& d) {
      dialogs.push_back(d.windowTitle().toStdString());
      return int(QDialog::Rejected);
    };
    return s;
  }
  std::unique_ptr<TMainForm> window() { return std::make_unique<TMainForm>(home, services(), keyFile); }
  void iniNaming(const std::string& doc, const std::string& more = "") {
    dir.write("Morvik/Folvane.ini", "[App]\nFirstStart=0\n[MainForm]\nSourceXml=" + doc + "\n" + more);
  }
  bool boxHas(const std::string& part) const {
    for (const SBox& b : boxes)
      if (b.text.find(part) != std::string::npos) return true;
    return false;
  }
};

std::string text(QsciScintilla* e) { return e->text().toStdString(); }

}  // namespace

class TestMainForm : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void endToEndStartEditSaveCloseAndStartAgain() {
    TSession s;
    const std::string doc = s.pkg + "report.xml";
    s.iniNaming(doc, "Left=40\nTop=30\nWidth=900\nHeight=700\n[OpenRecent]\n0=" + doc + "\n");
    {
      auto w = s.window();
      w->show();
      w->Start();
      QVERIFY(QTest::qWaitForWindowExposed(w.get()));
      QCOMPARE(s.loads, std::vector<std::string>{s.pkg});
      QCOMPARE(w->XmlTabs().size(), std::size_t(1));
      QCOMPARE(w->CssTabs().size(), std::size_t(1));
      QCOMPARE(w->CssTabs()[0]->FileName(), s.pkg + "report.css");
      QCOMPARE(text(w->XmlEditor()), readFile(doc));
      QCOMPARE(text(w->CssEditor()), readFile(s.pkg + "report.css"));
      QCOMPARE(w->XmlTabBar()->count(), 2);
      QCOMPARE(w->XmlTabBar()->tabText(1), QString("New..."));
      QCOMPARE(w->windowTitle(), QString::fromStdString("Folvane [" + doc + "] (0)"));
      QVERIFY(!w->SaveAction()->isEnabled());
      QVERIFY(w->FormatAction()->isEnabled());
      QVERIFY(w->ReloadAction()->isEnabled());
      QCOMPARE(w->Conf().log.out, ELogOut::Quiet);
      // Fold the first block so the screenshot shows the folding margin at work.
      w->CssEditor()->foldLine(3);
      saveShot(w.get(), "mainform.png");

      w->XmlEditor()->setCursorPosition(0, 0);
      w->XmlEditor()->insert("<!-- edited -->");
      QVERIFY(w->XmlTabs()[0]->Modified());
      QCOMPARE(w->XmlTabBar()->tabText(0), QString("report.xml*"));
      QVERIFY(w->SaveAction()->isEnabled());
      QVERIFY(w->FormatAction()->isEnabled());  // Format saves the edit first
      QVERIFY(w->ActSave());
      QVERIFY(readFile(doc).rfind("<!-- edited -->", 0) == 0);
      QCOMPARE(w->XmlTabBar()->tabText(0), QString("report.xml"));

      w->XmlEditor()->insert("x");
      s.answers = {EBoxAnswer::No};
      w->resize(880, 690);
      QVERIFY(w->close());
      QCOMPARE(s.questions.back(), std::string("Save changes before close?"));
      QCOMPARE(s.freed, 1);
      QVERIFY(readFile(doc).rfind("<!-- edited -->x", 0) == std::string::npos);  // No keeps the file
    }
    const TIniFile ini = TIniFile::Load(s.home + "Folvane.ini");
    QCOMPARE(ini.ReadString("MainForm", "SourceXml", ""), doc);
    QCOMPARE(ini.ReadString("OpenRecent", "0", ""), doc);
    QVERIFY(!ini.ReadBool("App", "FirstStart", true));
    auto again = s.window();
    again->Start();
    QCOMPARE(again->width(), ini.ReadInteger("MainForm", "Width", 0));
    QCOMPARE(again->height(), ini.ReadInteger("MainForm", "Height", 0));
    QCOMPARE(again->RecentFiles(), std::vector<std::string>{doc});
    QCOMPARE(again->SourceXml(), doc);
  }

  // Without a home the editor cannot start: its box names the folder and what makes it.
  void missingHomeSaysWhereAndHow() {
    const std::string text = g_missingHomeText("/home/u/Morvik/");
    QVERIFY(text.rfind("Package Home Folder is missing\n", 0) == 0);
    QVERIFY(text.find("/home/u/Morvik/") != std::string::npos);
    QVERIFY(text.find("morvik DOCUMENT.xml") != std::string::npos);
    // And morvik does make it: a first run on a document leaves a home the editor starts in.
    TempDir dir;
    const std::string home = dir / "NewHome/";
    dir.write("doc.xml", "<document><output name=\"$\"/><frame><region-body><p>x</p></region-body></frame></document>");
    {
      EnvGuard homeVar("MORVIK_HOME", home.c_str());
      QCOMPARE(runProcess({std::string(MORVIK_OUT_DIR) + "morvik", "-q", dir / "doc.xml"}), 0);
    }
    QVERIFY(folderExists(home));
    QVERIFY(fileExists(home + ".conf.json"));
  }

  void firstStartOpensAboutPackagesAndIntroduction() {
    TSession s;
    auto w = s.window();
    w->Start();
    // One window at a time: the about box is run (and closed) before the packages dialog.
    QVERIFY(!w->AboutForm()->isVisible());
    QVERIFY(w->StubCalls().empty());
    QCOMPARE(s.dialogs, (std::vector<std::string>{"Product", "Morvik Packages and Fonts"}));
    // Without the product documents the introduction ends in the not-found box.
    QVERIFY(s.boxHas("Morvik documment file is not found?"));
    QCOMPARE(s.boxes.back().caption, std::string("Introduction.pdf"));
    // The packages dialog ends with the libraries bound to the working folder again.
    QCOMPARE(s.loads, (std::vector<std::string>{s.home, s.home}));
    QVERIFY(!w->XmlEditor()->isEnabled());
    s.dir.write("Morvik/product-docs/Folvane.pdf", "%PDF");
    w->ShowProductDocument("Folvane.pdf");
    QCOMPARE(w->PreviewForm()->Path(), s.home + "product-docs/Folvane.pdf");
    QVERIFY(s.boxHas("Unable to open pdf document"));  // a file that only starts like one

    // With the documents made by the build, the first start copies them and shows the
    // introduction; a document the home has already is kept.
    TSession t;
    TMainServices services = t.services();
    services.productDocsFolder = std::string(PRODUCT_DOCS_DIR);
    t.dir.write("Morvik/product-docs/Folvane.pdf", "mine");
    TMainForm first(t.home, services, t.keyFile);
    first.Start();
    QCOMPARE(first.PreviewForm()->Path(), t.home + "product-docs/Introduction.pdf");
    QVERIFY(QTest::qWaitFor([&] { return !first.PreviewForm()->Loading(); }, 60000));
    QVERIFY(first.PreviewForm()->PageInfo().startsWith("Page 1/"));
    QVERIFY(!first.PreviewForm()->Records().empty());
    QCOMPARE(runProcess({"qpdf", "--check", t.home + "product-docs/Introduction.pdf"}), 0);
    QVERIFY(fileExists(t.home + "product-docs/Morvik-CSS-Manual.pdf"));
    QCOMPARE(readFile(t.home + "product-docs/Folvane.pdf"), std::string("mine"));
    QVERIFY(!t.boxHas("not found"));

    // Help -> Documents -> Introduction shows it in the same window, from its first page.
    first.PreviewForm()->SelectPage(1, 0);
    first.PreviewForm()->ShowPdf(t.home + "product-docs/Morvik-CSS-Manual.pdf");
    QVERIFY(QTest::qWaitFor([&] { return !first.PreviewForm()->Loading(); }, 60000));
    QAction* intro = nullptr;
    for (QAction* a : first.findChildren<QAction*>())
      if (a->text() == "Introduction") intro = a;
    QVERIFY(intro);
    intro->trigger();
    QVERIFY(QTest::qWaitFor([&] { return !first.PreviewForm()->Loading(); }, 60000));
    QCOMPARE(first.PreviewForm()->Path(), t.home + "product-docs/Introduction.pdf");
    QCOMPARE(first.PreviewForm()->CurrentPage(), 0);
    QVERIFY(first.PreviewForm()->windowTitle() == "PDF Preview [Introduction.pdf]");
  }

  // The editor's manual, made by the build, names every command of the menus and the
  // toolbar as the window has it, with its shortcut.
  void theManualNamesEveryCommandWithItsShortcut() {
    TSession s;
    auto w = s.window();
    const SToolRun run = runTool({"pdftotext", std::string(PRODUCT_DOCS_DIR) + "Folvane.pdf", "-"});
    QCOMPARE(run.code, 0);
    std::string manual;  // the text with every run of blanks and line ends as one blank
    for (char c : run.out)
      if (!std::isspace(static_cast<unsigned char>(c)))
        manual += c;
      else if (!manual.empty() && manual.back() != ' ')
        manual += ' ';
    std::vector<QAction*> toggles;  // the toolbar's own show-or-hide action is no command
    for (QToolBar* t : w->findChildren<QToolBar*>()) toggles.push_back(t->toggleViewAction());
    int named = 0;
    for (QAction* a : w->findChildren<QAction*>()) {
      const std::string caption = a->text().remove('&').toStdString();
      if (a->isSeparator() || caption.empty() || a->menu() ||
          std::find(toggles.begin(), toggles.end(), a) != toggles.end())
        continue;
      ++named;
      QVERIFY2(manual.find(caption) != std::string::npos, caption.c_str());
      // Every shortcut written after the caption, as «Save Ctrl+S» or «Save (Ctrl+S)», is its own.
      const std::string key = a->shortcut().toString().toStdString();
      int keys = 0;
      for (std::size_t at = manual.find(caption); at != std::string::npos; at = manual.find(caption, at + 1)) {
        std::size_t from = at + caption.size();
        if (manual.compare(from, 2, " (") == 0)
          ++from;
        else if (manual.compare(from, 1, " ") != 0)
          continue;
        const std::size_t end = manual.find_first_of(" ),", ++from);
        const std::string written = manual.substr(from, end == std::string::npos ? end : end - from);
        const bool function =
            written.size() > 1 && written[0] == 'F' && std::isdigit(static_cast<unsigned char>(written[1]));
        const bool looksLikeKey = function || written.rfind("Ctrl+", 0) == 0 || written.rfind("Shift+", 0) == 0 ||
                                  written.rfind("Alt+", 0) == 0;
        if (!looksLikeKey) continue;
        QVERIFY2(written == key, (caption + ": " + written + " written, " + key + " real").c_str());
        ++keys;
      }
      QVERIFY2(key.empty() || keys > 0, (caption + " " + key).c_str());
    }
    QVERIFY(named >= 20);  // the File and Help menus, the toolbar and the back-end menu
  }

  void backEndMenuFollowsTheSettings() {
    TSession s;
    const std::string cli = s.dir.write("bin/Morvik.exe", "");
    s.iniNaming("", "[CLIApp]\nLocation=" + cli + "\nInUse=1\n[Remote]\nUrl=https://r.example\nInUse=1\n");
    auto w = s.window();
    w->Start();
    QCOMPARE(w->BackEnd(), EBackEnd::Remote);
    QCOMPARE(w->BackEndButton()->text(), QString("Remote: https://r.example"));
    const auto items = w->BackEndMenu()->actions();
    QCOMPARE(items[1]->text(), QString("CLI: Morvik.exe"));
    QVERIFY(items[1]->isEnabled());
    items[1]->trigger();
    QCOMPARE(w->BackEnd(), EBackEnd::CommandLine);
    QVERIFY(items[1]->isChecked());
    QVERIFY(!items[2]->isChecked());
    QCOMPARE(w->BackEndButton()->toolTip(), QString("Use the command-line application to prepare the documents"));
    s.answers = {};
    QVERIFY(w->close());
    const TIniFile ini = TIniFile::Load(s.home + "Folvane.ini");
    QVERIFY(ini.ReadBool("CLIApp", "InUse", false));
    QVERIFY(!ini.ReadBool("Remote", "InUse", true));
  }

  void librariesFollowInitialDirWhenNoDocument() {
    TSession s;
    s.dir.write("Morvik/Folvane.ini", "[App]\nFirstStart=0\n[MainForm]\nInitialDir=" + s.pkg +
                                          "\nSourceXml=" + s.pkg + "gone.xml\n");
    auto w = s.window();
    w->Start();
    QCOMPARE(s.loads, std::vector<std::string>{s.pkg});
    QCOMPARE(w->SourceXml(), std::string());
  }

  void missingConfigurationIsShownAndNoLibraryIsLoaded() {
    TSession s;
    removeFile(s.home + ".conf.json");
    s.iniNaming("");
    auto w = s.window();
    w->Start();
    QVERIFY(s.boxHas(s.home + ".conf.json"));
    QCOMPARE(s.boxes[0].icon, EBoxIcon::Warning);
    QVERIFY(s.loads.empty());
    // A default configuration is copied in its place when there is one.
    TSession t;
    removeFile(t.home + ".conf.json");
    t.dir.write("Morvik/.default.conf.json", "{}");
    t.iniNaming("");
    t.window()->Start();
    QVERIFY(fileExists(t.home + ".conf.json"));
    QCOMPARE(t.loads.size(), std::size_t(1));
  }

  void cancelAtCloseKeepsEverything() {
    TSession s;
    s.iniNaming(s.pkg + "report.xml");
    auto w = s.window();
    w->show();
    w->Start();
    const std::string before = readFile(s.home + "Folvane.ini");
    w->CssEditor()->insert("/* x */");
    s.answers = {EBoxAnswer::Cancel};
    QVERIFY(!w->close());
    QVERIFY(w->isVisible());
    QCOMPARE(s.freed, 0);
    QCOMPARE(readFile(s.home + "Folvane.ini"), before);
  }

  void everyTabIsSavedAndTheFailedOnesNamed() {
    TSession s;
    s.dir.write("report/second.css", "h1 {}\n");
    s.dir.write("report/third.css", "h2 {}\n");
    s.dir.write("report/report.css", "@import \"second.css\";\n@import \"third.css\";\n" +
                                         readFile(s.pkg + "report.css"));
    s.iniNaming(s.pkg + "report.xml");
    auto w = s.window();
    w->Start();
    QCOMPARE(w->CssTabs().size(), std::size_t(3));
    for (int i : {0, 1, 2}) {
      w->CssTabBar()->setCurrentIndex(i);
      w->CssEditor()->setCursorPosition(0, 0);
      w->CssEditor()->insert("/*e*/");
    }
    // The second sheet's place is taken by a folder: it cannot be written.
    removeFile(s.pkg + "second.css");
    fs::create_directory(s.pkg + "second.css");
    QVERIFY(!w->ActSave());
    QCOMPARE(s.boxes.size(), std::size_t(1));
    QVERIFY(s.boxHas(s.pkg + "second.css"));
    QVERIFY(readFile(s.pkg + "report.css").rfind("/*e*/", 0) == 0);
    QVERIFY(readFile(s.pkg + "third.css").rfind("/*e*/", 0) == 0);
    QVERIFY(w->CssTabs()[1]->Modified());
    QVERIFY(!w->CssTabs()[2]->Modified());
    QCOMPARE(w->CssTabBar()->tabText(1), QString("second.css*"));
  }

  void missingFilesTemplatesAndOutsideDocuments() {
    TSession s;
    s.dir.write("report/resources/xml/head.xml", "<template/>");
    s.dir.write("report/t.xml", R"(<doc><style location="missing.css"/><page>
      <template src="head.xml"/><template src="head.xml"/><template src="nothere.xml"/></page></doc>)");
    auto w = s.window();
    w->Start();
    const std::string cwd = currentDir();
    w->OpenXml(s.pkg + "t.xml");
    QCOMPARE(currentDir(), cwd);  // the document's folder only while it opens
    QCOMPARE(w->XmlTabs().size(), std::size_t(2));  // the document and head.xml once
    QVERIFY(s.boxHas("The XML File not found \"nothere.xml\""));
    QVERIFY(!w->CssEditor()->isEnabled());
    QVERIFY(!w->ReloadAction()->isEnabled());

    s.dir.write("report/c.xml", R"(<doc><style location="c.css"/></doc>)");
    s.dir.write("report/c.css", "@import \"gone.css\";\n");
    w->OpenXml(s.pkg + "c.xml");
    QVERIFY(s.boxHas("The CSS File not found \"gone.css\""));
    QCOMPARE(w->CssTabs().size(), std::size_t(1));

    s.dir.write("report/bad.xml", "<doc><style location=\".\"></doc>");
    w->OpenXml(s.pkg + "bad.xml");
    QVERIFY(s.boxHas("bad.xml:1"));
    QCOMPARE(w->XmlTabs().size(), std::size_t(1));

    s.validPackage = false;
    const std::size_t boxes = s.boxes.size();
    w->OpenXml(s.pkg + "report.xml");
    QCOMPARE(s.boxes.size(), boxes + 1);
    QCOMPARE(s.boxes.back().caption, std::string("report.xml"));
    QVERIFY(s.boxes.back().text.find("\"Morvik Packages and Fonts\"") != std::string::npos);
    QCOMPARE(w->SourceXml(), s.pkg + "bad.xml");  // nothing changed
  }

  void newStyleSheetsAndTemplates() {
    TSession s;
    s.iniNaming(s.pkg + "report.xml");
    auto w = s.window();
    w->Start();
    // Same folder: the import names the file; the main sheet's tab is modified.
    s.chooserAnswers = {s.pkg + "extra.css"};
    w->CssTabBar()->setCurrentIndex(1);
    QCOMPARE(s.chooserCaptions.back(), std::string("Add new CSS file to project"));
    QCOMPARE(readFile(s.pkg + "extra.css"), std::string("/* CSS: extra.css */\n"));
    QCOMPARE(w->CssTabs().size(), std::size_t(2));
    QCOMPARE(w->CssTabBar()->currentIndex(), 1);
    QCOMPARE(w->CssTabBar()->tabText(2), QString("New ..."));
    QVERIFY(w->CssTabs()[0]->Text().rfind("@import \"extra.css\";", 0) == 0);
    QCOMPARE(w->CssTabBar()->tabText(0), QString("report.css*"));
    QVERIFY(w->SaveAction()->isEnabled());
    // Another folder: the full path.
    const std::string other = s.dir.mkdir("elsewhere") + "far.css";
    s.chooserAnswers = {other};
    w->CssTabBar()->setCurrentIndex(2);
    QVERIFY(w->CssTabs()[0]->Text().rfind("@import \"" + other + "\";", 0) == 0);
    // An existing file and a cancelled chooser go back to the previous tab.
    s.chooserAnswers = {s.pkg + "report.css"};
    w->CssTabBar()->setCurrentIndex(3);
    QVERIFY(s.boxHas("CSS File already exists"));
    QCOMPARE(w->CssTabBar()->currentIndex(), 2);
    w->CssTabBar()->setCurrentIndex(3);
    QCOMPARE(w->CssTabBar()->currentIndex(), 2);
    QCOMPARE(w->CssTabs().size(), std::size_t(3));
    // A template: its text points at the document.
    s.chooserAnswers = {s.pkg + "resources/xml/part.xml"};
    w->XmlTabBar()->setCurrentIndex(1);
    QCOMPARE(s.chooserCaptions.back(), std::string("Add new XML Template file to project"));
    QCOMPARE(readFile(s.pkg + "resources/xml/part.xml"),
             std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!-- Template: part.xml -->\r\n<template>\r\n"
                         "    <!-- Load this template in file \"report.xml\" Save and Reload the document -->\r\n"
                         "</template>\r\n"));
    QCOMPARE(w->XmlTabs().size(), std::size_t(2));
    // A name typed without an extension gets the filter's: the file is a style sheet.
    s.chooserAnswers = {s.pkg + "typed"};
    w->CssTabBar()->setCurrentIndex(w->CssTabBar()->count() - 1);
    QVERIFY(fileExists(s.pkg + "typed.css"));
    QVERIFY(!pathExists(s.pkg + "typed"));
    QVERIFY(w->CssTabs()[0]->Text().rfind("@import \"typed.css\";", 0) == 0);
  }

  void saveChoosersAddTheFiltersExtension() {
    const std::pair<const char*, const char*> filters[] = {
        {"MORV CSS File (*.css)|*.css", ".css"}, {"Zip files (*.zip)|*.zip", ".zip"},
        {"Log files (*.log)|*.log;*.txt", ".log"}, {"All (*.*)|*.*", ""}, {"no pattern", ""}};
    for (const auto& [filter, ext] : filters) QCOMPARE(g_defaultExtension(filter), std::string(ext));
    std::string answer;
    g_setFileChooser([&](EFileDialog, const std::string&, const std::string&, const std::string&) { return answer; });
    const std::pair<std::string, std::string> cases[] = {
        {"/p/extra", "/p/extra.css"}, {"/p/extra.css", "/p/extra.css"}, {"/p/old.sheet", "/p/old.sheet"},
        {"/p.d/extra", "/p.d/extra.css"}, {"", ""}};
    for (const auto& [typed, saved] : cases) {
      answer = typed;
      QCOMPARE(g_chooseFile(EFileDialog::Save, "c", "MORV CSS File (*.css)|*.css", "/p/"), saved);
    }
    answer = "/p/extra";
    QCOMPARE(g_chooseFile(EFileDialog::Open, "c", "MORV CSS File (*.css)|*.css", "/p/"), std::string("/p/extra"));
    g_setFileChooser(nullptr);
  }

  // The CSS panel comes back at the height it was closed with, restart after restart.
  void cssPanelKeepsItsHeightOverRestarts() {
    TSession s;
    s.iniNaming(s.pkg + "report.xml", "Left=10\nTop=10\nWidth=780\nHeight=560\nCssHeight=220\n");
    for (int i = 0; i < 3; ++i) {
      auto w = s.window();
      w->show();
      w->Start();
      QVERIFY(QTest::qWaitForWindowExposed(w.get()));
      QCOMPARE(w->CssEditor()->parentWidget()->height(), 220);
      QVERIFY(w->close());
      QCOMPARE(TIniFile::Load(s.home + "Folvane.ini").ReadInteger("MainForm", "CssHeight", 0), 220);
    }
  }

  // Secondary windows come up whole on the main window's screen: the preview, placed at
  // the main window's width when it was never shown, would stand past the screen's edge.
  void secondaryWindowsStayOnTheScreen() {
    TSession s;
    s.iniNaming(s.pkg + "report.xml", "Left=0\nTop=0\nWidth=700\nHeight=500\n");
    auto w = s.window();
    w->show();
    w->Start();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    const QRect area = w->screen()->availableGeometry();
    for (QWidget* window : std::initializer_list<QWidget*>{w->Preview(), w->LogForm(), w->NewDocWizard()}) {
      window->move(area.right() - 20, area.bottom() - 20);
      window->show();
      QVERIFY(QTest::qWaitForWindowExposed(window));
      QVERIFY2(area.contains(window->frameGeometry()), qPrintable(window->windowTitle()));
      window->hide();
    }
  }

  // Opening a document starts its bar and status line afresh.
  void openingADocumentResetsTheProgressAndStatus() {
    TSession s;
    s.iniNaming(s.pkg + "report.xml");
    auto w = s.window();
    w->Start();
    w->ProgressBar()->setValue(150);
    w->statusBar()->showMessage("Open PDF document: report.pdf");
    w->OpenXml(s.pkg + "report.xml");
    QCOMPARE(w->ProgressBar()->value(), 0);
    QVERIFY(w->statusBar()->currentMessage().isEmpty());
  }

  void tabsKeepTheirTextAndCaret() {
    TSession s;
    s.dir.write("report/second.css", "h1 {}\nh2 {}\n");
    s.dir.write("report/report.css", "@import \"second.css\";\np {}\n");
    s.iniNaming(s.pkg + "report.xml");
    auto w = s.window();
    w->Start();
    w->CssEditor()->setCursorPosition(1, 1);
    w->CssEditor()->insert("Q");
    w->CssEditor()->setCursorPosition(1, 3);
    w->CssTabBar()->setCurrentIndex(1);
    QCOMPARE(text(w->CssEditor()), std::string("h1 {}\nh2 {}\n"));
    w->CssTabBar()->setCurrentIndex(0);
    QCOMPARE(text(w->CssEditor()), std::string("@import \"second.css\";\npQ {}\n"));
    int line = 0, col = 0;
    w->CssEditor()->getCursorPosition(&line, &col);
    QCOMPARE(line, 1);
    QCOMPARE(col, 3);
  }

  void recentFilesMenu() {
    TSession s;
    auto w = s.window();
    s.iniNaming("");
    w->Start();
    std::vector<std::string> docs;
    for (int i = 0; i < 16; ++i) {
      docs.push_back(s.dir.write("report/d" + std::to_string(i) + ".xml", "<doc/>"));
      s.chooserAnswers = {docs.back()};
      w->ActOpen();
    }
    QCOMPARE(w->RecentMenu()->actions().size(), 14);
    QCOMPARE(w->RecentMenu()->actions().first()->text().toStdString(), docs[15]);
    QCOMPARE(w->RecentMenu()->actions().last()->text().toStdString(), docs[2]);
    removeFile(docs[10]);
    w->OpenRecent(docs[10]);
    QVERIFY(s.boxHas("File \"" + docs[10] + "\" does not exists"));
    QCOMPARE(w->RecentMenu()->actions().size(), 13);
    w->OpenRecent(docs[5]);
    QCOMPARE(w->RecentMenu()->actions().first()->text().toStdString(), docs[5]);
    QCOMPARE(w->SourceXml(), docs[5]);
  }

  void searchNextPreviousFromTheCaret() {
    TSession s;
    s.dir.write("report/s.xml", "<doc>\nword Word sword word\n</doc>\n");
    s.iniNaming("");  // no first start: its about box would hold the focus
    auto w = s.window();
    w->show();
    w->Start();
    w->OpenXml(s.pkg + "s.xml");
    QsciScintilla* e = w->XmlEditor();
    e->setFocus();
    QVERIFY(QTest::qWaitFor([&] { return e->hasFocus(); }, 2000));
    w->ActSearch();
    TSearchBar* bar = w->SearchBar();
    QVERIFY(bar);
    QCOMPARE(bar->Editor(), e);
    bar->SetSearchText("word");
    struct Case {
      bool matchCase, wholeWord, forward;
      int fromLine, fromIndex;
      int expectIndex;  // on line 1; -1: none
    } cases[] = {
        {false, false, true, 1, 0, 0},   {false, false, true, 1, 1, 5},  {true, false, true, 1, 1, 11},
        {false, true, true, 1, 6, 16},   {true, true, true, 1, 1, 16},   {false, false, false, 1, 16, 11},
        {false, true, false, 1, 16, 5},  {true, true, false, 1, 16, 0},
        // Past the last match the search goes on from the start.
        {true, true, true, 1, 18, 0},
    };
    for (const Case& c : cases) {
      bar->SetMatchCase(c.matchCase);
      bar->SetWholeWord(c.wholeWord);
      e->setCursorPosition(c.fromLine, c.fromIndex);
      const bool found = c.forward ? w->FindNext(e) : w->FindPrevious(e);
      QCOMPARE(found, c.expectIndex >= 0);
      if (!found) continue;
      int lf = 0, ixf = 0, lt = 0, ixt = 0;
      e->getSelection(&lf, &ixf, &lt, &ixt);
      QCOMPARE(lf, 1);
      QCOMPARE(ixf, c.expectIndex);
    }
    // Repeated previous moves back match by match, and from the first to the last.
    bar->SetMatchCase(false);
    bar->SetWholeWord(false);
    e->setCursorPosition(1, 22);
    std::vector<int> seen;
    while (seen.size() < 5 && w->FindPrevious(e)) {
      int lf = 0, ixf = 0, lt = 0, ixt = 0;
      e->getSelection(&lf, &ixf, &lt, &ixt);
      seen.push_back(ixf);
    }
    QCOMPARE(seen, (std::vector<int>{16, 11, 5, 0, 16}));
    QVERIFY(!bar->NotFound());
    // A text found nowhere says so, in the bar and the status line, until it changes.
    bar->SetSearchText("absent");
    QVERIFY(!w->FindNext(e));
    QVERIFY(bar->NotFound());
    QCOMPARE(w->statusBar()->currentMessage(), QString("\"absent\" not found"));
    bar->SetSearchText("word");
    QVERIFY(!bar->NotFound());
    // Ctrl+F typed in the Find box keeps the box, its text selected.
    bar->Edit()->setFocus();
    QVERIFY(QTest::qWaitFor([&] { return bar->Edit()->hasFocus(); }, 2000));
    w->ActSearch();
    QCOMPARE(w->SearchBar(), bar);
    QCOMPARE(bar->Edit()->selectedText(), QString("word"));
    // Enter searches forward from the bar; Escape closes it.
    e->setCursorPosition(0, 0);
    QTest::keyClick(bar->Edit(), Qt::Key_Return);
    int lf = 0, ixf = 0, lt = 0, ixt = 0;
    e->getSelection(&lf, &ixf, &lt, &ixt);
    QCOMPARE(ixf, 0);
    // One bar at a time, for the editor with the focus.
    w->CssEditor()->setEnabled(true);
    w->CssEditor()->setText("p {}\n");
    w->CssEditor()->setFocus();
    QVERIFY(QTest::qWaitFor([&] { return w->CssEditor()->hasFocus(); }, 2000));
    w->ActSearch();
    QVERIFY(w->SearchBar());
    QCOMPARE(w->SearchBar()->Editor(), w->CssEditor());
    QTest::keyClick(w->SearchBar()->Edit(), Qt::Key_Escape);
    QVERIFY(!w->SearchBar());
  }

  void largeDocumentAndGarbageSettings() {
    TSession s;
    std::string big = "<doc><style location=\".\"/><page>\n";
    while (big.size() < 20u * 1024 * 1024) big += "<p>Some text of a paragraph that fills the document up.</p>\n";
    big += "</page></doc>\n";
    const std::string doc = s.dir.write("report/big.xml", big);
    std::string ini = "\xFF\xFE[MainForm]\nSourceXml=/nowhere.xml\n";
    ini += '\0';
    ini += "\n[MainForm]\nSourceXml=" + doc + "\n[App]\nFirstStart=0\nbroken\xC3\n[\nWidth=\xFF\n";
    s.dir.write("Morvik/Folvane.ini", ini);
    auto w = s.window();
    w->Start();
    QCOMPARE(w->SourceXml(), doc);
    QCOMPARE(static_cast<std::size_t>(w->XmlEditor()->length()), big.size());
  }

  void outsideChangeAsksOnce() {
    TSession s;
    s.iniNaming(s.pkg + "report.xml");
    auto w = s.window();
    w->Start();
    w->CheckOutsideChange();
    QVERIFY(s.questions.empty());
    const auto later = fs::last_write_time(s.pkg + "report.css") + std::chrono::seconds(5);
    fs::last_write_time(s.pkg + "report.css", later);
    s.answers = {EBoxAnswer::No};
    w->CheckOutsideChange();
    QCOMPARE(s.questions.size(), std::size_t(1));
    QCOMPARE(s.questions[0], std::string("The project has been modified by another program, reload the project?"));
    w->CheckOutsideChange();
    QCOMPARE(s.questions.size(), std::size_t(1));  // dismissed until a document is opened
    w->OpenXml(s.pkg + "report.xml");
    fs::last_write_time(s.pkg + "report.css", later + std::chrono::seconds(5));
    s.answers = {EBoxAnswer::Yes};
    w->CssEditor()->insert("dropped");
    w->CheckOutsideChange();
    QCOMPARE(s.questions.size(), std::size_t(2));
    QVERIFY(!w->IsModified());  // reloaded
  }

  void logWindowOrderAndClearing() {
    TSession s;
    s.dir.write("editor.log", "10:00 first\n10:01 second\n10:02 last\n");
    auto w = s.window();
    w->Start();
    w->ToggleLog(true);
    TLogForm* log = w->LogForm();
    QVERIFY(log->isVisible());
    QCOMPARE(log->windowTitle().toStdString(), "Log: " + s.dir / "editor.log");
    QCOMPARE(log->Text(), QString("10:00 first\n10:01 second\n10:02 last"));
    log->SetSortDescending(true);
    QCOMPARE(log->Text(), QString("10:02 last\n10:01 second\n10:00 first"));
    saveShot(log, "logform.png");
    log->Clear();
    QCOMPARE(log->Text(), QString());
    QCOMPARE(readFile(s.dir / "editor.log"), std::string());
    removeFile(s.dir / "editor.log");
    log->Clear();
    QVERIFY(!fileExists(s.dir / "editor.log"));
    w->ToggleLog(false);
    QVERIFY(!log->isVisible());
  }

  void busyWindowCountsSecondsOfLongRunsOnly() {
    QWidget owner;
    TCLIForm quick(&owner);
    quick.Start();
    QVERIFY(quick.Timer().isActive());
    quick.Finish();
    quick.TimerTimer();
    quick.TimerTimer();
    QVERIFY(!quick.isVisible());
    QVERIFY(!quick.Timer().isActive());

    TCLIForm slow(&owner);
    slow.Start();
    QCOMPARE(slow.TimeText(), QString("0 s"));
    QVERIFY(!slow.isVisible());
    slow.TimerTimer();
    QVERIFY(slow.isVisible());
    QCOMPARE(slow.TimeText(), QString("1 s"));
    slow.TimerTimer();
    QCOMPARE(slow.TimeText(), QString("2 s"));
    slow.Finish();
    QVERIFY(slow.DoneShown());
    slow.TimerTimer();
    QVERIFY(slow.isVisible());
    slow.TimerTimer();
    QVERIFY(!slow.isVisible());
    QVERIFY(!slow.Timer().isActive());
  }

  void fileNamePromptChecksPastedText() {
    TNewFileForm form;
    QVERIFY(!form.SaveButton()->isEnabled());
    QTest::keyClicks(form.Edit(), "a b/");
    QKeyEvent umlaut(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString::fromUtf8("\xC3\xA4"));
    QApplication::sendEvent(form.Edit(), &umlaut);
    QTest::keyClicks(form.Edit(), "x");
    QCOMPARE(form.Edit()->text(), QString("abx"));  // blank, "/" and "ä" refused
    QVERIFY(form.SaveButton()->isEnabled());
    form.Edit()->clear();
    form.Edit()->insert("../../x");  // what a paste does
    QCOMPARE(form.FileName(), QString());
    QVERIFY(!form.SaveButton()->isEnabled());
    form.Edit()->clear();
    form.Edit()->insert("vars.xml");
    QCOMPARE(form.FileName(), QString("vars.xml"));
  }
};

QTEST_MAIN(TestMainForm)
#include "mainform.moc"
