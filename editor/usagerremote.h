#pragma once
// The remote back-end: the document is packaged with its resources, posted to the
// remote formatting service, and the PDF that comes back unpacked into the output folder.
#include "editor/usager.h"

class TUsagerMorvikRemote : public TUsager {
  Q_OBJECT

public:
  TUsagerMorvikRemote(QString url, QString apiKey, QString apiExtract, QString apiInventory);
  ~TUsagerMorvikRemote() override { waitForWorker(); }
  bool IsRemote() const override { return true; }
  QString GetDocumentName() const override { return DocumentName; }
  void SetLibPac(TLibPac* libPac) override { LibPac = libPac; }
  void Run() override;

  QString Url;
  QString ApiKey;  // a secret: never logged or shown
  QString ApiExtract;
  QString ApiInventory;
  TLibPac* LibPac = nullptr;
};
