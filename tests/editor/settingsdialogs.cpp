// The settings, optimisation and about dialogs offscreen: the rules between their
// controls, the configuration they write, and the main window applying the outcome.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <nlohmann/json.hpp>

#include "commons/libnames.h"
#include "commons/platform.h"
#include "editor/aboutform.h"
#include "editor/core/envlib.h"
#include "editor/core/libraries.h"
#include "editor/core/ui.h"
#include "editor/libraryservices.h"
#include "editor/mainform.h"
#include "editor/optimizationsform.h"
#include "editor/settingsform.h"
#include "tests/editorcore/standin/recorder.h"
#include "tests/support/testutil.h"
#include "tests/editor/screenshots.h"

namespace {

struct SBox {
  EBoxIcon icon;
  std::string caption, text;
};

struct TBoxes {
  std::vector<SBox> boxes;
  std::vector<std::string> chooser;  // answers of the file and folder choosers, in order
  TBoxes() {
    g_setMessageBox([this](EBoxIcon i, const std::string& c, const std::string& t) { boxes.push_back({i, c, t}); });
    g_setFileChooser([this](EFileDialog, const std::string&, const std::string&, const std::string&) {
      if (chooser.empty()) return std::string();
      const std::string a = chooser.front();
      chooser.erase(chooser.begin());
      return a;
    });
  }
  ~TBoxes() {
    g_setMessageBox(nullptr);
    g_setFileChooser(nullptr);
  }
  bool has(const std::string& part) const {
    for (const SBox& b : boxes)
      if (b.text.find(part) != std::string::npos) return true;
    return false;
  }
};

nlohmann::json readJson(const std::string& file) { return nlohmann::json::parse(readFile(file)); }

}  // namespace

class TestSettingsDialogs : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void levelRuleAndLogOutputs() {
    TBoxes b;
    TempDir dir;
    const std::string home = dir.mkdir("home");
    dir.write("home/.conf.json", R"({"log":{"out":"file","info":true}})");
    TSettingsForm f(home);
    f.show();
    QVERIFY(f.RdbFile->isChecked());
    QVERIFY(f.ChkInfoLevel->isEnabled());
    f.ChkInfoLevel->click();  // the last level goes: quiet
    QVERIFY(f.RdbQuiet->isChecked());
    for (QWidget* w : std::initializer_list<QWidget*>{f.ChkInfoLevel, f.ChkWarningLevel, f.ChkStartEndLevel,
                                                      f.ChkAutoClear, f.EdLogPath})
      QVERIFY(!w->isEnabled());
    f.RdbFile->click();
    QVERIFY(f.ChkWarningLevel->isEnabled());
    QCOMPARE(f.ChkStartEndLevel->text(), QString("Start && End"));
    QCOMPARE(f.EdLogPath->placeholderText(), QString("$DEFAULT/morvik.log"));
    QVERIFY(f.LabLogInfo->text().startsWith("If no file path is specified, the package's log directory is used.\n"));

    // Stdout needs a command-line formatter that exists.
    QVERIFY(!f.RdbStdOut->isEnabled());
    f.EdMorvikCLI->setText(QString::fromStdString(dir / "none/morvik"));
    QVERIFY(!f.RdbStdOut->isEnabled());
    QVERIFY(!f.ChkUseCLI->isEnabled());
    f.EdMorvikCLI->setText(QString::fromStdString(dir.write("bin/morvik", "")));
    QVERIFY(f.RdbStdOut->isEnabled());
    QVERIFY(f.ChkUseCLI->isEnabled());
    f.RdbStdOut->click();
    QVERIFY(f.ChkUseCLI->isChecked());
    QVERIFY(!f.ChkUseFolvane->isChecked());
    QCOMPARE(f.Pages->tabText(1), QString("CLI (in use)"));
    QVERIFY(!f.ChkInfoLevel->isEnabled());
    f.ChkUseCLI->click();  // off again: standard output goes, the in-process back-end comes
    QVERIFY(f.RdbFile->isChecked());
    QVERIFY(f.ChkUseFolvane->isChecked());
    f.reject();
    QVERIFY(!fileExists(home + ".copy-conf.json"));
  }

  void backEndBoxesActAsOneChoice() {
    TBoxes b;
    TempDir dir;
    TSettingsForm f(dir.mkdir("home"));
    f.EdMorvikCLI->setText(QString::fromStdString(dir.write("bin/morvik", "")));
    f.EdUrl->setText("https://r.example");
    QVERIFY(f.ChkUseRemote->isEnabled());
    struct SCase {
      QCheckBox* click;
      bool folvane, cli, remote;
      const char* inUse;
    };
    const SCase cases[] = {
        {f.ChkUseFolvane, true, false, false, "Folvane (in use)"},  // the checked one stays checked
        {f.ChkUseCLI, false, true, false, "CLI (in use)"},
        {f.ChkUseRemote, false, false, true, "Remote Server (in use)"},
        {f.ChkUseRemote, true, false, false, "Folvane (in use)"},  // unchecked: the in-process one
        {f.ChkUseCLI, false, true, false, "CLI (in use)"},
        {f.ChkUseFolvane, true, false, false, "Folvane (in use)"},
    };
    for (const SCase& c : cases) {
      c.click->click();
      QCOMPARE(f.ChkUseFolvane->isChecked(), c.folvane);
      QCOMPARE(f.ChkUseCLI->isChecked(), c.cli);
      QCOMPARE(f.ChkUseRemote->isChecked(), c.remote);
      int inUse = 0;
      for (int i = 0; i < 3; ++i)
        if (f.Pages->tabText(i).endsWith(" (in use)")) ++inUse;
      QCOMPARE(inUse, 1);
      QVERIFY(f.Pages->tabText(0) == c.inUse || f.Pages->tabText(1) == c.inUse || f.Pages->tabText(2) == c.inUse);
    }
    f.EdUrl->clear();
    QVERIFY(!f.ChkUseRemote->isEnabled());
    QCOMPARE(f.EdApiKey->echoMode(), QLineEdit::Password);
  }

  void choosersLookForTheFormatterAndMakeTheOutputFolder() {
    TBoxes b;
    TempDir dir;
    TSettingsForm f(dir.mkdir("home"));
    b.chooser = {dir.mkdir("empty"), dir.mkdir("bin")};
    dir.write("bin/morvik", "");
    f.BtnCLILocation->click();
    QVERIFY(b.has("morvik application is not located in the specified directory"));
    QCOMPARE(b.boxes.back().caption, std::string("Folvane"));
    QVERIFY(f.EdMorvikCLI->text().isEmpty());
    f.BtnCLILocation->click();
    QCOMPARE(f.EdMorvikCLI->text().toStdString(), dir / "bin/morvik");
    b.chooser = {dir / "made/out"};
    f.BtnSearchPathOut->click();
    QVERIFY(folderExists(dir / "made/out"));
    QCOMPARE(f.EdPathOut->text().toStdString(), dir / "made/out/");
    b.chooser = {dir / "logs/my.log"};
    f.BtnSearchLogPath->click();
    QCOMPARE(f.EdLogPath->text().toStdString(), dir / "logs/my.log");
  }

  void saveKeepsOtherMembersAndCancelTouchesNothing() {
    TBoxes b;
    TempDir dir;
    const std::string home = dir.mkdir("home");
    const std::string conf = R"({"lang": "de", "logs": {"out": "file", "info": true, "warnings": true},
      "mem-opt-on-every-page": 500, "time-limit": 45, "threads": "2"})";
    dir.write("home/.conf.json", conf);
    {
      TSettingsForm f(home);
      f.show();
      QVERIFY(fileExists(home + ".copy-conf.json"));
      f.ChkWarningLevel->click();
      f.BtnCancel->click();
      QVERIFY(!f.isVisible());
      QCOMPARE(readFile(home + ".conf.json"), conf);
      QVERIFY(!fileExists(home + ".copy-conf.json"));
    }
    TSettingsForm f(home);
    f.show();
    f.ChkWarningLevel->click();
    f.ChkAutoClear->click();
    // The optimisation dialog: 45 s stands at 10 s and becomes 10 s after Set.
    int seenPosition = -1;
    f.BeforeOptimizations = [&](TOptimizationsForm& o) {
      QTimer::singleShot(0, &o, [&o, &seenPosition] {
        seenPosition = o.BarTimeLimit->value();
        o.BtnSet->click();
      });
    };
    f.BtnOptimization->click();
    QCOMPARE(seenPosition, 2);
    QCOMPARE(f.Values().timeLimit, 10);
    QCOMPARE(f.Values().memOpt, 500);
    f.BtnSave->click();
    QCOMPARE(f.result(), int(QDialog::Accepted));
    QVERIFY(!fileExists(home + ".copy-conf.json"));
    const nlohmann::json saved = readJson(home + ".conf.json");
    QCOMPARE(saved["lang"], "de");
    QVERIFY(!saved.contains("logs"));
    QCOMPARE(saved["log"]["warnings"], false);
    QCOMPARE(saved["log"]["auto-clear"], true);
    QCOMPARE(saved["log"]["info"], true);
    QCOMPARE(saved["time-limit"], 10);
    QCOMPARE(saved["mem-opt-on-every-page"], 500);
    QCOMPARE(saved["threads"], "2");
  }

  void unreadableConfigurationIsNotSavedOver() {
    TBoxes b;
    TempDir dir;
    const std::string home = dir.mkdir("home");
    const std::string broken = "{\"lang\": \"fi\", \"log\": ";
    dir.write("home/.conf.json", broken);
    TSettingsForm f(home);
    f.show();
    f.BtnSave->click();
    QVERIFY(f.isVisible());  // refused: the dialog stays
    QVERIFY(b.has(home + ".conf.json"));
    QCOMPARE(readFile(home + ".conf.json"), broken);
    f.reject();
    QVERIFY(!fileExists(home + ".copy-conf.json"));
    // No configuration at all: nothing is copied or written.
    TempDir empty;
    TSettingsForm g(empty.mkdir("home"));
    g.show();
    QVERIFY(!fileExists(empty / "home/.copy-conf.json"));
    g.BtnSave->click();
    QVERIFY(!fileExists(empty / "home/.conf.json"));
  }

  void optimisationLabelsColoursAndAdvice() {
    TBoxes b;
    TOptimizationsForm o;
    o.SetTimeLimit(-1);
    o.SetMemoryOptimization(-5);
    QCOMPARE(o.TimeLimit(), 10);  // negatives are ignored
    QCOMPARE(o.MemoryOptimization(), 200);
    o.show();
    QCOMPARE(o.GrpMemoryOpt->title(), QString("Memory Optimization (Every 200 pages)"));
    struct SCase {
      int position;
      const char* title;
      bool maroon;
    };
    const SCase cases[] = {{8, "Time Limit (16 minutes)", false},
                           {4, "Time Limit (minute)", false},
                           {1, "Time Limit (5 s)", false},
                           {0, "Time Limit (infinite)", true}};
    for (const SCase& c : cases) {
      o.BarTimeLimit->setValue(c.position);
      QCOMPARE(o.GrpTimeLimit->title(), QString(c.title));
      QCOMPARE(o.LabTimeLimit->styleSheet().contains("#800000"), c.maroon);
      QCOMPARE(o.LabTimeLimit->styleSheet().contains("#008000"), !c.maroon);
    }
    o.BarMemoryOpt->setValue(0);
    QCOMPARE(o.GrpMemoryOpt->title(), QString("Memory Optimization (Disabled!)"));
    saveShot(&o, "optimizations.png");
    QCOMPARE(o.TimeLimit(), 10);  // not committed before Set
    o.BtnSet->click();
    QCOMPARE(b.boxes.size(), std::size_t(1));
    QCOMPARE(b.boxes[0].caption, std::string("Recommendations for Optimization"));
    QCOMPARE(b.boxes[0].icon, EBoxIcon::Information);
    QVERIFY(b.boxes[0].text.rfind("You turned off memory optimization;", 0) == 0);
    QVERIFY(b.boxes[0].text.find("\n\nThe time limit is a recommendation;") != std::string::npos);
    QCOMPARE(o.TimeLimit(), 0);
    QCOMPARE(o.MemoryOptimization(), 0);
    // Cancel keeps the committed values.
    TOptimizationsForm p;
    p.SetTimeLimit(600);
    p.show();
    QCOMPARE(p.BarTimeLimit->value(), 7);
    p.BarTimeLimit->setValue(3);
    p.BtnCancel->click();
    QCOMPARE(p.TimeLimit(), 600);
  }

  void aboutBoxWithAndWithoutTheEnvironmentLibrary() {
    TBoxes b;
    standin::reset();
    for (const auto& [call, value] : std::vector<std::pair<const char*, const char*>>{
             {"libenv_mainProductName", "Morvik"}, {"libenv_productName", "Folvane"}, {"libenv_buildNumber", "4711"},
             {"libenv_buildDate", "2026-12-16"}, {"libenv_buildTime", "03:00"}})
      standin::answer("LibMorvikEnv.so", call, value);
    TempDir dir;
    const std::string home = dir.mkdir("home");
    TLibraries libs(standin::builtFolder(), home);
    libs.LoadLibraries(dir.mkdir("pkg"), 0);
    TAboutForm about;
    about.FormShow(libs.Env());
    QCOMPARE(about.windowTitle(), QString("Product"));
    QCOMPARE(about.LabProduct->text(), QString("Morvik Folvane"));
    QCOMPARE(about.LabBuild->text(), QString("4711"));
    QVERIFY(about.LabRelease->text().contains("2026-12-16") && about.LabRelease->text().contains("03:00"));
    QVERIFY(about.LabText->text().contains("\nInquiries: the Morvik project"));
    QVERIFY(b.boxes.empty());
    about.show();
    saveShot(&about, "about.png");
    about.FormShow(nullptr);
    QCOMPARE(about.LabProduct->text(), QString(" "));
    QCOMPARE(about.LabBuild->text(), QString("0"));
    QVERIFY(about.LabRelease->text().startsWith("?"));
    QCOMPARE(b.boxes.size(), std::size_t(2));
    QVERIFY(b.boxes[0].text.rfind(std::string("Cannot load library ") + libnames::kEnv, 0) == 0);
    standin::reset();
  }

  // The main window fills the dialog, opens it, and after Save reloads the libraries,
  // replaces the back-end and reads the configuration again.
  void mainWindowAppliesTheDialog() {
    TBoxes b;
    standin::reset();
    TempDir dir;
    const std::string home = dir.mkdir("Morvik");
    const std::string pkg = dir.mkdir("pkg");
    dir.write("Morvik/.conf.json", R"({"lang":"fi","log":{"out":"file","info":true}})");
    const std::string doc = dir.write("pkg/doc.xml", "<document><output name=\"$\"/><page/></document>");
    const std::string cli = dir.write("bin/morvik", "");
    dir.write("Morvik/Folvane.ini", "[App]\nFirstStart=0\n[MainForm]\nSourceXml=" + doc + "\n[CLIApp]\nLocation=" +
                                        cli + "\n[Remote]\nUrl=https://r.example\nApiKey=secret\n");
    TLibraries libs(standin::builtFolder(), home);
    TMainServices services = g_libraryServices(libs);
    services.isValidPackageFolder = [](const std::string&) { return true; };
    services.logFileName = [&dir] { return dir / "editor.log"; };
    TMainForm w(home, services, dir / "secret.key");
    w.Start();
    QCOMPARE(w.Conf().log.out, ELogOut::File);
    w.ActSettingsExecute();
    TSettingsForm& f = *w.SettingsForm();
    QVERIFY(f.isVisible());
    QCOMPARE(f.EdMorvikCLI->text().toStdString(), cli);
    QCOMPARE(f.EdUrl->text(), QString("https://r.example"));
    QCOMPARE(f.EdApiKey->text(), QString("secret"));
    QVERIFY(f.ChkUseFolvane->isChecked());
    QVERIFY(f.ChkCached->isChecked());
    QCOMPARE(f.Pages->currentIndex(), 0);
    QCOMPARE(f.Pages->tabText(0), QString("Folvane (in use)"));
    for (int i = 0; i < 3; ++i) {
      f.Pages->setCurrentIndex(i);
      const std::string name = "settings-page" + std::to_string(i + 1) + ".png";
      saveShot(&f, name.c_str());
    }
    const std::size_t inits = standin::calls("LibMorvikPdf.so libpdf_init").size();
    f.ChkUseCLI->click();
    f.ChkCached->click();
    f.RdbQuiet->click();
    f.BtnSave->click();
    QVERIFY(!f.isVisible());
    QCOMPARE(w.BackEnd(), EBackEnd::CommandLine);
    QVERIFY(!w.Settings().cached);
    QCOMPARE(w.Conf().log.out, ELogOut::Quiet);
    QCOMPARE(standin::calls("LibMorvikPdf.so libpdf_init").size(), inits + 1);
    QCOMPARE(currentDir(), home);
    QCOMPARE(readJson(home + ".conf.json")["lang"], "fi");
    // Cancel changes nothing; the back-end button opens the dialog too.
    w.BackEndButton()->click();
    QVERIFY(f.isVisible());
    QVERIFY(f.ChkUseCLI->isChecked());
    QCOMPARE(f.Pages->currentIndex(), 1);
    f.ChkUseFolvane->click();
    f.BtnCancel->click();
    QCOMPARE(w.BackEnd(), EBackEnd::CommandLine);
    QCOMPARE(standin::calls("LibMorvikPdf.so libpdf_init").size(), inits + 1);
    // The about box from the Help menu, with the stand-in's empty names.
    w.ShowAbout();
    QVERIFY(w.AboutForm()->isVisible());
    w.AboutForm()->accept();
    standin::reset();
  }
};

QTEST_MAIN(TestSettingsDialogs)
#include "settingsdialogs.moc"
