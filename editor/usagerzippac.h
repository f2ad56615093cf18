#pragma once
// The ZIP back-end: bundles documents with their resources through the packaging library.
#include <QStringList>

#include "editor/usager.h"

class TUsagerZIPPac : public TUsager {
  Q_OBJECT

public:
  TUsagerZIPPac(TLibPac* libPac, QString packageFolder, QString zipFile);
  ~TUsagerZIPPac() override { waitForWorker(); }
  void AddFile(const QString& xmlFile) { Files << xmlFile; }
  void Run() override;

  TLibPac* LibPac;
  QString PackageFolder;
  QString ZipFile;
  QStringList Files;
  DoneFn OnZipDone;
};
