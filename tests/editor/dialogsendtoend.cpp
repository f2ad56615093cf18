// The packages and fonts dialog and the variables dialog with the real libraries and font
// scanner of the output folder: searches over real fonts, and a new package made in the
// main window that formats the example document.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

#include <algorithm>
#include <filesystem>

#include "commons/platform.h"
#include "commons/userinfo.h"
#include "commons/settings.h"
#include "editor/core/fontfamily.h"
#include "editor/core/libraries.h"
#include "editor/core/ui.h"
#include "editor/fontsform.h"
#include "editor/mainform.h"
#include "editor/mainservices.h"
#include "editor/newfileform.h"
#include "editor/newpackageform.h"
#include "editor/usagerfolvane.h"
#include "editor/variablesform.h"
#include "tests/editor/examplecopy.h"
#include "tests/support/testutil.h"

namespace fs = std::filesystem;

namespace {

const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/";
const std::string kLiberation = "/usr/share/fonts/truetype/liberation2/";

void makeLayout(const std::string& folder) {
  for (const char* sub : {"logs", "output", "resources/fonts", "resources/xml"}) fs::create_directories(folder + sub);
}

const TFontFamily* family(const std::vector<TFontFamily>& list, const std::string& name) {
  for (const TFontFamily& f : list)
    if (f.family == name) return &f;
  return nullptr;
}

std::vector<std::string> fontsFolderNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

bool anyTemp(const std::string& folder) {
  for (const std::string& n : fontsFolderNames(folder))
    if (n.size() > 4 && n.compare(n.size() - 4, 4, ".tmp") == 0) return true;
  return false;
}

}  // namespace

class TestDialogsEndToEnd : public QObject {
  Q_OBJECT

private:
  std::unique_ptr<TempDir> work;
  std::unique_ptr<EnvGuard> homeVar;
  std::unique_ptr<TLibraries> libs;
  std::string home;
  std::vector<std::string> boxes;
  std::vector<std::string> loads;

  TFontsServices fontsServices() {
    TFontsServices s;
    s.home = home;
    s.workingFolder = [this] { return home; };
    s.loadLibraries = [this](const std::string& f) {
      loads.push_back(f);
      libs->LoadLibraries(f, 3);
    };
    s.initFontSettings = [this](const std::string& p, bool refresh, const std::string& name) {
      return libs->Fnt()->InitFontSettings(p, refresh, name);
    };
    return s;
  }

private Q_SLOTS:
  void initTestCase() {
    work = std::make_unique<TempDir>();
    home = work->mkdir("home");
    // A whole home, its schema that of this build.
    for (const char* part : {"home/logs", "home/output", "home/resources"}) work->mkdir(part);
    fs::copy_file(std::string(MORVIK_OUT_DIR) + "resources/morvik.xsd", home + "resources/morvik.xsd");
    QVERIFY(TSettings::createDefaultConfigFile(home));
    homeVar = std::make_unique<EnvGuard>("MORVIK_HOME", home.c_str());
    g_setMessageBox([this](EBoxIcon, const std::string&, const std::string& text) { boxes.push_back(text); });
    libs = std::make_unique<TLibraries>(MORVIK_OUT_DIR, home);
  }

  void cleanupTestCase() {
    libs.reset();
    g_setMessageBox(nullptr);
    g_setAskBox(nullptr);
    homeVar.reset();
    work.reset();
  }

  void packageFontsListsBothFamiliesWithTheirStyles() {
    const std::string pkg = work->mkdir("fontspkg");
    makeLayout(pkg);
    for (const char* f : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"})
      fs::copy_file(kDejaVu + f, pkg + "resources/fonts/" + f);
    for (const char* f : {"LiberationSerif-Regular.ttf", "LiberationSerif-Bold.ttf", "LiberationSerif-Italic.ttf",
                          "LiberationSerif-BoldItalic.ttf"})
      fs::copy_file(kLiberation + f, pkg + "resources/fonts/" + f);
    boxes.clear();
    TFontsForm form(fontsServices(), {pkg});
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.LbxFontFamilies()->count(), 0);
    form.RdbLocal()->setChecked(true);
    form.BtnSearchClick();
    const TFontFamily* dejavu = family(form.Families(), "DejaVu Sans");
    const TFontFamily* liberation = family(form.Families(), "Liberation Serif");
    QVERIFY(dejavu && liberation);
    QCOMPARE(dejavu->normal, std::string("DejaVuSans.ttf"));
    QCOMPARE(dejavu->bold, std::string("DejaVuSans-Bold.ttf"));
    QCOMPARE(dejavu->italic, std::string("DejaVuSans-Oblique.ttf"));
    QCOMPARE(dejavu->boldItalic, std::string("DejaVuSans-BoldOblique.ttf"));
    QCOMPARE(liberation->boldItalic, std::string("LiberationSerif-BoldItalic.ttf"));
    QVERIFY(form.BtnSave()->isEnabled());
    QVERIFY(!anyTemp(pkg + "resources/fonts/"));
    const int row = static_cast<int>(liberation - form.Families().data());
    form.LbxFontFamilies()->setCurrentRow(row);
    QTest::keyClicks(form.EdAlias(), "Times");
    QCOMPARE(form.LbxFontFamilies()->item(row)->text(), QString("Liberation Serif@times"));
    for (int i = 0; i < 4; ++i) QVERIFY(form.Style(i)->isChecked());
    QTest::qWait(50);
    const std::string folder = std::string(ARTIFACT_DIR);
    fs::create_directories(folder);
    QVERIFY(form.grab().save(QString::fromStdString(folder + "fonts-dialog.png")));
    form.BtnSaveClick();
    QCOMPARE(readFile(pkg + "resources/fonts/aliases.json"),
             std::string("{\"aliases\": {\"times\": \"Liberation Serif\"}}"));
    QVERIFY(family(g_readCatalog(pkg + "resources/fonts/catalog.json"), "DejaVu Sans"));
    QVERIFY(!fileExists(form.WorkingCopy()));
    QVERIFY2(boxes.empty(), boxes.empty() ? "" : boxes[0].c_str());
  }

  void systemSearchCopiesAsTemporaryUntilSave() {
    const std::string profile = work->mkdir("profile");
    fs::create_directories(profile + ".fonts");
    fs::copy_file(kDejaVu + "DejaVuSansMono.ttf", profile + ".fonts/MyOwnFont.ttf");
    EnvGuard homeFolder("HOME", profile.c_str());
    EnvGuard userProfile("USERPROFILE", nullptr);
    const std::string pkg = work->mkdir("syspkg");
    makeLayout(pkg);
    const std::string fonts = pkg + "resources/fonts/";
    const std::string catalog = "{\"catalog\": {\"Old\": {\"normal\": \"old.ttf\"}}}";
    writeFileReplacing(fonts + "catalog.json", catalog);
    {
      TFontsForm form(fontsServices(), {pkg});
      form.show();
      form.BtnSearchClick();
      QVERIFY(fileExists(fonts + "MyOwnFont.ttf.tmp"));
      QVERIFY(!pathExists(fonts + "MyOwnFont.ttf"));
      QVERIFY(family(form.Families(), "DejaVu Sans Mono"));
      form.BtnCancelClick();
    }
    QCOMPARE(readFile(fonts + "catalog.json"), catalog);
    QCOMPARE(fontsFolderNames(fonts), std::vector<std::string>{"catalog.json"});
    {
      TFontsForm form(fontsServices(), {pkg});
      form.show();
      form.BtnSearchClick();
      form.BtnSaveClick();
    }
    QVERIFY(fileExists(fonts + "MyOwnFont.ttf"));
    QVERIFY(!anyTemp(fonts));
    QVERIFY(family(g_readCatalog(fonts + "catalog.json"), "DejaVu Sans Mono"));
    QVERIFY(!family(g_readCatalog(fonts + "catalog.json"), "Old"));
  }

  void newPackageInTheWindowFormatsTheExampleAndVariablesAreSaved() {
    const std::string pkg = work->path() + "report/";
    g_copyExamplePackage(pkg);
    writeFileReplacing(home + "Folvane.ini", "[App]\nFirstStart=0\n[MainForm]\nSourceXml=" + pkg +
                                                 "report.xml\n[Packages]\n0=" + pkg + "\n");
    const std::string fresh = work->path() + "fresh/";
    boxes.clear();
    loads.clear();

    TMainServices s;
    s.loadLibraries = [this](const std::string& f) {
      loads.push_back(f);
      libs->LoadLibraries(f, 3);
    };
    s.isValidPackageFolder = [this](const std::string& f) { return libs->Env()->IsValidPackageFolder(f); };
    s.checkResourceFile = [this](const std::string& name) { return libs->Env()->CheckResourceFile(name); };
    g_bindPackageServices(s, *libs);
    std::vector<std::string> opened;
    s.openFolder = [&](const std::string& f) { opened.push_back(f); };
    std::vector<std::string> families;
    s.runDialog = [&](QDialog& d) {
      if (auto* fonts = qobject_cast<TFontsForm*>(&d)) {
        d.show();
        fonts->RunNewPackageForm = [&](TNewPackageForm& f) {
          f.EdLocation()->setText(QString::fromStdString(fresh));
          for (int i : {0, 1, 5}) f.Resource(i)->setChecked(true);  // fonts, hyphenation, XML's
          return int(QDialog::Accepted);
        };
        fonts->BtnNewPackClick();
        for (int i = 0; i < fonts->LbxFontFamilies()->count(); ++i)
          families.push_back(fonts->LbxFontFamilies()->item(i)->text().toStdString());
        fonts->BtnSaveClick();
      } else if (auto* vars = qobject_cast<TVariablesForm*>(&d)) {
        d.show();
        vars->RunNewFileForm = [](TNewFileForm& f) {
          f.Edit()->setText("pair");
          return int(QDialog::Accepted);
        };
        vars->BtnNewFileClick();
        vars->CmAddNewVarClick();
        vars->CmAddNewVarClick();
        QTableWidget* grid = vars->GridVars();
        grid->item(0, 1)->setText("client");
        grid->item(0, 2)->setText("Smith & \"Sons\"");
        grid->item(1, 1)->setText("city");
        grid->item(1, 2)->setText("Turku");
        vars->done(QDialog::Accepted);
      }
      return d.result();
    };
    TMainForm w(home, s, work->path() + "key");
    w.show();
    w.Start();
    QCOMPARE(w.WorkingFolder(), pkg);
    w.ActPackagesExecute();
    QCOMPARE(w.Settings().packages, (std::vector<std::string>{pkg, fresh}));
    QCOMPARE(families, std::vector<std::string>{"Liberation Serif"});
    // No library failed along the way, and the libraries were bound to the new package
    // before it was made.
    for (const std::string& b : boxes) QVERIFY2(false, b.c_str());
    const auto first = std::find(loads.begin(), loads.end(), fresh);
    QVERIFY(first != loads.end());
    QCOMPARE(loads.back(), pkg);
    QVERIFY(libs->Env()->IsValidPackageFolder(fresh));
    for (const char* f : {"resources/morvik.xsd", "resources/images/preview-logo.svg", "resources/fonts/catalog.json",
                          "resources/fonts/LiberationSerif-Regular.ttf", "resources/fonts/LiberationSerif-BoldItalic.ttf",
                          "resources/hyphenation/en.json", "resources/xml/report-vars.xml"})
      QVERIFY2(fileExists(fresh + f), f);
    QVERIFY(!fileExists(fresh + "resources/fonts/" + g_catalogWorkingCopyName(loginName())));

    w.ActVariablesExecute();
    std::string error;
    const std::optional<TXmlFile> pair = g_readVariablesFile(pkg + "resources/xml/pair.xml", &error);
    QVERIFY2(pair, error.c_str());
    QCOMPARE(pair->vars, (std::vector<TKeyVar>{{"client", "Smith & \"Sons\""}, {"city", "Turku"}}));
    QCOMPARE(loads.back(), w.WorkingFolder());
    QVERIFY(libs->Pdf()->Handle());
    QVERIFY(libs->Env()->IsValidPackageFolder(w.WorkingFolder()));

    // The example document formats in the new package with the in-process back-end.
    for (const char* f : {"report.xml", "report.css"}) fs::copy_file(pkg + f, fresh + f);
    QVERIFY(libs->LoadLibraries(fresh, 3));
    TUsagerFolvane u;
    u.SetParams(QString::fromStdString(fresh + "output/report.pdf"), 3);
    u.SetLibPdf(libs->Pdf());
    QVERIFY(u.SetDocument(QString::fromStdString(fresh + "report.xml"), nullptr));
    bool done = false, ok = false;
    u.OnDone = [&](bool success, const QString&) {
      ok = success;
      done = true;
    };
    u.Run();
    QVERIFY(QTest::qWaitFor([&] { return done; }, 240000));
    QVERIFY(ok);
    const std::string pdf = fresh + "output/report.pdf";
    QCOMPARE(runProcess({"qpdf", "--check", pdf}), 0);
    QCOMPARE(runProcess({"pdftotext", pdf, pdf + ".txt"}), 0);
    QVERIFY(readFile(pdf + ".txt").find("Why documents are written as data") != std::string::npos);
    QVERIFY(boxes.empty());
  }
};

QTEST_MAIN(TestDialogsEndToEnd)
#include "dialogsendtoend.moc"
