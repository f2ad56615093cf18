/*
 * Builds the main window's services as callbacks on the caller's TLibraries object. They capture
 * it by reference, so it must outlive the returned value and its copies. They ask for the
 * environment at each call, so a library loaded later is picked up without binding again.
 */
#include "editor/libraryservices.h"

#include "commons/platform.h"
#include "editor/core/libraries.h"

TMainServices g_libraryServices(TLibraries& libraries) {
  TMainServices services;
  services.loadLibraries = [&libraries](const std::string& folder) { libraries.LoadLibraries(folder, 0); };
  services.isValidPackageFolder = [&libraries](const std::string& folder) {
    // Without an environment nothing can be checked, and every folder passes.
    return !libraries.Env() || libraries.Env()->IsValidPackageFolder(folder);
  };
  services.checkResourceFile = [&libraries](const std::string& name) {
    // Likewise the name goes back unchanged when there is no environment.
    return libraries.Env() ? libraries.Env()->CheckResourceFile(name) : name;
  };
  services.checkXsdFile = [&libraries](const std::string& xsd) {
    if (libraries.Env()) libraries.Env()->CheckXsdFile(xsd);
  };
  services.logFileName = [&libraries] { return libraries.Env() ? libraries.Env()->GetLogPathFilename() : std::string(); };
  services.freeEnvironment = [&libraries] { libraries.FreeAtExit(); };
  services.productDocsFolder = moduleFolder() + "product-docs/";
  services.pdfLib = [&libraries] { return libraries.Pdf(); };
  services.pacLib = [&libraries] { return libraries.Pac(); };
  services.env = [&libraries] { return libraries.Env(); };
  // One thread is the answer until an environment can give its own limit.
  services.maxSupportedThreads = [&libraries] { return libraries.Env() ? libraries.Env()->GetMaxSupportedThreads() : 1; };
  services.freeEnvResources = [&libraries] {
    if (libraries.Env()) libraries.Env()->FreeResources();
  };
  return services;
}
