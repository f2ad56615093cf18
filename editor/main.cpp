// The desktop editor: finds the package home and shows the main window, which loads the
// libraries for the document's folder.
#include <QApplication>

#include "commons/platform.h"
#include "editor/core/fpstate.h"
#include "editor/core/libraries.h"
#include "editor/core/secretstore.h"
#include "editor/core/ui.h"
#include "editor/libraryservices.h"
#include "editor/mainform.h"
#include "editor/mainservices.h"
#include "editor/messagebox.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  g_maskFloatingPointExceptions();  // the libraries are called on this thread too
  g_installMessageBoxes();
  const std::string home = g_editorHome();
  if (home.empty() || !folderExists(home)) {
    // The editor never makes the home; morvik does, the first time it formats a document.
    g_messageBox(EBoxIcon::Warning, kProductTitle, g_missingHomeText(home));
    return 1;
  }
  TLibraries libraries;
  TMainServices services = g_libraryServices(libraries);
  g_bindPackageServices(services, libraries);
  int rc = 0;
  {
    TMainForm window(home, services, g_secretKeyFile());
    window.show();
    window.Start();
    rc = app.exec();
  }
  libraries.FreeAtExit();
  return rc;
}
