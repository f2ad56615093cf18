#pragma once
// The command-line back-end: runs the outside formatter on the document.
#include "editor/usager.h"

class TUsagerMorvikCLI : public TUsager {
  Q_OBJECT

public:
  // tagModeAnd: true "and", false "or"; empty tags or threads are left off the command line.
  TUsagerMorvikCLI(QString executable, QString tags, bool tagModeAnd, QString threads);
  ~TUsagerMorvikCLI() override { waitForWorker(); }
  bool IsCLI() const override;
  QString GetDocumentName() const override { return DocumentName; }
  void Run() override;

  QString Executable;
  QString Tags;
  bool TagModeAnd;
  QString Threads;
};
