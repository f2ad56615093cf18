/*
 * Packs the added files into one ZIP on a worker thread and reports through OnZipDone, not OnDone.
 * Run copies Files and ZipFile first, so the worker does not read them from the object. It does
 * not call TUsager::Run, so the ticker stays off.
 */
#include "editor/usagerzippac.h"

#include "editor/core/fpstate.h"
#include "editor/core/paclib.h"

TUsagerZIPPac::TUsagerZIPPac(TLibPac* libPac, QString packageFolder, QString zipFile)
    : LibPac(libPac), PackageFolder(std::move(packageFolder)), ZipFile(std::move(zipFile)) {}

void TUsagerZIPPac::Run() {
  TLibPac* lib = LibPac;
  if (lib) lib->Acquire();
  std::vector<std::string> files;
  for (const QString& f : Files) files.push_back(f.toStdString());
  const std::string zip = ZipFile.toStdString();
  auto* worker = new TBackground([this, lib, files, zip] {
    g_maskFloatingPointExceptions();
    bool success = false;
    // Without a library success stays false. With one, the list is reset and filled before
    // processing, and Compress gives the result.
    if (lib) {
      lib->ResetXmlFiles();
      for (const std::string& f : files) lib->AddXmlFile(f);
      lib->ProcessXmlFiles(zip, "", "");
      success = lib->Compress(zip, "");
      lib->ResetResources();
      lib->Release();
    }
    QMetaObject::invokeMethod(
        this,
        [this, success] {
          finishRequest([this, success] {
            if (OnZipDone) OnZipDone(success, QString());
          });
        },
        Qt::QueuedConnection);
  });
  startWorker(worker);
}
