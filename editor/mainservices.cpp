/*
 * Ties the packages dialog's service callbacks to the environment and font libraries and to the
 * desktop's own folder handling.
 */
#include "editor/mainservices.h"

#include <QDesktopServices>
#include <QUrl>

#include "editor/core/libraries.h"

void g_bindPackageServices(TMainServices& services, TLibraries& libraries) {
  // The library is looked up anew at each call through the captured reference, so libraries must
  // outlive services; while it is absent the answer is false.
  services.initNewPackage = [&libraries](const std::string& folder) {
    return libraries.Env() && libraries.Env()->InitNewPackage(folder);
  };
  services.copyResource = [&libraries](const std::string& resource, const std::string& source) {
    if (libraries.Env()) libraries.Env()->CopyResource(resource, source);
  };
  services.initFontSettings = [&libraries](const std::string& package, bool refresh, const std::string& name) {
    return libraries.Fnt() && libraries.Fnt()->InitFontSettings(package, refresh, name);
  };
  services.openFolder = [](const std::string& folder) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(folder)));
  };
}
