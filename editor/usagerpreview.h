#pragma once
// The preview back-end: formats a document text the new-document wizard hands over into
// the temporary preview PDF.
#include "editor/usagerfolvane.h"

class TUsagerFolvanePreview : public TUsagerFolvane {
  Q_OBJECT

public:
  explicit TUsagerFolvanePreview(QString previewText) : PreviewText(std::move(previewText)) {}
  bool IsPreview() const override { return true; }
  // The document is the preview PDF's path (the output name); the frames menu is not used.
  const std::string* SetDocument(const QString& file, const QMenu* frames) override;

  QString PreviewText;
};
