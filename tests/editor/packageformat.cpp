// The package formatting dialog offscreen, opened from the main window over the stand-in
// libraries and a stand-in formatter: the documents listed by hash tags, the thread
// choice, Search, Format and Zip, and the dialog held open while a run works.
#include "editor/packageformatform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QTimer>
#include <QtTest>

#include <filesystem>

#include "commons/platform.h"
#include "editor/busyforms.h"
#include "editor/core/inifile.h"
#include "editor/core/libraries.h"
#include "editor/core/ui.h"
#include "editor/libraryservices.h"
#include "editor/mainform.h"
#include "editor/settingsform.h"
#include "tests/editorcore/standin/recorder.h"
#include "tests/support/testutil.h"
#include "tests/editor/screenshots.h"

namespace fs = std::filesystem;

namespace {

struct SBox {
  EBoxIcon icon;
  std::string caption, text;
};

struct SLoad {
  std::string folder;
  bool busy;  // some library was inside a call of a worker
};

std::string document(const std::string& tags) {
  return "<?xml version=\"1.0\"?>\n<document>\n  <output name=\"$\" formats=\"pdf\"/>\n" +
         (tags.empty() ? std::string() : "  <tags>" + tags + "</tags>\n") + "  <page><p>x</p></page>\n</document>\n";
}

// A home, a working folder and a package of tagged documents with a few files that are
// no documents; the stand-in libraries; boxes, questions and choosers scripted; the
// package dialog driven by the test when the window shows it.
struct TSession {
  TempDir dir;
  std::string home = dir.mkdir("Morvik");
  std::string work = dir.mkdir("work");
  std::string pkg = dir.mkdir("pkg");
  std::string args = dir / "args.txt";
  std::unique_ptr<TLibraries> libs;
  std::vector<SBox> boxes;
  std::vector<std::string> questions;
  std::vector<EBoxAnswer> answers;
  std::vector<std::string> chooserAnswers;
  std::vector<std::string> chooserFolders;  // where each chooser opened
  std::vector<SLoad> loads;
  std::function<int(TPackageFormatForm&)> script;

  explicit TSession(const std::string& threads = "\"4\"", const std::string& ini = "") {
    standin::reset();
    standin::answer("LibMorvikEnv.so", "libenv_getMaxSupportedThreads", "6");
    dir.write("Morvik/.conf.json", "{\"log\":{\"out\":\"quiet\"},\"threads\":" + threads + "}");
    dir.write("pkg/a.xml", document("#a"));
    dir.write("pkg/ab.xml", document("#a #b"));
    dir.write("pkg/b.xml", document("#b"));
    dir.write("pkg/plain.xml", document(""));
    dir.write("pkg/broken.xml", "<document><output name=\"x\">");
    dir.write("pkg/garbage.xml", std::string("\xff\xfe\x00<<", 5));
    dir.write("pkg/catalog.xml", "<catalog><output name=\"x\"/></catalog>");
    dir.mkdir("pkg/output");
    dir.write("Morvik/Folvane.ini", "[App]\nFirstStart=0\n[MainForm]\nInitialDir=" + work + "\n[CLIApp]\nLocation=" +
                                        std::string(FAKE_MORVIK) + "\n[Packages]\n0=" + pkg + "\n" + ini);
    g_setMessageBox([this](EBoxIcon i, const std::string& c, const std::string& t) { boxes.push_back({i, c, t}); });
    g_setAskBox([this](EBoxIcon, const std::string&, const std::string& t, EBoxButtons) {
      questions.push_back(t);
      if (answers.empty()) return EBoxAnswer::No;
      const EBoxAnswer a = answers.front();
      answers.erase(answers.begin());
      return a;
    });
    g_setFileChooser([this](EFileDialog, const std::string&, const std::string&, const std::string& folder) {
      chooserFolders.push_back(folder);
      if (chooserAnswers.empty()) return std::string();
      const std::string a = chooserAnswers.front();
      chooserAnswers.erase(chooserAnswers.begin());
      return a;
    });
    libs = std::make_unique<TLibraries>(standin::builtFolder(), home);
    for (const char* v : {"FAKEMORVIK_OUTPUT", "FAKEMORVIK_FLOOD", "FAKEMORVIK_SLEEP_MS", "FAKEMORVIK_EXIT"})
      qunsetenv(v);
    qputenv("FAKEMORVIK_ARGS", QByteArray::fromStdString(args));
  }
  ~TSession() {
    g_setMessageBox(nullptr);
    g_setAskBox(nullptr);
    g_setFileChooser(nullptr);
    qunsetenv("FAKEMORVIK_ARGS");
    standin::reset();
  }
  TMainServices services() {
    TMainServices s = g_libraryServices(*libs);
    TLibraries* l = libs.get();
    s.loadLibraries = [this, l](const std::string& folder) {
      loads.push_back({folder, l->Busy()});
      l->LoadLibraries(folder, 0);
    };
    s.isValidPackageFolder = [](const std::string& folder) { return folderExists(folder + "output"); };
    s.logFileName = [this] { return dir / "editor.log"; };
    s.freeEnvironment = [] {};
    s.productDocsFolder.clear();
    s.runDialog = [this](QDialog& d) {
      auto* form = qobject_cast<TPackageFormatForm*>(&d);
      return form && script ? script(*form) : int(QDialog::Rejected);
    };
    return s;
  }
  std::unique_ptr<TMainForm> window() {
    auto w = std::make_unique<TMainForm>(home, services(), dir / "secret.key");
    w->Start();
    loads.clear();
    return w;
  }
  // Opens the dialog from the window and lets the script drive it.
  void run(TMainForm& w, std::function<void(TPackageFormatForm&)> body) {
    script = [body](TPackageFormatForm& f) {
      f.show();
      body(f);
      if (f.isVisible()) f.BtnCancel()->click();
      return f.result();
    };
    w.ActFormatPackageExecute();
  }
  std::vector<std::string> formatterArgs() const {
    std::vector<std::string> out;
    if (!fileExists(args)) return out;
    const std::string text = readFile(args);
    std::size_t at = 0;
    for (std::size_t nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1)
      out.push_back(text.substr(at, nl - at));
    return out;
  }
  std::string lastBox() const { return boxes.empty() ? std::string() : boxes.back().text; }
};

std::vector<std::string> listed(const QListWidget* list) {
  std::vector<std::string> out;
  for (int i = 0; i < list->count(); ++i) out.push_back(list->item(i)->text().toStdString());
  return out;
}

void check(TPackageFormatForm& f, const std::vector<std::string>& names) {
  for (int i = 0; i < f.ListBox()->count(); ++i)
    for (const std::string& n : names)
      if (f.ListBox()->item(i)->text().toStdString() == n) f.ListBox()->item(i)->setCheckState(Qt::Checked);
}

bool waitRun(TPackageFormatForm& f) {
  return QTest::qWaitFor([&] { return !f.Running(); }, 60000);
}

}  // namespace

class TestPackageFormat : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void showingListsTheFirstPackageAndBindsTheLibrariesToIt() {
    TSession s;
    auto w = s.window();
    s.run(*w, [&](TPackageFormatForm& f) {
      QCOMPARE(f.windowTitle(), QString("Format or compress a Morvik package"));
      QCOMPARE(f.SelectedPackage(), s.pkg);
      // Documents that do not parse or are no documents are not listed.
      QCOMPARE(listed(f.ListBox()), (std::vector<std::string>{"a.xml", "ab.xml", "b.xml", "plain.xml"}));
      QCOMPARE(f.LabDocs()->text(), QString("0/4"));
      QVERIFY(f.BtnFormat()->isEnabled());
      QVERIFY(!f.BtnZipPac()->isEnabled());
      QVERIFY(f.ChkThreads()->isChecked());
      QVERIFY(!f.ThreadsBar()->isEnabled());
      QVERIFY(f.RdbHashOr()->isChecked());
      QCOMPARE(f.EdHashTags()->placeholderText(), QString("#tag1 #tag2 #tag3"));
      QCOMPARE(f.BtnSearchPack()->toolTip(), QString("Find a valid packaging directory"));
      QCOMPARE(f.BtnCancel()->text(), QString("Close"));
      QCOMPARE(f.BtnZipPac()->text(), QString("Compress to Zip"));
      QCOMPARE(s.loads.size(), std::size_t(1));
      QCOMPARE(s.loads[0].folder, s.pkg);
      QVERIFY(f.BusyForm() && !f.BusyForm()->isVisible());
    });
    // Closed: the libraries serve the working folder again.
    QCOMPARE(s.loads.size(), std::size_t(2));
    QCOMPARE(s.loads[1].folder, s.work);
    QVERIFY(s.boxes.empty());
  }

  void theConfigurationsThreadsSetTheBar() {
    // The bar was put on 5 at the first showing; the second takes the configuration again.
    struct Case {
      const char* threads;
      int bar;
      const char* label;
    } cases[] = {{"\"max\"", 6, "max"}, {"\"MAX\"", 6, "MAX"}, {"\"4\"", 4, "4"}, {"4", 4, "4"}, {"\"abc\"", 5, "abc"}};
    for (const Case& c : cases) {
      TSession s(c.threads);
      auto w = s.window();
      s.run(*w, [&](TPackageFormatForm& f) {
        QCOMPARE(f.ThreadsBar()->minimum(), 1);
        QCOMPARE(f.ThreadsBar()->maximum(), 6);
        QCOMPARE(f.LabThreads()->text(), QString(c.label));
        f.ChkThreads()->click();
        QVERIFY(f.ThreadsBar()->isEnabled());
        f.ThreadsBar()->setValue(5);
        QCOMPARE(f.LabThreads()->text(), QString("5"));
        QCOMPARE(f.RunThreads(), std::string("5"));
        f.ChkThreads()->click();
        QVERIFY(!f.ThreadsBar()->isEnabled());
        QCOMPARE(f.LabThreads()->text(), QString(c.label));
        QCOMPARE(f.RunThreads(), std::string(c.label));
      });
      s.run(*w, [&](TPackageFormatForm& f) {
        QCOMPARE(f.ThreadsBar()->value(), c.bar);
        QCOMPARE(f.LabThreads()->text(), QString(c.label));
      });
    }
  }

  void andOrAndUntaggedDocuments() {
    TSession s;
    auto w = s.window();
    s.run(*w, [&](TPackageFormatForm& f) {
      struct Case {
        const char* filter;
        bool andMode;
        std::vector<std::string> listed;
      } cases[] = {
          {"a b", false, {"a.xml", "ab.xml", "b.xml"}},
          {"a b", true, {"ab.xml"}},
          {"#a", true, {"a.xml", "ab.xml"}},
          {"#b #a", true, {"ab.xml"}},
          {"c", false, {}},
          {"", true, {"a.xml", "ab.xml", "b.xml", "plain.xml"}},  // the untagged one only without a filter
      };
      for (const Case& c : cases) {
        // Typed and ended with Enter, then the mode: each lists again.
        f.EdHashTags()->selectAll();
        QTest::keyClick(f.EdHashTags(), Qt::Key_Delete);
        QTest::keyClicks(f.EdHashTags(), c.filter);
        QTest::keyClick(f.EdHashTags(), Qt::Key_Return);
        (c.andMode ? f.RdbHashAnd() : f.RdbHashOr())->click();
        QCOMPARE(listed(f.ListBox()), c.listed);
        QCOMPARE(f.LabDocs()->text().toStdString(), "0/" + std::to_string(c.listed.size()));
        QCOMPARE(f.BtnFormat()->isEnabled(), !c.listed.empty());
        QVERIFY(!f.BtnZipPac()->isEnabled());
      }
      // Check marks: the counter and Compress follow them; the pop-up checks all or none.
      check(f, {"b.xml"});
      QCOMPARE(f.LabDocs()->text(), QString("1/4"));
      QVERIFY(f.BtnZipPac()->isEnabled());
      QCOMPARE(f.ListMenu()->actions().size(), 2);
      QCOMPARE(f.ListMenu()->actions()[0]->text(), QString("Select All"));
      f.ListMenu()->actions()[0]->trigger();
      QCOMPARE(f.LabDocs()->text(), QString("4/4"));
      QCOMPARE(f.ListMenu()->actions()[1]->text(), QString("Unselect All"));
      f.ListMenu()->actions()[1]->trigger();
      QCOMPARE(f.LabDocs()->text(), QString("0/4"));
      QVERIFY(!f.BtnZipPac()->isEnabled());
      // Listing again forgets the marks.
      check(f, {"a.xml"});
      f.RdbHashOr()->click();
      QCOMPARE(f.LabDocs()->text(), QString("0/4"));

      // The screenshot: tagged documents chosen by "a b" in Or mode, two checked.
      f.EdHashTags()->setText("#a #b");
      f.EdHashTagsExit();
      check(f, {"a.xml", "b.xml"});
      QCOMPARE(f.LabDocs()->text(), QString("2/3"));
      saveShot(&f, "packageformatform.png");
    });
    QVERIFY(s.boxes.empty());
  }

  void searchAddsAValidFolderOnceAndListsAgain() {
    TSession s;
    const std::string other = s.dir.mkdir("other");
    s.dir.mkdir("other/output");
    s.dir.write("other/o.xml", document("#o"));
    const std::string invalid = s.dir.mkdir("invalid");
    auto w = s.window();
    s.run(*w, [&](TPackageFormatForm& f) {
      // Cancelled: nothing happens.
      f.BtnSearchPack()->click();
      QCOMPARE(s.chooserFolders.back(), s.pkg);
      QCOMPARE(f.Packages(), std::vector<std::string>{s.pkg});

      s.chooserAnswers = {invalid.substr(0, invalid.size() - 1)};
      f.BtnSearchPack()->click();
      QCOMPARE(s.boxes.size(), std::size_t(1));
      QCOMPARE(s.boxes[0].text, std::string("The selected directory is not a valid Morvik packaging directory."));
      QCOMPARE(s.boxes[0].caption, std::string("Folvane"));
      QCOMPARE(int(s.boxes[0].icon), int(EBoxIcon::Information));
      QCOMPARE(f.Packages(), std::vector<std::string>{s.pkg});

      // A new folder (chosen without its "/") is added, selected, listed and bound.
      s.loads.clear();
      s.chooserAnswers = {other.substr(0, other.size() - 1)};
      f.BtnSearchPack()->click();
      QCOMPARE(f.Packages(), (std::vector<std::string>{s.pkg, other}));
      QCOMPARE(f.SelectedPackage(), other);
      QCOMPARE(listed(f.ListBox()), std::vector<std::string>{"o.xml"});
      QCOMPARE(s.loads.size(), std::size_t(1));
      QCOMPARE(s.loads[0].folder, other);

      // A known folder: nothing new, the documents listed again.
      s.dir.write("other/p.xml", document(""));
      f.ListBox()->item(0)->setCheckState(Qt::Checked);
      s.chooserAnswers = {other};
      f.BtnSearchPack()->click();
      QCOMPARE(f.Packages(), (std::vector<std::string>{s.pkg, other}));
      QCOMPARE(f.SelectedPackage(), other);
      QCOMPARE(listed(f.ListBox()), (std::vector<std::string>{"o.xml", "p.xml"}));
      QCOMPARE(f.LabDocs()->text(), QString("0/2"));
      QCOMPARE(s.loads.size(), std::size_t(1));

      // Choosing the first package again lists and binds it.
      f.CbxPackages()->setCurrentIndex(0);
      QCOMPARE(listed(f.ListBox()).size(), std::size_t(4));
      QCOMPARE(s.loads.back().folder, s.pkg);
    });
    // The folder found stays with the dialog; the next showing starts on the first.
    s.run(*w, [&](TPackageFormatForm& f) {
      QCOMPARE(f.Packages(), (std::vector<std::string>{s.pkg, other}));
      QCOMPARE(f.SelectedPackage(), s.pkg);
    });
  }

  void formatHandsTheFormatterTheFolderTagsAndThreads() {
    TSession s("\"MAX\"");
    auto w = s.window();
    s.run(*w, [&](TPackageFormatForm& f) {
      // "#a  b" in And mode, the bar on 3.
      f.EdHashTags()->setText("#a  b");
      f.EdHashTagsExit();
      f.RdbHashAnd()->click();
      f.ChkThreads()->click();
      f.ThreadsBar()->setValue(3);
      f.BtnFormat()->click();
      QVERIFY(f.Running());
      QVERIFY(!f.BtnFormat()->isEnabled());
      QVERIFY(f.BusyForm()->Timer().isActive());
      QVERIFY(waitRun(f));
      QCOMPARE(s.formatterArgs(), (std::vector<std::string>{"--pdf", "-i", s.pkg, "-tags-mode", "and", "--tags",
                                                             "a b ", "--threads", "3"}));
      QVERIFY(f.BusyForm()->DoneShown());
      QCOMPARE(s.boxes.size(), std::size_t(1));
      QCOMPARE(s.boxes[0].caption, std::string("Format done"));
      QCOMPARE(s.boxes[0].text, std::string("The selected documents have been formatted."));
      QCOMPARE(int(s.boxes[0].icon), int(EBoxIcon::Information));
      QVERIFY(f.BtnFormat()->isEnabled());

      // The configuration's text as it stands, and no tags in Or mode.
      f.ChkThreads()->click();
      f.EdHashTags()->clear();
      f.EdHashTagsExit();
      f.RdbHashOr()->click();
      f.BtnFormat()->click();
      QVERIFY(waitRun(f));
      QCOMPARE(s.formatterArgs(), (std::vector<std::string>{"--pdf", "-i", s.pkg, "--threads", "MAX"}));

      // A failing run: no box here, Format stays off until the list is made again.
      qputenv("FAKEMORVIK_EXIT", "3");
      f.BtnFormat()->click();
      QVERIFY(waitRun(f));
      QCOMPARE(s.boxes.size(), std::size_t(2));
      QVERIFY(!f.BtnFormat()->isEnabled());
      QVERIFY(f.BtnCancel()->isEnabled());
      f.EdHashTagsExit();
      QVERIFY(f.BtnFormat()->isEnabled());
    });
  }

  void formatWithoutTheFormatterOrItsPackageFolder() {
    TSession s("\"4\"", "");
    s.dir.write("Morvik/Folvane.ini", "[App]\nFirstStart=0\n[MainForm]\nInitialDir=" + s.work + "\n[Packages]\n0=" +
                                          s.pkg + "\n");
    {
      auto w = s.window();
      s.run(*w, [&](TPackageFormatForm& f) {
        f.BtnFormat()->click();
        QCOMPARE(s.boxes.size(), std::size_t(1));
        QCOMPARE(s.boxes[0].caption, std::string("Mass formatting feature"));
        QCOMPARE(s.boxes[0].text,
                 std::string("In the application settings, specify the location of the morvik application."));
        QVERIFY(f.BtnFormat()->isEnabled());
        QVERIFY(!f.Running());
      });
    }
    // The package folder goes between listing and Format.
    TSession t;
    auto w = t.window();
    t.run(*w, [&](TPackageFormatForm& f) {
      QCOMPARE(f.ListBox()->count(), 4);
      fs::remove_all(t.pkg);
      f.BtnFormat()->click();
      QCOMPARE(t.boxes.size(), std::size_t(1));
      QCOMPARE(t.boxes[0].caption, std::string("Formatting Package"));
      QCOMPARE(t.boxes[0].text, "Package folder \"" + t.pkg + "\" does not exists.");
      QCOMPARE(int(t.boxes[0].icon), int(EBoxIcon::Warning));
      QVERIFY(!f.Running());
      QVERIFY(!f.BusyForm()->Timer().isActive());
      QVERIFY(!f.BtnFormat()->isEnabled());
      QVERIFY(!fileExists(t.args));  // the formatter never ran
      // Compressing from the gone folder fails in the library, not here.
      check(f, {"a.xml"});
      t.chooserAnswers = {t.dir / "gone.zip"};
      standin::answer("LibMorvikPac.so", "libpac_compress", "0");
      f.BtnZipPac()->click();
      QVERIFY(waitRun(f));
      QCOMPARE(t.lastBox(), std::string("Zip compresson failed!"));
    });
  }

  void zipPacksTheCheckedDocumentsInListOrder() {
    TSession s;
    auto w = s.window();
    const std::string zip = s.pkg + "output/chosen.zip";
    s.run(*w, [&](TPackageFormatForm& f) {
      check(f, {"b.xml", "a.xml"});
      // Cancelled: nothing happens. The name offered is the last checked document's.
      f.BtnZipPac()->click();
      QCOMPARE(s.chooserFolders.back(), s.pkg + "output/b.zip");
      QVERIFY(!f.Running());
      QVERIFY(!standin::called("libpac_compress"));

      standin::reset();
      s.chooserAnswers = {zip};
      f.BtnZipPac()->click();
      QVERIFY(f.Running());
      QVERIFY(waitRun(f));
      QCOMPARE(standin::calls("LibMorvikPac.so libpac_"),
               (std::vector<std::string>{"LibMorvikPac.so libpac_resetXmlFiles()",
                                         "LibMorvikPac.so libpac_addXmlFile(a.xml)",
                                         "LibMorvikPac.so libpac_addXmlFile(b.xml)",
                                         "LibMorvikPac.so libpac_processXmlFiles(" + zip + ",,,1,fpe=0)",
                                         "LibMorvikPac.so libpac_compress(" + zip + ",)",
                                         "LibMorvikPac.so libpac_resetResources()"}));
      QCOMPARE(s.boxes.size(), std::size_t(1));
      QCOMPARE(s.boxes[0].caption, std::string("Zip file compressed"));
      QCOMPARE(s.boxes[0].text, zip);
      QVERIFY(f.BtnZipPac()->isEnabled());

      // An existing file: No ends it, Yes replaces it.
      s.dir.write("pkg/output/chosen.zip", "old");
      standin::reset();
      s.chooserAnswers = {zip};
      s.answers = {EBoxAnswer::No};
      f.BtnZipPac()->click();
      QCOMPARE(s.questions.back(), "The \"" + zip + "\" file already exists. Do you want to replace it?");
      QVERIFY(!f.Running());
      QVERIFY(!standin::called("libpac_compress"));
      s.chooserAnswers = {zip};
      s.answers = {EBoxAnswer::Yes};
      f.BtnZipPac()->click();
      QVERIFY(waitRun(f));
      QVERIFY(standin::called("libpac_compress"));

      // A path the library cannot write: the failure box.
      standin::answer("LibMorvikPac.so", "libpac_compress", "0");
      s.chooserAnswers = {s.pkg + "a.xml/x.zip"};
      f.BtnZipPac()->click();
      QVERIFY(waitRun(f));
      QCOMPARE(s.boxes.back().caption, std::string("Zip file"));
      QCOMPARE(s.boxes.back().text, std::string("Zip compresson failed!"));
      QCOMPARE(int(s.boxes.back().icon), int(EBoxIcon::Warning));
    });
  }

  // Closing rebinds the libraries: while a run works the dialog stays, whatever asks it
  // to go, and no library is reloaded under the worker.
  void closingIsRefusedWhileAZipRunWorks() {
    TSession s;
    auto w = s.window();
    s.run(*w, [&](TPackageFormatForm& f) {
      check(f, {"a.xml"});
      s.chooserAnswers = {s.pkg + "output/a.zip"};
      standin::closeGate("libpac_compress");
      f.BtnZipPac()->click();
      QVERIFY(standin::waitUntilHeld("libpac_compress"));
      QVERIFY(s.libs->Busy());
      QVERIFY(!f.BtnCancel()->isEnabled());
      QVERIFY(!f.CbxPackages()->isEnabled());
      QVERIFY(!f.BtnSearchPack()->isEnabled());
      QVERIFY(!f.BtnFormat()->isEnabled());
      QVERIFY(!f.BtnZipPac()->isEnabled());
      const std::size_t loads = s.loads.size();
      f.reject();
      QVERIFY(f.isVisible());
      f.done(QDialog::Accepted);
      QVERIFY(f.isVisible());
      QVERIFY(!f.close());
      QVERIFY(f.isVisible());
      QTest::keyClick(&f, Qt::Key_Escape);
      QVERIFY(f.isVisible());
      QCOMPARE(s.loads.size(), loads);
      standin::openGate("libpac_compress");
      QVERIFY(waitRun(f));
      QCOMPARE(s.lastBox(), s.pkg + "output/a.zip");
      QVERIFY(f.BtnCancel()->isEnabled());
      QVERIFY(f.BtnFormat()->isEnabled());
      QVERIFY(f.close());
    });
    QCOMPARE(s.loads.back().folder, s.work);
    for (const SLoad& l : s.loads) QVERIFY(!l.busy);
  }

  void closingIsRefusedWhileAFormatRunWorks() {
    TSession s;
    auto w = s.window();
    s.run(*w, [&](TPackageFormatForm& f) {
      qputenv("FAKEMORVIK_SLEEP_MS", "1500");
      f.BtnFormat()->click();
      QVERIFY(f.Running());
      f.BtnCancel()->click();
      QTest::keyClick(&f, Qt::Key_Escape);
      QVERIFY(!f.close());
      QVERIFY(f.isVisible());
      QVERIFY(f.BusyForm()->Timer().isActive());
      QVERIFY(waitRun(f));
      QCOMPARE(s.lastBox(), std::string("The selected documents have been formatted."));
      f.BtnCancel()->click();
      QVERIFY(!f.isVisible());
    });
    QCOMPARE(s.loads.back().folder, s.work);
  }

  // Should the dialog go while its run works, the window still waits for the run's
  // report before it reloads the libraries.
  void theWindowWaitsForARunBeforeReloading() {
    TSession s;
    auto w = s.window();
    s.script = [&](TPackageFormatForm& f) {
      f.show();
      check(f, {"a.xml"});
      s.chooserAnswers = {s.pkg + "output/a.zip"};
      standin::closeGate("libpac_compress");
      f.BtnZipPac()->click();
      standin::waitUntilHeld("libpac_compress");
      QTimer::singleShot(300, [] { standin::openGate("libpac_compress"); });
      return int(QDialog::Rejected);
    };
    w->ActFormatPackageExecute();
    QVERIFY(standin::called("libpac_resetResources"));
    QVERIFY(!w->PackageFormatForm()->Running());
    QCOMPARE(s.loads.back().folder, s.work);
    for (const SLoad& l : s.loads) QVERIFY(!l.busy);
  }

  void geometryIsKeptInTheSettingsFile() {
    TSession s;
    {
      auto w = s.window();
      s.run(*w, [&](TPackageFormatForm& f) {
        // Never used: centred on the screen.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY((f.frameGeometry().center() - screen.center()).manhattanLength() <= 2);
        f.setGeometry(50, 60, 700, 500);
      });
      QVERIFY(w->close());
    }
    const TIniFile ini = TIniFile::Load(s.home + "Folvane.ini");
    QVERIFY(ini.ReadBool("PackageFormatForm", "Used", false));
    QCOMPARE(ini.ReadInteger("PackageFormatForm", "Left", 0), 50);
    QCOMPARE(ini.ReadInteger("PackageFormatForm", "Top", 0), 60);
    QCOMPARE(ini.ReadInteger("PackageFormatForm", "Width", 0), 700);
    QCOMPARE(ini.ReadInteger("PackageFormatForm", "Height", 0), 500);
    auto again = s.window();
    s.run(*again, [&](TPackageFormatForm& f) { QCOMPARE(f.geometry(), QRect(50, 60, 700, 500)); });
  }
};

QTEST_MAIN(TestPackageFormat)
#include "packageformat.moc"
