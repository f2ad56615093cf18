// The editor's windows, photographed offscreen for its manual: the main window with the
// Introduction's report open, the preview of that report, the new-document wizard, the
// settings, the packages and fonts dialog and the package formatting dialog.
// Usage: folvane-screenshots OUT-FOLDER/ PACKAGE/ WORK-FOLDER/ CATALOG.json
// The libraries are not loaded: the windows show what they show before any formatting. The
// home made in WORK-FOLDER/ gets the fonts catalogue CATALOG.json, which the packages
// dialog lists.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QWidget>
#include <QtCore/qtestsupport_core.h>
#include <QtWidgets/qtestsupport_widgets.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "editor/core/ui.h"
#include "editor/mainform.h"
#include "editor/newdocwizardform.h"
#include "editor/pdfpreviewform.h"
#include "editor/settingsform.h"

namespace fs = std::filesystem;

namespace {

std::string g_out;
int g_failures = 0;

void shoot(QWidget& w, const std::string& name) {
  QTest::qWait(100);
  if (!w.grab().save(QString::fromStdString(g_out + name))) {
    std::fprintf(stderr, "folvane-screenshots: could not write %s%s\n", g_out.c_str(), name.c_str());
    ++g_failures;
  }
}

// The offscreen platform warns of what it cannot do (raise a window, propagate size
// hints); a build log has no use for that. Only critical messages are shown.
void quietQt(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

void write(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: folvane-screenshots OUT-FOLDER/ PACKAGE/ WORK-FOLDER/ CATALOG.json\n");
    return 2;
  }
  g_out = argv[1];
  const std::string pkg = argv[2], work = argv[3];
  const std::string home = work + "Morvik/", doc = pkg + "report.xml";
  fs::remove_all(home);
  write(home + ".conf.json", "{\"log\":{\"out\":\"quiet\"}}");
  write(home + "Folvane.ini", "[App]\nFirstStart=0\n[MainForm]\nSourceXml=" + doc +
                                  "\nLeft=0\nTop=0\nWidth=900\nHeight=620\nCssHeight=220\n[Packages]\n0=" + home +
                                  "\n1=" + pkg + "\n");
  fs::create_directories(home + "resources/fonts");
  fs::copy_file(argv[4], home + "resources/fonts/catalog.json", fs::copy_options::overwrite_existing);
  qInstallMessageHandler(quietQt);
  QApplication app(argc, argv);
  g_setMessageBox([](EBoxIcon, const std::string& caption, const std::string& text) {
    std::fprintf(stderr, "folvane-screenshots: a box came up: %s: %s\n", caption.c_str(), text.c_str());
  });

  // The dialog a command shows modally is photographed and closed, with the package of
  // its list at the index given.
  std::string next;
  int package = 0;
  TMainServices services;
  services.loadLibraries = [](const std::string&) {};
  services.isValidPackageFolder = [](const std::string&) { return true; };
  services.checkResourceFile = [pkg](const std::string& name) { return pkg + "resources/xml/" + name; };
  services.logFileName = [work] { return work + "editor.log"; };
  services.runDialog = [&next, &package](QDialog& d) {
    d.show();
    if (auto* packages = d.findChild<QComboBox*>()) packages->setCurrentIndex(package);
    if (QTest::qWaitForWindowExposed(&d)) shoot(d, next);
    d.hide();
    return int(QDialog::Rejected);
  };
  {
    TMainForm w(home, services, work + "secret.key");
    w.show();
    w.Start();
    if (!QTest::qWaitForWindowExposed(&w)) return 1;
    shoot(w, "folvane-main.png");

    TPdfPreviewForm& preview = *w.Preview();
    preview.resize(760, 560);
    preview.show();
    preview.ShowPdf(pkg + "output/report.pdf");
    if (!QTest::qWaitFor([&] { return !preview.Loading(); }, 60000)) ++g_failures;
    shoot(preview, "folvane-preview.png");
    preview.hide();

    w.ActNewExecute();
    TNewDocWizardForm& wizard = *w.NewDocWizard();
    wizard.EdDocName->setText("harbour");
    if (QTest::qWaitForWindowExposed(&wizard)) shoot(wizard, "folvane-wizard.png");
    wizard.close();

    w.ActSettingsExecute();
    TSettingsForm& settings = *w.SettingsForm();
    if (QTest::qWaitForWindowExposed(&settings)) shoot(settings, "folvane-settings.png");
    settings.reject();

    next = "folvane-packages.png";
    w.ActPackagesExecute();
    next = "folvane-package-format.png";
    package = 1;
    w.ActFormatPackageExecute();
  }
  g_setMessageBox(nullptr);
  return g_failures == 0 ? 0 : 1;
}
