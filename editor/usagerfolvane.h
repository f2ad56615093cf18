#pragma once
// The in-process back-end: formats through the formatting library in this process.
#include <memory>
#include <string>

#include "editor/usager.h"

class TUsagerFolvane : public TUsager {
  Q_OBJECT

public:
  TUsagerFolvane() = default;
  ~TUsagerFolvane() override { waitForWorker(); }
  bool IsInProcess() const override { return true; }
  QString GetDocumentName() const override { return DocumentName; }
  void SetLibPdf(TLibPDF* lib) override { LibPdf = lib; }
  // Re-reads the document and drops the page, toc and frame elements whose item in the
  // frames menu is unchecked; a document without "output", or one that cannot be read,
  // leaves nothing to format (a read error is kept in DocumentError for the caller to show).
  const std::string* SetDocument(const QString& file, const QMenu* frames) override;
  void Run() override;

  TLibPDF* LibPdf = nullptr;
  std::unique_ptr<std::string> XmlStream;
};
