// The desktop editor: finds the package home, loads the libraries for it and shows the
// main window.
#include <QApplication>
#include <QMainWindow>

#include "commons/platform.h"
#include "editor/core/fpstate.h"
#include "editor/core/libraries.h"
#include "editor/core/ui.h"
#include "editor/messagebox.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  g_maskFloatingPointExceptions();  // the libraries are called on this thread too
  g_installMessageBoxes();
  const std::string home = g_editorHome();
  if (home.empty() || !folderExists(home)) {
    g_messageBox(EBoxIcon::Warning, kProductTitle, "Package Home Folder is missing");
    return 1;
  }
  if (!fileExists(home + ".conf.json") && fileExists(home + ".default.conf.json"))
    copyFileKeep(home + ".default.conf.json", home + ".conf.json");

  QMainWindow window;
  window.setWindowTitle(kProductTitle);
  g_setMainCaption([&window] { return window.windowTitle().toStdString(); });
  TLibraries libraries;
  libraries.LoadLibraries(home, 0);
  window.show();
  const int rc = app.exec();
  g_setMainCaption(nullptr);
  libraries.FreeAtExit();
  return rc;
}
