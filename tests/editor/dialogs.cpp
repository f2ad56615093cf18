// The packages and fonts dialog and the variables dialog offscreen, over recording
// stand-ins of the libraries: each showing is one transaction that Save commits and
// Cancel undoes.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

#include <algorithm>
#include <filesystem>

#include "commons/platform.h"
#include "editor/core/ui.h"
#include "editor/fontsform.h"
#include "editor/mainform.h"
#include "editor/newfileform.h"
#include "editor/newpackageform.h"
#include "editor/variablesform.h"
#include "tests/support/testutil.h"
#include "tests/editor/screenshots.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kCatalog =
    "{\"catalog\": {\"Liberation Serif\": {\"family\": \"Liberation Serif\", \"normal\": \"LS.ttf\", \"bold\": "
    "\"LSB.ttf\", \"italic\": \"LSI.ttf\", \"bold-italic\": \"LSBI.ttf\"}, \"DejaVu Sans\": {\"normal\": \"DS.ttf\", "
    "\"bold\": \"DSB.ttf\"}}}";

struct SBox {
  EBoxIcon icon;
  std::string caption, text;
};

// A home, a package and the dialog's services recorded; boxes and questions scripted.
struct TFonts {
  TempDir dir;
  std::string home = dir.mkdir("Morvik");
  std::string pkg = dir.mkdir("pkg");
  std::vector<SBox> boxes;
  std::vector<std::string> questions;
  std::vector<std::string> calls;  // the library calls in order
  std::vector<std::string> opened;
  EBoxAnswer answer = EBoxAnswer::Yes;
  std::string searchCatalog = kCatalog;  // what a search writes
  std::string newPackage;                // where the stand-in environment library makes one

  TFonts() {
    makePackage(pkg);
    dir.write("pkg/resources/fonts/catalog.json", kCatalog);
    dir.write("pkg/resources/fonts/LS.ttf", "font");
    g_setMessageBox([this](EBoxIcon i, const std::string& c, const std::string& t) { boxes.push_back({i, c, t}); });
    g_setAskBox([this](EBoxIcon, const std::string&, const std::string& t, EBoxButtons) {
      questions.push_back(t);
      return answer;
    });
  }
  ~TFonts() {
    g_setMessageBox(nullptr);
    g_setAskBox(nullptr);
  }
  static void makePackage(const std::string& folder) {
    for (const char* sub : {"logs", "output", "resources/fonts", "resources/xml"}) fs::create_directories(folder + sub);
  }
  TFontsServices services() {
    TFontsServices s;
    s.home = home;
    s.loginName = "tester";
    s.workingFolder = [this] { return pkg; };
    s.loadLibraries = [this](const std::string& f) { calls.push_back("load " + f); };
    s.isKnownPackage = [this](const std::string& f) { return f == pkg; };
    s.isValidPackageFolder = [](const std::string& f) { return folderExists(f + "logs") && folderExists(f + "output"); };
    s.initNewPackage = [this](const std::string& f) {
      calls.push_back("new " + f);
      newPackage = f;
      makePackage(f);
      return writeFileReplacing(f + "resources/morvik.xsd", "<schema/>");
    };
    s.copyResource = [this](const std::string& r, const std::string& from) {
      calls.push_back("copy " + r + " " + from);
      std::error_code ec;
      if (folderExists(from + "resources/" + r))
        fs::copy(from + "resources/" + r, newPackage + "resources/" + r,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    };
    s.initFontSettings = [this](const std::string& p, bool refresh, const std::string& name) {
      calls.push_back(std::string("search ") + (refresh ? "package " : "system ") + p + " " + name);
      if (!refresh) writeFileReplacing(p + "resources/fonts/Found.ttf.tmp", "found");
      return writeFileReplacing(p + "resources/fonts/" + name, searchCatalog);
    };
    s.openFolder = [this](const std::string& f) { opened.push_back(f); };
    return s;
  }
  std::string workingCopyName() const { return g_catalogWorkingCopyName("tester"); }
  bool boxHas(const std::string& part) const {
    for (const SBox& b : boxes)
      if (b.text.find(part) != std::string::npos) return true;
    return false;
  }
};

std::vector<std::string> listed(QListWidget* list) {
  std::vector<std::string> out;
  for (int i = 0; i < list->count(); ++i) out.push_back(list->item(i)->text().toStdString());
  return out;
}

// Answers the new-package prompt with a location and the ticked resources.
std::function<int(TNewPackageForm&)> createAt(const std::string& location, std::vector<int> ticks = {},
                                              std::string* shownCurrent = nullptr) {
  return [=](TNewPackageForm& form) {
    if (shownCurrent) *shownCurrent = form.CurrentLabel()->text().toStdString();
    if (form.CreateButton()->isEnabled()) return int(QDialog::Rejected);  // nothing is typed yet
    form.ChooseFolder = [=](const QString&) { return QString::fromStdString(location); };
    form.BtnNewLocClick();
    for (int t : ticks) form.Resource(t)->setChecked(true);
    return form.CreateButton()->isEnabled() ? int(QDialog::Accepted) : int(QDialog::Rejected);
  };
}

std::vector<std::string> readVars(const std::string& path) {
  std::vector<std::string> out;
  const std::string text = readFile(path);
  for (std::size_t at = text.find("<variable "); at != std::string::npos; at = text.find("<variable ", at + 1))
    out.push_back(text.substr(at, text.find("/>", at) - at));
  return out;
}

}  // namespace

class TestDialogs : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void firstStartShowsTheHintAndClosesOnlyAfterASearch() {
    TFonts t;
    TFontsServices s = t.services();
    s.firstStart = true;
    TFontsForm form(s, {t.pkg});
    form.show();
    QCOMPARE(t.boxes.size(), std::size_t(1));
    QCOMPARE(t.boxes[0].caption, std::string("Fonts"));
    QCOMPARE(int(t.boxes[0].icon), int(EBoxIcon::Information));
    QCOMPARE(t.boxes[0].text,
             std::string("When you launch the Folvane application for the first time, click the Search button to find "
                         "all compatible fonts on your operating system. You can also save the fonts you want to the "
                         "Fonts directory and click the Update button. \r\n\r\nTimes New Roman and Arial fonts in "
                         "particular should be available for the examples."));
    QVERIFY(!form.BtnNewPack()->isEnabled());
    QVERIFY(!form.BtnCancel()->isEnabled());
    // The working copy is the package's catalogue until a search writes it anew.
    QCOMPARE(form.WorkingCopy(), t.pkg + "resources/fonts/" + t.workingCopyName());
    QCOMPARE(readFile(form.WorkingCopy()), std::string(kCatalog));
    QCOMPARE(listed(form.LbxFontFamilies()), (std::vector<std::string>{"Liberation Serif", "DejaVu Sans"}));
    // Escape, the close button and Save are refused until a search, each saying why.
    form.reject();
    form.done(QDialog::Accepted);
    form.BtnSaveClick();
    QVERIFY(form.isVisible());
    QVERIFY(!form.close());
    QVERIFY(form.isVisible());
    QCOMPARE(t.boxes.size(), std::size_t(5));
    for (std::size_t i = 1; i < t.boxes.size(); ++i)
      QVERIFY(t.boxes[i].text.rfind("Click Search once first", 0) == 0);
    form.RdbLocal()->setChecked(true);
    QCOMPARE(form.BtnSearch()->text(), QString("Update"));
    form.RdbSystem()->setChecked(true);
    QCOMPARE(form.BtnSearch()->text(), QString("Search"));
    form.BtnSearchClick();
    QCOMPARE(t.calls.back(), "search system " + t.pkg + " " + t.workingCopyName());
    QVERIFY(form.BtnSave()->isEnabled());
    form.BtnSaveClick();
    QVERIFY(!form.isVisible());
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QVERIFY(!fileExists(t.pkg + "resources/fonts/" + t.workingCopyName()));
    QVERIFY(fileExists(t.pkg + "resources/fonts/Found.ttf"));
  }

  void theAliasBoxTakesLowerCaseWithoutBlanksUpToSixteen() {
    const std::pair<const char*, const char*> cases[] = {
        {"Times", "times"}, {"my serif", "myserif"}, {"abcdefghijklmnopq", "abcdefghijklmnop"}, {" \t", ""},
        {"SANS-2", "sans-2"}};
    for (const auto& [typed, alias] : cases) {
      TFonts t;
      TFontsForm form(t.services(), {t.pkg});
      form.show();
      QVERIFY(!form.EdAlias()->isEnabled());
      form.LbxFontFamilies()->setCurrentRow(0);
      QVERIFY(form.EdAlias()->isEnabled());
      QVERIFY(form.Style(0)->isChecked() && form.Style(3)->isChecked());
      form.Style(0)->click();  // display only
      QVERIFY(form.Style(0)->isChecked());
      QTest::keyClicks(form.EdAlias(), typed);
      QCOMPARE(form.EdAlias()->text().toStdString(), std::string(alias));
      QCOMPARE(form.Families()[0].alias, std::string(alias));
      QCOMPARE(form.LbxFontFamilies()->item(0)->text().toStdString(),
               *alias ? "Liberation Serif@" + std::string(alias) : std::string("Liberation Serif"));
      form.LbxFontFamilies()->setCurrentRow(1);
      QVERIFY(form.Style(1)->isChecked() && !form.Style(2)->isChecked());
    }
  }

  void twoAliasesOnOneLineAndRemovingTheOnlyAliasDeletesTheFile() {
    TFonts t;
    {
      TFontsForm form(t.services(), {t.pkg});
      form.show();
      QVERIFY(!form.BtnSave()->isEnabled());
      form.LbxFontFamilies()->setCurrentRow(0);
      QTest::keyClicks(form.EdAlias(), "times");
      QVERIFY(form.BtnSave()->isEnabled());
      form.LbxFontFamilies()->setCurrentRow(1);
      QTest::keyClicks(form.EdAlias(), "sans");
      form.BtnSaveClick();
    }
    QCOMPARE(readFile(t.pkg + "resources/fonts/aliases.json"),
             std::string("{\"aliases\": {\"times\": \"Liberation Serif\", \"sans\": \"DejaVu Sans\"}}"));
    {
      TFontsForm form(t.services(), {t.pkg});
      form.show();
      QCOMPARE(listed(form.LbxFontFamilies()),
               (std::vector<std::string>{"Liberation Serif@times", "DejaVu Sans@sans"}));
      form.LbxFontFamilies()->setCurrentRow(1);
      QCOMPARE(form.EdAlias()->text(), QString("sans"));
      form.EdAlias()->selectAll();
      QTest::keyClick(form.EdAlias(), Qt::Key_Delete);
      form.BtnSaveClick();
    }
    QCOMPARE(readFile(t.pkg + "resources/fonts/aliases.json"), std::string("{\"aliases\": {\"times\": \"Liberation Serif\"}}"));
    {
      TFontsForm form(t.services(), {t.pkg});
      form.show();
      form.LbxFontFamilies()->setCurrentRow(0);
      form.EdAlias()->selectAll();
      QTest::keyClick(form.EdAlias(), Qt::Key_Backspace);
      form.BtnSaveClick();
    }
    QVERIFY(!pathExists(t.pkg + "resources/fonts/aliases.json"));
    QVERIFY(t.boxes.empty());
  }

  void deletingTheHomePackageOrTheFirstEntryIsNotOffered() {
    TFonts t;
    const std::string homePackage = t.dir.mkdir("Morvik/Package");
    TFonts::makePackage(homePackage);
    const std::string other = t.dir.mkdir("other");
    TFonts::makePackage(other);
    TFontsForm form(t.services(), {t.pkg, homePackage, other, t.home});
    form.show();
    QVERIFY(form.BtnDelPack()->isEnabled());  // at the showing the first entry is not the home
    const std::pair<int, bool> cases[] = {{1, false}, {2, true}, {0, false}, {3, true}};
    for (const auto& [index, offered] : cases) {
      form.CbxPackages()->setCurrentIndex(index);
      QCOMPARE(form.BtnDelPack()->isEnabled(), offered);
      QCOMPARE(t.calls.back(), "load " + form.CurrentPackage());
    }
    TFontsForm atHome(t.services(), {t.home, other});
    atHome.show();
    QVERIFY(!atHome.BtnDelPack()->isEnabled());
  }

  void aPackageListedAndCatalogueBad() {
    // A catalogue that does not parse, whose members are not texts, or a fonts folder
    // that cannot be written: an empty list, never a crash.
    for (const char* catalog : {"{\"catalog\": {", "{\"catalog\": {\"A\": {\"normal\": 1, \"bold\": {}}}}", "[1,2]"}) {
      TFonts t;
      t.dir.write("pkg/resources/fonts/catalog.json", catalog);
      t.dir.write("pkg/resources/fonts/aliases.json", "{\"aliases\": ");
      TFontsForm form(t.services(), {t.pkg});
      form.show();
      QCOMPARE(form.LbxFontFamilies()->count(), 0);
      QVERIFY(!form.ReadCatalog());
    }
    TFonts t;
    fs::remove_all(t.pkg + "resources/fonts");
    t.dir.write("pkg/resources/fonts", "a file in the way");
    TFontsForm form(t.services(), {t.pkg});
    form.show();
    QCOMPARE(form.LbxFontFamilies()->count(), 0);
    form.BtnSearchClick();  // the stand-in cannot write its catalogue: the search failed
    QCOMPARE(form.LbxFontFamilies()->count(), 0);
    QVERIFY(t.boxes.empty());
    form.done(QDialog::Rejected);
  }

  void searchesThatFindNothingSayWhatToDo() {
    TFonts t;
    t.searchCatalog = "{\"catalog\": {}}";
    TFontsForm form(t.services(), {t.pkg});
    form.show();
    form.BtnSearchClick();
    QCOMPARE(t.boxes.back().text,
             std::string("For the app to work properly, there should be compatible fonts in the Morvik package."));
    QVERIFY(t.opened.empty());
    form.RdbLocal()->setChecked(true);
    form.BtnSearchClick();
    QCOMPARE(t.boxes.back().caption, std::string("Fonts"));
    QCOMPARE(t.boxes.back().text, std::string("Place the fonts you want in the Morvik package's font directory and "
                                              "click the Update button again."));
    QCOMPARE(t.opened, std::vector<std::string>{t.pkg + "resources/fonts/"});
    QVERIFY(!form.BtnSave()->isEnabled());
    QCOMPARE(form.SearchCount(), 2);
  }

  void withoutListedPackagesTheWorkingFolderIsSearchedThroughTheWorkingCopy() {
    TFonts t;
    t.searchCatalog = "{\"catalog\": {\"Found\": {\"normal\": \"Found.ttf\"}}}";
    TFontsForm form(t.services(), {});
    form.show();
    QCOMPARE(form.CurrentPackage(), t.pkg);
    QVERIFY(t.calls.empty());
    form.BtnSearchClick();
    QCOMPARE(t.calls.back(), "search system " + t.pkg + " " + t.workingCopyName());
    QCOMPARE(listed(form.LbxFontFamilies()), std::vector<std::string>{"Found"});
    form.BtnCancelClick();
    QCOMPARE(readFile(t.pkg + "resources/fonts/catalog.json"), std::string(kCatalog));
    QVERIFY(!pathExists(t.pkg + "resources/fonts/" + t.workingCopyName()));
  }

  void cancelAfterASystemSearchLeavesTheFontsFolderAsItWas() {
    TFonts t;
    const std::string fonts = t.pkg + "resources/fonts/";
    t.searchCatalog = "{\"catalog\": {\"Found\": {\"normal\": \"Found.ttf\"}}}";
    TFontsForm form(t.services(), {t.pkg});
    form.show();
    form.BtnSearchClick();
    QCOMPARE(listed(form.LbxFontFamilies()), std::vector<std::string>{"Found"});
    QVERIFY(fileExists(fonts + "Found.ttf.tmp"));
    form.BtnCancelClick();
    QCOMPARE(form.result(), int(QDialog::Rejected));
    QCOMPARE(readFile(fonts + "catalog.json"), std::string(kCatalog));
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(fonts)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    QCOMPARE(names, (std::vector<std::string>{"LS.ttf", "catalog.json"}));
  }

  void newPackageBindsTheLibrariesFirstAndCopiesInOrder() {
    TFonts t;
    const std::string fresh = t.dir / "fresh/";
    std::string shownCurrent;
    TFontsForm form(t.services(), {t.pkg});
    form.show();
    t.calls.clear();
    form.RunNewPackageForm = createAt(t.dir / "fresh", {5, 0, 2}, &shownCurrent);
    form.BtnNewPackClick();
    QCOMPARE(shownCurrent, t.pkg);
    QCOMPARE(t.calls, (std::vector<std::string>{"load " + fresh, "new " + fresh, "copy fonts " + t.pkg,
                                                "copy images " + t.pkg, "copy xml " + t.pkg, "load " + fresh}));
    QCOMPARE(form.Packages(), (std::vector<std::string>{t.pkg, fresh}));
    QCOMPARE(form.CbxPackages()->currentText().toStdString(), fresh);
    QCOMPARE(listed(form.LbxFontFamilies()), (std::vector<std::string>{"Liberation Serif", "DejaVu Sans"}));
    QVERIFY(form.BtnSave()->isEnabled());
    // A known package is left alone.
    t.calls.clear();
    form.RunNewPackageForm = createAt(t.pkg);
    form.BtnNewPackClick();
    QVERIFY(t.calls.empty());
    form.BtnSaveClick();
    QVERIFY(fileExists(fresh + "resources/fonts/catalog.json"));
    QVERIFY(fileExists(fresh + "resources/fonts/LS.ttf"));
    QVERIFY(!fileExists(fresh + "resources/fonts/" + t.workingCopyName()));
  }

  void cancelRemovesOnlyWhatTheShowingMade() {
    TFonts t;
    // The chosen location is a folder of the user's own files.
    const std::string mine = t.dir.mkdir("mine");
    t.dir.write("mine/letter.txt", "keep");
    t.dir.write("mine/output/old.pdf", "keep");
    const std::string fresh = t.dir / "fresh/";
    TFontsForm form(t.services(), {t.pkg});
    form.show();
    form.RunNewPackageForm = createAt(mine, {0});
    form.BtnNewPackClick();
    form.RunNewPackageForm = createAt(fresh, {0});
    form.BtnNewPackClick();
    QVERIFY(fileExists(mine + "resources/fonts/LS.ttf"));
    // Made and then marked for deletion: Cancel still takes it away.
    form.BtnDelPackClick();
    QCOMPARE(form.Packages(), (std::vector<std::string>{t.pkg, mine}));
    form.BtnCancelClick();
    QCOMPARE(readFile(mine + "letter.txt"), std::string("keep"));
    QCOMPARE(readFile(mine + "output/old.pdf"), std::string("keep"));
    for (const char* gone : {"logs", "resources"}) QVERIFY2(!pathExists(mine + gone), gone);
    QVERIFY(!pathExists(fresh));
    QVERIFY(fileExists(t.pkg + "resources/fonts/catalog.json"));
  }

  void createdThenDeletedGoesAndMarkedThenCreatedStays() {
    TFonts t;
    const std::string fresh = t.dir / "fresh/";
    const std::string other = t.dir.mkdir("other");
    TFonts::makePackage(other);
    t.dir.write("other/report.xml", "<a/>");
    TFontsForm form(t.services(), {t.pkg, other});
    form.show();
    form.RunNewPackageForm = createAt(fresh);
    form.BtnNewPackClick();
    form.BtnDelPackClick();
    QCOMPARE(t.questions.back(), std::string("Are you sure you want to delete the packaging directory?"));
    QCOMPARE(form.CbxPackages()->currentIndex(), 0);
    form.CbxPackages()->setCurrentIndex(1);
    form.BtnDelPackClick();
    QCOMPARE(form.Packages(), std::vector<std::string>{t.pkg});
    QVERIFY(folderExists(other));  // nothing goes before Save
    form.RunNewPackageForm = createAt(other);
    form.BtnNewPackClick();
    form.BtnSaveClick();
    QVERIFY(!pathExists(fresh));
    QVERIFY(fileExists(other + "report.xml"));
    QCOMPARE(form.Packages(), (std::vector<std::string>{t.pkg, other}));
    QVERIFY(t.boxes.empty());
    // Answered No, nothing is marked.
    TFontsForm again(t.services(), {t.pkg, other});
    again.show();
    again.CbxPackages()->setCurrentIndex(1);
    t.answer = EBoxAnswer::No;
    again.BtnDelPackClick();
    QCOMPARE(again.Packages().size(), std::size_t(2));
  }

  void saveDeletesOnlyPlainPackages() {
    TFonts t;
    const std::string plain = t.dir.mkdir("plain");
    TFonts::makePackage(plain);
    const std::string open = t.dir.mkdir("open");
    TFonts::makePackage(open);
    t.dir.write("open/doc.xml", "<a/>");
    const std::string notPackage = t.dir.mkdir("photos");
    t.dir.write("photos/a.jpg", "jpg");
    fs::create_directory_symlink(plain, t.dir / "viaLink");
    const std::string link = t.dir / "viaLink/";
    TFontsServices s = t.services();
    s.openDocument = open + "doc.xml";
    TFontsForm form(s, {t.pkg, plain, open, notPackage, link, t.home});
    form.show();
    for (int i = 0; i < 5; ++i) {
      form.CbxPackages()->setCurrentIndex(1);
      form.BtnDelPackClick();
    }
    QCOMPARE(form.Packages(), std::vector<std::string>{t.pkg});
    form.BtnSaveClick();
    QVERIFY(!pathExists(plain));
    QVERIFY(fileExists(open + "doc.xml"));
    QVERIFY(fileExists(notPackage + "a.jpg"));
    QVERIFY(folderExists(t.home));
    QCOMPARE(t.questions.size(), std::size_t(5));
    QCOMPARE(t.boxes.size(), std::size_t(1));
    QCOMPARE(t.boxes[0].caption, std::string("Delete Package?"));
    for (const std::string& refused : {open + ": it holds the open document",
                                       notPackage + ": it is not a valid Morvik package",
                                       t.home + ": it is the package home"})
      QVERIFY2(t.boxHas(refused), refused.c_str());
    // The link's target went first: the link is refused as missing or as a link, never followed.
    QVERIFY(t.boxHas(link + ": it"));
  }

  void variablesDeleteTheSecondOfThree() {
    TempDir dir;
    const std::string xml = dir.mkdir("xml");
    dir.write("xml/vars.xml",
              "<variables><variable id=\"a\" value=\"1\"/><variable id=\"b\" value=\"2\"/>"
              "<variable id=\"c\" value=\"say &quot;hi&quot; &amp; go\"/></variables>");
    TVariablesForm form;
    form.LoadFolder(xml);
    QTableWidget* grid = form.GridVars();
    QCOMPARE(grid->rowCount(), 3);
    QCOMPARE(grid->horizontalHeaderItem(0)->text(), QString("N."));
    QVERIFY(form.BtnDelFile()->isEnabled());
    grid->setCurrentCell(1, 1);
    form.PopupMenu1Popup();
    QVERIFY(form.CmDelVar()->isEnabled());
    form.CmDelVar()->trigger();
    QCOMPARE(grid->rowCount(), 2);
    QCOMPARE(grid->item(0, 0)->text(), QString("1."));
    QCOMPARE(grid->item(1, 0)->text(), QString("2."));
    QCOMPARE(grid->item(1, 1)->text(), QString("c"));
    QCOMPARE(readVars(xml + "vars.xml").size(), std::size_t(3));  // nothing written yet
    form.done(QDialog::Accepted);
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QVERIFY(form.SaveAll());
    QCOMPARE(readVars(xml + "vars.xml"),
             (std::vector<std::string>{"<variable id=\"a\" value=\"1\"", "<variable id=\"c\" value=\"say &quot;hi&quot; &amp; go\""}));
    TVariablesForm back;
    back.LoadFolder(xml);
    QCOMPARE(back.Files()[0].vars[1].value, std::string("say \"hi\" & go"));
  }

  void variablesEditsAddsAndDuplicateIds() {
    TempDir dir;
    const std::string xml = dir.mkdir("xml");
    dir.write("xml/vars.xml", "<variables><variable id=\"a\" value=\"1\"/></variables>");
    std::vector<SBox> boxes;
    g_setMessageBox([&](EBoxIcon i, const std::string& c, const std::string& t) { boxes.push_back({i, c, t}); });
    TVariablesForm form;
    form.LoadFolder(xml);
    form.show();
    form.PopupMenu1Popup();
    QVERIFY(form.CmAddNewVar()->isEnabled());
    QVERIFY(!form.CmDelVar()->isEnabled() || form.GridVars()->currentRow() >= 0);
    form.CmAddNewVar()->trigger();
    QCOMPARE(form.GridVars()->item(1, 1)->text(), QString("Id-2"));
    QCOMPARE(form.GridVars()->item(1, 0)->text(), QString("2."));
    form.GridVars()->item(1, 1)->setText("A");
    form.GridVars()->item(1, 2)->setText("two");
    QCOMPARE(form.Files()[0].vars[1], (TKeyVar{"A", "two"}));
    QVERIFY(form.Files()[0].modified);
    form.done(QDialog::Accepted);
    QVERIFY(form.isVisible());
    QCOMPARE(boxes.size(), std::size_t(1));
    QCOMPARE(boxes[0].caption, std::string("Variables"));
    QCOMPARE(boxes[0].text, std::string("File \"vars.xml\" contains several variables with same ID \"A\""));
    form.GridVars()->item(1, 1)->setText("b");
    form.done(QDialog::Accepted);
    QVERIFY(!form.isVisible());
    QVERIFY(form.SaveAll());
    QCOMPARE(readVars(xml + "vars.xml").back(), std::string("<variable id=\"b\" value=\"two\""));
    g_setMessageBox(nullptr);
  }

  void variablesNewFilesAndDeletedFiles() {
    TempDir dir;
    const std::string xml = dir.mkdir("xml");
    dir.write("xml/a.xml", "<variables><variable id=\"a\" value=\"1\"/></variables>");
    dir.write("xml/b.xml", "<variables/>");
    std::vector<SBox> boxes;
    std::vector<std::string> asked;
    g_setMessageBox([&](EBoxIcon i, const std::string& c, const std::string& t) { boxes.push_back({i, c, t}); });
    g_setAskBox([&](EBoxIcon, const std::string& c, const std::string& t, EBoxButtons) {
      asked.push_back(c + ": " + t);
      return EBoxAnswer::Yes;
    });
    {
      TVariablesForm form;
      form.LoadFolder(xml);
      const std::pair<const char*, const char*> cases[] = {
          {"set.", "set.xml"}, {"set.XML", "set.XML"}, {"set.txt", "set.txt.xml"}};
      for (const auto& [typed, name] : cases) {
        form.CbxFiles()->setCurrentIndex(form.CbxFiles()->count() - 1);
        form.RunNewFileForm = [typed = typed](TNewFileForm& f) {
          f.Edit()->setText(typed);
          return int(QDialog::Accepted);
        };
        form.BtnNewFile()->click();
        QCOMPARE(form.CbxFiles()->currentText().toStdString(), std::string(name));
        QCOMPARE(form.GridVars()->rowCount(), 0);
      }
      form.RunNewFileForm = [](TNewFileForm& f) {
        f.Edit()->setText("a.xml");
        return int(QDialog::Accepted);
      };
      form.BtnNewFile()->click();
      QCOMPARE(boxes.back().text, std::string("File \"a.xml\" is already exists"));
      // With the first entry chosen, the one after it is shown; the new file is listed last.
      form.CbxFiles()->setCurrentIndex(0);
      form.RunNewFileForm = [](TNewFileForm& f) {
        f.Edit()->setText("first");
        return int(QDialog::Accepted);
      };
      form.BtnNewFile()->click();
      QCOMPARE(form.CbxFiles()->currentIndex(), 1);
      QCOMPARE(form.CbxFiles()->currentText(), QString("b.xml"));
      QCOMPARE(form.CbxFiles()->itemText(form.CbxFiles()->count() - 1), QString("first.xml"));
      QCOMPARE(boxes.back().caption, std::string("Variables"));
      QCOMPARE(form.Files().size(), std::size_t(6));
      form.CbxFiles()->setCurrentIndex(0);
      form.BtnDelFile()->click();
      QCOMPARE(asked.back(), std::string("a.xml: Are you sure you want to delete file?"));
      QCOMPARE(form.CbxFiles()->currentText(), QString("b.xml"));
      form.done(QDialog::Rejected);  // Cancel: nothing happens on disk
    }
    QVERIFY(fileExists(xml + "a.xml"));
    QVERIFY(!pathExists(xml + "set.xml"));
    {
      TVariablesForm form;
      form.LoadFolder(xml);
      form.BtnDelFile()->click();
      form.BtnDelFile()->click();
      QCOMPARE(form.CbxFiles()->count(), 0);
      QVERIFY(!form.BtnDelFile()->isEnabled());
      QCOMPARE(form.GridVars()->rowCount(), 0);
      form.PopupMenu1Popup();
      QVERIFY(!form.CmAddNewVar()->isEnabled());
      form.RunNewFileForm = [](TNewFileForm& f) {
        f.Edit()->setText("set.");
        return int(QDialog::Accepted);
      };
      form.BtnNewFile()->click();
      form.CmAddNewVarClick();
      form.done(QDialog::Accepted);
      QVERIFY(form.SaveAll());
    }
    QVERIFY(!pathExists(xml + "a.xml"));
    QVERIFY(!pathExists(xml + "b.xml"));
    QCOMPARE(readVars(xml + "set.xml"), std::vector<std::string>{"<variable id=\"Id-1\" value=\"\""});
    g_setMessageBox(nullptr);
    g_setAskBox(nullptr);
  }

  void variablesFolderWithOtherXmlAndAFileThatCannotBeWritten() {
    TempDir dir;
    const std::string xml = dir.mkdir("xml");
    dir.write("xml/a.xml", "<variables><variable id=\"x\" value=\"1\"/><variable id=\"y\"/></variables>");
    dir.write("xml/doc.xml", "<morvik/>");
    dir.write("xml/bad.xml", "<variables><variable id=");
    std::vector<SBox> boxes;
    g_setMessageBox([&](EBoxIcon i, const std::string& c, const std::string& t) { boxes.push_back({i, c, t}); });
    g_setMainCaption([] { return std::string("Folvane [doc]"); });
    TVariablesForm form;
    form.LoadFolder(xml);
    QCOMPARE(form.CbxFiles()->count(), 1);
    QCOMPARE(boxes.size(), std::size_t(1));
    QCOMPARE(boxes[0].caption, std::string("Folvane [doc]"));
    QCOMPARE(int(boxes[0].icon), int(EBoxIcon::Warning));
    QVERIFY(boxes[0].text.find("bad.xml") != std::string::npos);
    QCOMPARE(form.GridVars()->item(1, 2)->text(), QString(""));  // no value: empty
    form.GridVars()->item(0, 2)->setText("changed");
    // A second file whose place is taken by a folder.
    form.RunNewFileForm = [](TNewFileForm& f) {
      f.Edit()->setText("z");
      return int(QDialog::Accepted);
    };
    form.BtnNewFile()->click();
    QCOMPARE(form.Files().size(), std::size_t(2));
    fs::create_directory(xml + "z.xml");
    form.done(QDialog::Accepted);
    QVERIFY(!form.SaveAll());
    QCOMPARE(boxes.size(), std::size_t(2));
    QCOMPARE(boxes[1].caption, std::string("Variables"));
    QVERIFY(boxes[1].text.find(xml + "z.xml") != std::string::npos);
    QVERIFY(boxes[1].text.find("a.xml") == std::string::npos);
    QVERIFY(!form.Files()[0].modified);
    QVERIFY(form.Files()[1].modified);
    QCOMPARE(readVars(xml + "a.xml").front(), std::string("<variable id=\"x\" value=\"changed\""));
    QCOMPARE(std::distance(fs::directory_iterator(xml), fs::directory_iterator()), 4);  // no temporary left
    g_setMainCaption(nullptr);
    g_setMessageBox(nullptr);
  }

  void variablesDialogScreenshot() {
    TempDir dir;
    const std::string xml = dir.mkdir("xml");
    dir.write("xml/report-vars.xml",
              "<variables><variable id=\"company\" value=\"Morvik &amp; Sons\"/><variable id=\"year\" value=\"2026\"/>"
              "<variable id=\"title\" value=\"Annual &quot;report&quot;\"/></variables>");
    TVariablesForm form;
    form.LoadFolder(xml);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    saveShot(&form, "variables-dialog.png");
  }

  void mainWindowCommandsOpenTheDialogs() {
    TFonts t;
    t.dir.write("Morvik/.conf.json", "{\"log\":{\"out\":\"quiet\"}}");
    t.dir.write("Morvik/Folvane.ini", "[App]\nFirstStart=0\n[MainForm]\nInitialDir=" + t.pkg + "\n[Packages]\n0=" +
                                          t.pkg + "\n");
    t.dir.write("pkg/resources/xml/v.xml", "<variables><variable id=\"a\" value=\"1\"/></variables>");
    std::vector<std::string> shown;
    const std::string other = t.dir.mkdir("other");
    TFonts::makePackage(other);
    TMainServices s;
    s.loadLibraries = [&](const std::string& f) { t.calls.push_back("load " + f); };
    s.isValidPackageFolder = [](const std::string&) { return true; };
    s.runDialog = [&](QDialog& d) {
      shown.push_back(d.windowTitle().toStdString());
      if (auto* fonts = qobject_cast<TFontsForm*>(&d)) {
        d.show();
        fonts->RunNewPackageForm = createAt(other);
        fonts->BtnNewPackClick();
        fonts->BtnSaveClick();
      } else if (auto* vars = qobject_cast<TVariablesForm*>(&d)) {
        vars->CmAddNewVarClick();
        vars->done(QDialog::Accepted);
      }
      return d.result();
    };
    TMainForm w(t.home, s, t.dir / "key");
    w.Start();
    t.calls.clear();
    w.ActPackagesExecute();
    QCOMPARE(w.Settings().packages, (std::vector<std::string>{t.pkg, other}));
    QVERIFY(!w.Settings().firstStart);
    QCOMPARE(t.calls.back(), "load " + w.WorkingFolder());
    w.ActVariablesExecute();
    QCOMPARE(shown, (std::vector<std::string>{"Morvik Packages and Fonts", "Edit Variables"}));
    QCOMPARE(readVars(t.pkg + "resources/xml/v.xml").size(), std::size_t(2));
  }
};

QTEST_MAIN(TestDialogs)
#include "dialogs.moc"
