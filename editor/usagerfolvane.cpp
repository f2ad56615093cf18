#include "editor/usagerfolvane.h"

#include <QAction>
#include <QMenu>

#include "editor/core/debugxml.h"
#include "editor/core/fpstate.h"
#include "editor/core/pdflib.h"
#include "editor/core/ui.h"

namespace {

// The frames menu's checkable items, in order; separators are no items.
std::vector<bool> checkedItems(const QMenu* menu) {
  std::vector<bool> items;
  if (!menu) return items;
  for (const QAction* a : menu->actions())
    if (!a->isSeparator()) items.push_back(!a->isCheckable() || a->isChecked());
  return items;
}

}  // namespace

const std::string* TUsagerFolvane::SetDocument(const QString& file, const QMenu* frames) {
  DocumentName = file;
  XmlStream.reset();
  const std::vector<bool> items = checkedItems(frames);
  // An element without a menu item (the menu built from an older text) is kept.
  auto checked = [&](int k) { return frames == nullptr || k >= static_cast<int>(items.size()) || items[k]; };
  SDebugXml made = g_makeDebugXml(file.toStdString(), checked);
  if (!made.error.empty()) {
    g_messageBox(EBoxIcon::Warning, "Making Debug XML", made.error);
    return nullptr;
  }
  if (!made.ok) return nullptr;
  XmlStream = std::make_unique<std::string>(std::move(made.xml));
  return XmlStream.get();
}

void TUsagerFolvane::Run() {
  TLibPDF* lib = LibPdf;
  if (lib) lib->Acquire();
  const std::string document = GetDocumentName().toStdString();
  auto* worker = new TBackground([this, lib, document] {
    g_maskFloatingPointExceptions();
    bool success = false;
    if (lib && XmlStream) success = lib->ProcessXMLData(document, *XmlStream);
    if (lib) {
      lib->ResetResources();
      lib->Release();
    }
    QMetaObject::invokeMethod(
        this,
        [this, success] {
          XmlStream.reset();
          finishRequest([this, success] {
            if (OnDone) OnDone(success, QString());
          });
        },
        Qt::QueuedConnection);
  });
  startWorker(worker);
}
