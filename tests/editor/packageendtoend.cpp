// The package formatting dialog in the main window with the real libraries and the real
// command-line formatter, on a copy of the example package with three tagged documents.
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <algorithm>
#include <filesystem>

#include "commons/libnames.h"
#include "commons/platform.h"
#include "commons/settings.h"
#include "editor/core/libraries.h"
#include "editor/core/ui.h"
#include "editor/libraryservices.h"
#include "editor/mainform.h"
#include "editor/packageformatform.h"
#include "tests/editor/examplecopy.h"
#include "tests/support/testutil.h"
#include "tests/support/zipmaker.h"

namespace fs = std::filesystem;

namespace {

struct SBox {
  EBoxIcon icon;
  std::string caption, text;
};

// A home with the default configuration, the example package with d1 (#a), d2 (#a #b)
// and d3 (#b), each with a style sheet of its own, and the window over the real
// libraries of the output folder.
struct TPackageSession {
  TempDir work;
  std::string home = work.mkdir("home");
  std::string homeResources = work.mkdir("home/resources");
  std::string homeLogs = work.mkdir("home/logs"), homeOutput = work.mkdir("home/output");  // a whole home
  std::string pkg = work.path() + "report/";
  std::unique_ptr<EnvGuard> homeVar;
  std::unique_ptr<TLibraries> libs;
  std::vector<SBox> boxes;
  std::vector<std::string> chooserAnswers;

  TPackageSession() {
    TSettings::createDefaultConfigFile(home);
    homeVar = std::make_unique<EnvGuard>("MORVIK_HOME", home.c_str());
    g_copyExamplePackage(pkg);
    const char* tags[] = {"#a", "#a #b", "#b"};
    for (int i = 1; i <= 3; ++i) {
      const std::string name = "d" + std::to_string(i);
      work.write("report/" + name + ".xml",
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document>\n  <output name=\"" + name +
                     "\"/>\n  <style location=\".\"/>\n  <tags>" + tags[i - 1] +
                     "</tags>\n  <frame>\n    <region-body>\n      <p>Document " + name +
                     "</p>\n    </region-body>\n  </frame>\n</document>\n");
      work.write("report/" + name + ".css", "frame { size: A5; margin: 15mm; font-family: times; font-size: 11pt; }\n");
    }
    const std::string cli = std::string(MORVIK_OUT_DIR) + libnames::kFormatter;
    work.write("home/Folvane.ini", "[App]\nFirstStart=0\n[MainForm]\nInitialDir=" + home + "\n[CLIApp]\nLocation=" +
                                       cli + "\n[Packages]\n0=" + pkg + "\n");
    g_setMessageBox([this](EBoxIcon i, const std::string& c, const std::string& t) { boxes.push_back({i, c, t}); });
    g_setFileChooser([this](EFileDialog, const std::string&, const std::string&, const std::string&) {
      if (chooserAnswers.empty()) return std::string();
      const std::string a = chooserAnswers.front();
      chooserAnswers.erase(chooserAnswers.begin());
      return a;
    });
    libs = std::make_unique<TLibraries>(MORVIK_OUT_DIR, home);
  }
  ~TPackageSession() {
    g_setMessageBox(nullptr);
    g_setFileChooser(nullptr);
  }
  // Runs the dialog from the window; the body drives it while it is shown.
  void run(std::function<void(TPackageFormatForm&)> body) {
    TMainServices services = g_libraryServices(*libs);
    services.runDialog = [body](QDialog& d) {
      auto& f = static_cast<TPackageFormatForm&>(d);
      f.show();
      body(f);
      if (QTest::qWaitFor([&] { return !f.Running(); }, 600000)) f.BtnCancel()->click();
      return f.result();
    };
    TMainForm w(home, services, work / "secret.key");
    w.Start();
    w.ActFormatPackageExecute();
  }
  std::vector<std::string> pdfs() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(pkg + "output"))
      if (e.path().extension() == ".pdf") out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  std::string boxTexts() const {
    std::string out;
    for (const SBox& b : boxes) out += b.caption + ": " + b.text + "\n";
    return out;
  }
};

void checkNamed(TPackageFormatForm& f, const std::vector<std::string>& names) {
  for (int i = 0; i < f.ListBox()->count(); ++i)
    if (std::find(names.begin(), names.end(), f.ListBox()->item(i)->text().toStdString()) != names.end())
      f.ListBox()->item(i)->setCheckState(Qt::Checked);
}

}  // namespace

class TestPackageEndToEnd : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void compressTwoCheckedDocuments() {
    TPackageSession s;
    const std::string zip = s.pkg + "output/two.zip";
    s.run([&](TPackageFormatForm& f) {
      QCOMPARE(f.ListBox()->count(), 4);  // the example report and the three
      checkNamed(f, {"d1.xml", "d3.xml"});
      s.chooserAnswers = {zip};
      f.BtnZipPac()->click();
      QVERIFY(QTest::qWaitFor([&] { return !f.Running(); }, 600000));
    });
    QVERIFY2(!s.boxes.empty() && s.boxes.back().caption == "Zip file compressed", s.boxTexts().c_str());
    std::string report;
    QVERIFY2(zipTests(zip, &report), report.c_str());
    const std::vector<std::string> members = zipMembers(zip);
    for (const char* m : {"d1.xml", "d1.css", "d3.xml", "d3.css"})
      QVERIFY2(std::find(members.begin(), members.end(), m) != members.end(), m);
    for (const char* m : {"d2.xml", "d2.css", "report.xml"})
      QVERIFY2(std::find(members.begin(), members.end(), m) == members.end(), m);

    // The example, packed and unpacked by hand, formats as it does here: its fonts go with
    // their catalogue, and its schema with it.
    {
      TPackageSession e;
      const std::string packed = e.pkg + "output/report.zip";
      e.run([&](TPackageFormatForm& f) {
        checkNamed(f, {"report.xml"});
        e.chooserAnswers = {packed};
        f.BtnZipPac()->click();
        QVERIFY(QTest::qWaitFor([&] { return !f.Running(); }, 600000));
      });
      const std::vector<std::string> inside = zipMembers(packed);
      for (const char* m : {"report.xml", "resources/fonts/catalog.json", "resources/morvik.xsd",
                            "resources/fonts/LiberationSerif-Regular.ttf"})
        QVERIFY2(std::find(inside.begin(), inside.end(), m) != inside.end(), m);
      const std::string unpacked = e.work.mkdir("unpacked");
      QCOMPARE(runTool({"unzip", "-q", packed, "-d", unpacked}).code, 0);
      const SToolRun run = runTool({std::string(MORVIK_OUT_DIR) + libnames::kFormatter, unpacked + "report.xml"});
      QVERIFY2(run.code == 0, run.err.c_str());
      const std::string fonts = runTool({"pdffonts", unpacked + "output/report.pdf"}).out;
      QVERIFY2(fonts.find("LiberationSerif") != std::string::npos, fonts.c_str());
    }

    // A ZIP that cannot be written: a folder of that name is in the way.
    TPackageSession t;
    const std::string blocked = t.pkg + "output/blocked.zip";
    fs::create_directories(blocked);
    t.run([&](TPackageFormatForm& f) {
      checkNamed(f, {"d1.xml"});
      t.chooserAnswers = {t.pkg + "d1.xml/x.zip", blocked};
      f.BtnZipPac()->click();
      QVERIFY(QTest::qWaitFor([&] { return !f.Running(); }, 600000));
      QVERIFY2(!t.boxes.empty() && t.boxes.back().text == "Zip compresson failed!", t.boxTexts().c_str());
      t.boxes.clear();
      f.BtnZipPac()->click();
      QVERIFY(QTest::qWaitFor([&] { return !f.Running(); }, 600000));
      QVERIFY2(!t.boxes.empty() && t.boxes.back().text == "Zip compresson failed!", t.boxTexts().c_str());
    });
  }

  // The configuration's "MAX" goes to the formatter as it stands, which takes it.
  void formatTheDocumentsTaggedA() {
    TPackageSession s;
    const std::string conf = s.home + ".conf.json";
    std::string text = readFile(conf);
    const std::string one = "\"threads\": \"1\"";
    QVERIFY(text.find(one) != std::string::npos);
    text.replace(text.find(one), one.size(), "\"threads\": \"MAX\"");
    QVERIFY(writeFileReplacing(conf, text));
    QVERIFY(s.pdfs().empty());
    s.run([&](TPackageFormatForm& f) {
      QCOMPARE(f.RunThreads(), std::string("MAX"));
      f.EdHashTags()->setText("#a");
      f.EdHashTagsExit();
      QCOMPARE(f.ListBox()->count(), 2);
      f.BtnFormat()->click();
      QVERIFY(QTest::qWaitFor([&] { return !f.Running(); }, 600000));
    });
    QVERIFY2(!s.boxes.empty() && s.boxes.back().text == "The selected documents have been formatted.",
             s.boxTexts().c_str());
    QCOMPARE(s.pdfs(), (std::vector<std::string>{"d1.pdf", "d2.pdf"}));
    for (const char* name : {"d1", "d2"}) {
      const std::string pdf = s.pkg + "output/" + name + ".pdf";
      QCOMPARE(runProcess({"qpdf", "--check", pdf}), 0);
      QVERIFY(runTool({"pdftotext", pdf, "-"}).out.find(std::string("Document ") + name) != std::string::npos);
    }
  }
};

QTEST_MAIN(TestPackageEndToEnd)
#include "packageendtoend.moc"
