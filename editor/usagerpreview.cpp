/*
 * Copies PreviewText into XmlStream for the inherited Run; OutputName must be set first.
 */
#include "editor/usagerpreview.h"

const std::string* TUsagerFolvanePreview::SetDocument(const QString&, const QMenu*) {
  DocumentName = OutputName;
  XmlStream = std::make_unique<std::string>(PreviewText.toStdString());
  return XmlStream.get();
}
